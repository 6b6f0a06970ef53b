// Until the popups and keys are written, the buttons of the layer are shown
// and pressable; only the automatic-play switch acts, and the pause and
// booster buttons already take the game out of automatic play.
#include "board/game_layer.h"
#include "engine/menu.h"
#include "state/sound.h"

void GameLayer::cb_gamemenu_touched(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::MenuItem*>(sender);
  if (!item) return;
  const int tag = item->tag();
  if (tag == 39) {
    auto_on_proc();
  } else if (tag == 38 || (tag >= 0 && tag <= 5)) {
    if (auto_on == 1) auto_off_proc();
    if (tag != 38) return;
  } else {
    return;
  }
  playEffect("snd/1.ogg");
}
