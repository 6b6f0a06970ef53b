// Rules of later parts of the game that the blast engine already calls. Each
// keeps the board whole until its own file replaces it: no hint pulses yet, a
// booster simply ends, the lucky spin lets the result follow.
#include <cmath>

#include "board/game_layer.h"
#include "state/globals.h"
#include "state/sound.h"

// ---- Shuffle and hint ----

void GameLayer::hint_stop() {
  hint_count = 0;
  for (int8_t key : hint_list) {
    if (GridObjSprite* o = obj_grid[key_x(key)][key_y(key)]) {
      o->stop_all_actions();
      o->set_scale(1);
    }
  }
  hint_list.clear();
}

void GameLayer::hint_shuffle_proc(float) {}  // no hint pulses and no shuffle yet

// ---- Boosters and the automatic player ----

// Until boosters are armed, a booster without stock offers its purchase.
void GameLayer::item_start_proc(int item) {
  if (item >= 0 && item < kItemCount && ex_nItem[item] == 0 && ex_cPopup == popup_id::none) view_item_purchase(item);
}
void GameLayer::make_syringe(int8_t) {}
void GameLayer::item_apply_proc(int8_t, int8_t) { item_end_proc(); }
void GameLayer::item_end_proc() { active_item = -1; }
void GameLayer::cb_item_hammer_done() {}
void GameLayer::drill_flight_proc(float) {}
void GameLayer::auto_play_proc(float) {}

void GameLayer::auto_play_switch(bool on) {
  auto_on = on ? 1 : 0;
  if (auto_on_btn) auto_on_btn->set_visible(on);
  if (auto_off_btn) auto_off_btn->set_visible(!on);
}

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

// ---- Versus mode ----

bool GameLayer::versus_frame_proc(float) { return true; }
void GameLayer::versus_new_match() {}

// ---- The lucky spin: until its wheel exists the result follows at once ----

void GameLayer::view_spin_popup(int8_t) {
  game_state = turn::result;
  schedule_once([this](float t) { cb_resultTimer(t); }, 0.02f, "result");
}

void GameLayer::spin_proc(float) {}
void GameLayer::spin_press(int) {}
bool GameLayer::spin_skip_shown() const { return false; }
void GameLayer::spin_result_start_proc() {}
