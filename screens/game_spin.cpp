// The treasure chest's lucky spin on the game screen: it opens instead of the
// result on the chest's stage, consumes the chest, and hands over to the
// result when GET, close or the back key ends it. The wheel itself is the
// shared LuckySpin.
#include "board/game_layer.h"
#include "screens/hud.h"
#include "screens/lucky_spin.h"
#include "state/globals.h"
#include "state/save_files.h"

namespace {
constexpr float kResultDelay = 0.02f;
}

void GameLayer::build_lucky_spin(engine::Vec2 centre) {
  spin = std::make_unique<LuckySpin>(this, kGameSpinTags, centre,
                                     [this](engine::Ref* sender) { cb_gamemenu_touched(sender); });
  spin->on_done = [this](bool) { cb_spin_closed(); };
  spin->on_revealed = [this](uint8_t prize) { cb_spin_revealed(prize); };
}

void GameLayer::view_spin_popup(int8_t id) {
  if (!spin || !spin->popup()) {
    // Without the wheel's pictures the result follows as if the spin had closed.
    cb_spin_closed();
    return;
  }
  game_state = turn::lucky_spin;
  if (hud().dim_layer()) hud().dim_layer()->set_visible(true);
  spin->open(id);
  refresh_input();
  ex_lTreasureTime = 0;
  ex_nTreasureIdx = 0;
  ex_cTreasureStar = 0;
  timeWrite();
}

void GameLayer::spin_proc(float) {
  if (!spin) return;
  spin->wheel_step();
  spin->lights_step();
}

void GameLayer::spin_press(int tag) {
  if (spin && ex_cPopup == popup_id::lucky_spin) spin->press(tag);
}

void GameLayer::cb_spin_revealed(uint8_t prize) {
  const int item = spin_prize_item(prize);
  if (item >= 0) hud().view_item_cnt(static_cast<char>(item));
}

void GameLayer::cb_spin_closed() {
  ex_cPopup = popup_id::none;
  if (spin) spin->close();
  game_state = turn::result;
  refresh_input();
  schedule_once([this](float t) { cb_resultTimer(t); }, kResultDelay, "result");
}
