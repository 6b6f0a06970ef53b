// The treasure chest's lucky spin on the game screen: it opens instead of the
// result on the chest's stage, consumes the chest, and hands over to the
// result when GET, close or the back key ends it. The wheel itself is the
// shared LuckySpin.
#include "board/game_layer.h"
#include "board/turn.h"
#include "hud/hud.h"
#include "screens/game_popups.h"
#include "screens/lucky_spin.h"
#include "state/globals.h"
#include "state/save_files.h"

namespace {
constexpr float kResultDelay = 0.02f;
}

void GamePopups::build_lucky_spin(engine::Vec2 centre) {
  spin_ = std::make_unique<LuckySpin>(&layer_, kGameSpinTags, centre,
                                      [this](engine::Ref* sender) { layer_.cb_gamemenu_touched(sender); });
  spin_->on_done = [this](bool) { cb_spin_closed(); };
  spin_->on_revealed = [this](uint8_t prize) { cb_spin_revealed(prize); };
}

void GamePopups::view_spin_popup(int8_t id) {
  if (!spin_ || !spin_->popup()) {
    // Without the wheel's pictures the result follows as if the spin had closed.
    cb_spin_closed();
    return;
  }
  layer_.turn().enter_lucky_spin();
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(true);
  spin_->open(id);
  refresh_input();
  ex_lTreasureTime = 0;
  ex_nTreasureIdx = 0;
  ex_cTreasureStar = 0;
  timeWrite();
}

void GamePopups::spin_proc(float) {
  if (!spin_) return;
  spin_->wheel_step();
  spin_->lights_step();
}

void GamePopups::spin_press(int tag) {
  if (spin_ && ex_cPopup == popup_id::lucky_spin) spin_->press(tag);
}

void GamePopups::cb_spin_revealed(uint8_t prize) {
  const int item = spin_prize_item(prize);
  if (item >= 0) layer_.hud().view_item_cnt(static_cast<char>(item));
}

void GamePopups::cb_spin_closed() {
  ex_cPopup = popup_id::none;
  if (spin_) spin_->close();
  layer_.turn().enter_result();
  refresh_input();
  layer_.schedule_once([this](float t) { cb_resultTimer(t); }, kResultDelay, "result");
}
