// Until the popups and keys are written, the buttons of the layer are shown
// and pressable; only the boosters and the syringe's colours act.
#include "board/game_layer.h"

void GameLayer::cb_gamemenu_touched(engine::Ref* sender) {
  if (auto* item = dynamic_cast<engine::Node*>(sender)) item_menu_touched(item->tag());
}
