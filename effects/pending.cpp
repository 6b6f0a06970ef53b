// Rules of later parts of the game that the blast engine already calls. Each
// keeps the board whole until its own file replaces it: a popup that does
// not exist lets the result follow.
#include <cmath>

#include "board/game_layer.h"
#include "state/globals.h"
#include "state/sound.h"

// ---- Tutorial: a goal or booster introduction ends at the first touch ----

bool GameLayer::tutorial_touch_begin_proc() { return tutorial_step >= 5; }

bool GameLayer::tutorial_touch_end_proc() {
  if (tutorial_step < 5) return false;
  tutorial_end_proc();
  return true;
}

void GameLayer::tutorial_tap_stands_proc() {}

bool GameLayer::tutorial_tap_allowed(const GridObjSprite* object) const {
  return object && object->local_z_order() > zorder::dim;
}

void GameLayer::tutorial_delay_proc(float) {}
void GameLayer::tutorial_end_proc() { tutorial_step = 0xFF; }

// ---- Popups and the result ----

void GameLayer::view_shop_popup_gold() {}
void GameLayer::view_pause_popup() {}

void GameLayer::result_after_clear_animation() {
  if (top_bar) reorder_child(top_bar, 1);
  if (clear_banner) clear_banner->set_visible(false);
  if (clear_title) clear_title->set_visible(false);
  view_result();
}

void GameLayer::cb_resultTimer(float) { view_result(); }

void GameLayer::view_result() {
  ex_cPopup = popup_id::versus_message;
  if (result_popup) {
    result_popup->remove_all_children();
    result_popup->set_visible(true);
  }
  if (dim_layer) dim_layer->set_visible(true);
  if (key_listener) key_listener->set_enabled(true);
}

bool GameLayer::result_popups_ready() const { return false; }

void GameLayer::view_review_popup(int8_t) {
  game_state = turn::result;
  schedule_once([this](float t) { cb_resultTimer(t); }, 0.02f, "result");
}

void GameLayer::view_spin_popup(int8_t) {
  game_state = turn::result;
  schedule_once([this](float t) { cb_resultTimer(t); }, 0.02f, "result");
}

void GameLayer::spin_proc(float) {}

// ---- Restart: until it exists the board laid out with the layer is played again from no points ----

void GameLayer::next_init_game() {
  game_state = turn::play;
  state_timer = 0;
  score = 0;
}
