// Until the popups and keys are written, the buttons of the layer are shown
// and pressable; the boosters, the syringe's colours and the automatic-play
// switch act, and the pause button already takes the game out of automatic play.
#include "board/game_layer.h"
#include "engine/menu.h"
#include "state/sound.h"

void GameLayer::cb_gamemenu_touched(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::MenuItem*>(sender);
  if (!item) return;
  const int tag = item->tag();
  if (item_menu_touched(tag)) return;
  if (tag == game_tag::auto_play_on) {
    auto_on_proc();
  } else if (tag == game_tag::auto_play_off || tag == game_tag::pause) {
    if (auto_on == 1) auto_off_proc();
    if (tag != game_tag::auto_play_off) return;
  } else {
    return;
  }
  playEffect("snd/1.ogg");
}
