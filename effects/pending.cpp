// Rules of later parts of the game that the blast engine already calls. Each
// keeps the board whole until its own file replaces it: a special that fires
// is at least taken off the board and the board refilled, an obstacle simply
// does not react yet, a popup that does not exist lets the result follow.
#include <cmath>

#include "board/game_layer.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

// Takes a fired special off the board.
void take_off(GameLayer& layer, int8_t x, int8_t y) {
  if (x < 0 || x >= kCols || y < 1 || y > 9) return;
  if (layer.obj_grid[x][y]) layer.remove_object(x, y);
}

}  // namespace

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

// ---- Special block creation ----

void GameLayer::cb_obj_change_done(engine::Node* node) {
  auto* tapped = static_cast<GridObjSprite*>(node);
  tapped->set_visible(false);
  if (!kind::is_jewel(tapped->kind)) return;
  const int8_t sub = tapped->sub_kind;
  const int8_t made = sub >= 1 && sub <= 3 ? static_cast<int8_t>(40 + sub) : static_cast<int8_t>(43 + tapped->kind);
  const int8_t index = sub >= 1 && sub <= 3 ? static_cast<int8_t>(sub - 1) : static_cast<int8_t>(tapped->kind + 2);
  GridObjSprite* special = createEtcObjSprite(tapped->grid_x, tapped->grid_y, made, 1, index);
  if (!special) return;
  special->move_state = 2;
  add_child(special, tapped->local_z_order());
  obj_grid[tapped->grid_x][tapped->grid_y] = special;
  stopEffect();
  playEffect("snd/11.ogg");
}

void GameLayer::cb_obj_change_after(engine::Node* node) {
  auto* tapped = static_cast<GridObjSprite*>(node);
  const int8_t x = tapped->grid_x, y = tapped->grid_y;
  if (GridObjSprite* piece = obj_grid[x][y]) piece->move_state = 0;
  if (kind::is_jewel(tapped->kind)) {
    if (obj_grid[x][y] != tapped)
      tapped->remove_from_parent();  // the special stands in its place
    else
      tapped->set_visible(true);
    cb_fillupTimer(0);
    schedule_fillup(0.05f);
    return;
  }
  // A combination: its effect comes with the specials; until then the pair just leaves the board.
  take_off(*this, x, y);
  cb_fillupTimer(0);
}

bool GameLayer::result_make_missile_bomb(int8_t, int8_t) { return false; }
bool GameLayer::result_missile_bomb_exec(int8_t, int8_t) { return false; }

// ---- Missiles, bombs and the colour marble: taken off without their blast ----

void GameLayer::bomb_3x3_touch(int8_t x, int8_t y, int32_t) {
  take_off(*this, x, y);
  schedule_fillup(0.5f);
}

void GameLayer::missile_h_touch(int8_t x, int8_t y, int32_t, float) {
  take_off(*this, x, y);
  schedule_fillup(0.4f);  // as the flight would end
}

void GameLayer::missile_v_touch(int8_t x, int8_t y, int32_t, float) {
  take_off(*this, x, y);
  schedule_fillup(0.4f);
}

void GameLayer::missile_flight_proc(float) {}

void GameLayer::bomb_color_touch(int8_t x, int8_t y, int8_t) {
  take_off(*this, x, y);
  schedule_fillup(0.45f);  // as the lightning would end
}

void GameLayer::color_combo_proc(float) { colour_combo_active = 0; }

// ---- Obstacles ----

int GameLayer::remove_bubble(int8_t x, int8_t y, float multiplier) {
  if (x < 0 || x >= kCols || y < 1 || y > 9) return 0;
  GridObjSprite*& bubble = bubble_grid[9 * x + y];
  if (!bubble) return 0;
  bubble->remove_from_parent();
  bubble = nullptr;
  return static_cast<int>(std::trunc((goal_step(kind::bubble) ? 50 : 5) * multiplier));
}

void GameLayer::around_effects(int8_t, int8_t, int8_t) {}
void GameLayer::around_effect_chanage() {}
void GameLayer::make_ice_block() {}
void GameLayer::ice_sim_init() {}
void GameLayer::pre_missile_direct_h(int8_t, int8_t, int) {}
void GameLayer::pre_missile_direct_v(int8_t, int8_t, int) {}
void GameLayer::pre_3x3bomb_effect(int8_t, int8_t, int) {}
void GameLayer::pre_7x7bomb_effect(int8_t, int8_t, int) {}
void GameLayer::pre_combination_effect(int8_t, int8_t, int8_t, int8_t) {}

void GameLayer::search_chrmole_obj() {
  for (int k = 0; k < 4; ++k) chr_column[k] = -1;
  int found = 0;
  for (int x = 0; x < kCols && found < chr_count; ++x) {
    for (int y = column_rows[x][0]; y <= column_rows[x][1] && y >= 1; ++y) {
      const GridObjSprite* o = obj_grid[x][y];
      if (!o || !kind::is_character(o->kind)) continue;
      for (int k = 0; k < chr_count; ++k) {
        if (chr_kinds[k][0] != o->kind || chr_column[k] != -1) continue;
        chr_column[k] = static_cast<int8_t>(x);
        ++found;
      }
    }
  }
}

// ---- Boosters and the automatic player ----

void GameLayer::item_apply_proc(int8_t, int8_t) { item_end_proc(); }
void GameLayer::item_end_proc() { active_item = -1; }
void GameLayer::cb_item_hammer_done() {}
void GameLayer::drill_flight_proc(float) {}
void GameLayer::auto_play_proc(float) {}

// ---- Tutorial: a goal or booster introduction ends at the first touch ----

bool GameLayer::tutorial_touch_begin_proc() { return tutorial_step >= 5; }

bool GameLayer::tutorial_touch_end_proc() {
  if (tutorial_step < 5) return false;
  tutorial_end_proc();
  return true;
}

void GameLayer::tutorial_tap_stands_proc() {}

bool GameLayer::tutorial_tap_allowed(const GridObjSprite* object) const {
  return object && object->local_z_order() > 2000;
}

void GameLayer::tutorial_delay_proc(float) {}
void GameLayer::tutorial_end_proc() { tutorial_step = 0xFF; }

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
  ex_cPopup = 14;
  if (result_popup) {
    result_popup->remove_all_children();
    result_popup->set_visible(true);
  }
  if (dim_layer) dim_layer->set_visible(true);
  if (key_listener) key_listener->set_enabled(true);
}

bool GameLayer::result_popups_ready() const { return false; }

void GameLayer::view_review_popup(int8_t) {
  game_state = 7;
  schedule_once([this](float t) { cb_resultTimer(t); }, 0.02f, "result");
}

void GameLayer::view_spin_popup(int8_t) {
  game_state = 7;
  schedule_once([this](float t) { cb_resultTimer(t); }, 0.02f, "result");
}

void GameLayer::spin_proc(float) {}
