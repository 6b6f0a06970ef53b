// The automatic player's driver: the switch, the per-frame cycle (wait for a
// board at rest, choose a cell and mark it, then tap) and the tap itself,
// which is accepted and resolved exactly as a player's would be.
#include "board/game_layer.h"
#include "boosters/boosters.h"
#include "effects/specials.h"
#include "engine/skeleton.h"
#include "screens/tutorial.h"
#include "state/globals.h"

namespace {

constexpr float kFirstLook = 1.0f;  // a new turn waits this long before the board is looked at
constexpr float kLookAgain = 0.5f;  // a moving board is looked at again this much later
constexpr float kChooseDelay = 0.2f;
constexpr float kTapDelay = 0.3f;

}  // namespace

void GameLayer::auto_on_proc() {
  ai_timer = 0;
  auto_on = 1;
  ai_phase = 0;
  if (auto_on_btn) auto_on_btn->set_visible(true);
  if (auto_off_btn) auto_off_btn->set_visible(false);
}

void GameLayer::auto_off_proc() {
  auto_on = 0;
  if (auto_on_btn) auto_on_btn->set_visible(false);
  if (auto_off_btn) auto_off_btn->set_visible(true);
  // A choice already dimmed comes back.
  for (int8_t key : selected_group)
    if (GridObjSprite* o = obj_grid[key_x(key)][key_y(key)]) o->set_opacity(255);
  refresh_input();
}

bool GameLayer::auto_on_over_tutorial() {
  if (!tutorial().tutorial_running() || ex_cPopup != popup_id::none || game_state != turn::play || leaving)
    return false;
  const bool intro = tutorial().tutorial_step() == tutorial::intro;
  tutorial().tutorial_end_proc();
  if (intro) {
    // The introduction lifts the moves counter above the dim layer at its last step.
    if (moves_panel) reorder_child(moves_panel, zorder::hud);
    for (engine::Sprite* digit : move_digits)
      if (digit) reorder_child(digit, zorder::hud_front);
  }
  // A step waiting for its next hint had the taps and keys switched off.
  if (touch_listener) touch_listener->set_enabled(true);
  if (key_listener) key_listener->set_enabled(true);
  auto_on_proc();
  return true;
}

void GameLayer::auto_play_proc(float dt) {
  // A lone special with no group beside it is still a move: the board is not
  // shuffled while it stands, so the automatic player must tap it.
  if ((group_list.empty() && special_key == kNoKey) || specials().marble_busy()) return;
  ai_timer += dt;
  switch (ai_phase) {
    case 0:
      if (ai_timer <= kFirstLook) return;
      if (objects_moving()) {
        ai_timer = kLookAgain;
        return;
      }
      ai_timer = 0;
      ai_phase = 1;
      return;
    case 1:
      if (ai_timer <= kChooseDelay || !ai_proc()) return;
      ai_timer = 0;
      ai_phase = 2;
      refresh_input();
      show_auto_marker();
      return;
    default:
      if (ai_timer <= kTapDelay) return;
      ai_touch_end();
      ai_timer = 0;
      ai_phase = 0;
      refresh_input();
      return;
  }
}

// Frames before the cycle's timer passes its phase's mark: until then each frame only adds to it.
int GameLayer::ai_quiet_frames(int limit, float dt) const {
  if ((group_list.empty() && special_key == kNoKey) || specials().marble_busy()) return limit;
  const float mark = ai_phase == 0 ? kFirstLook : ai_phase == 1 ? kChooseDelay : kTapDelay;
  float t = ai_timer;
  int frames = 0;
  while (frames < limit) {
    t += dt;
    if (t > mark) break;
    ++frames;
  }
  return frames;
}

void GameLayer::show_auto_marker() {
  auto* marker =
      engine::SkeletonAnimation::create_with_json_file("ani/game/event_auto.json", "ani/game/event_auto.atlas", 1);
  if (!marker) return;
  marker->set_position(cell_center(touch_x, touch_y));
  add_child(marker, zorder::effect);
  marker->set_complete_listener([marker](int, int) { marker->remove_from_parent(); });
  if (!marker->set_animation(0, "animation", false)) marker->remove_from_parent();
}

bool GameLayer::ai_touch_begin(char x, char y) {
  touch_x = static_cast<int8_t>(x);
  touch_y = static_cast<int8_t>(y);
  selected_group.clear();
  if (game_state != turn::play || ex_cPopup != popup_id::none) return false;
  if (special_key == kNoKey && group_list.empty()) return false;
  if (moves_left < 1) return false;
  if (!on_board(x, y)) return false;

  GridObjSprite* o = obj_grid[static_cast<int>(x)][static_cast<int>(y)];
  if (!o || o->move_state != motion::at_rest || o->overlay_kind != 0) {
    if (!boosters().booster_armed()) return false;
    touch_x = touch_y = -1;  // the touch end then leaves booster mode
    return true;
  }
  if (boosters().booster_armed()) return true;
  if (!kind::is_jewel(o->kind) && !kind::is_special(o->kind)) return false;

  for (const CellGroup& group : group_list) {
    selected_group = group;
    for (int8_t key : selected_group) {
      if (obj_grid[key_x(key)][key_y(key)]) continue;
      regroup_board();
      return false;
    }
    if (!selected_group.count(cell_key(x, y))) continue;
    if (tutorial().tutorial_running() && !tutorial().tutorial_group_allowed(o)) return false;
    if (kind::is_jewel(o->kind)) touch_begin_fadeout();
    return true;
  }
  selected_group.clear();
  if (tutorial().tutorial_running() && !tutorial().tutorial_tap_allowed(o)) return false;
  if (kind::is_jewel(o->kind)) touch_begin_fadeout();
  return true;
}

void GameLayer::ai_touch_end() {
  if (tutorial().tutorial_running() && tutorial().tutorial_touch_end_proc()) return;
  if (tutorial().tutorial_running()) tutorial().tutorial_tap_stands_proc();
  touch_end_resolve();
}
