// Rules of later parts of the game that the blast engine already calls. Each
// keeps the board whole until its own file replaces it: a popup that does
// not exist lets the result follow.
#include <cmath>

#include "board/game_layer.h"
#include "state/globals.h"
#include "state/sound.h"

// ---- Versus mode ----

bool GameLayer::versus_frame_proc(float) { return true; }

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
