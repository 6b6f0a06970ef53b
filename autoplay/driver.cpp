// The automatic player's driver: the switch, the per-frame cycle (wait for a
// board at rest, choose a cell and mark it, then tap) and the tap itself,
// which is accepted and resolved exactly as a player's would be.
#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/screen_events.h"
#include "boosters/boosters.h"
#include "effects/specials.h"
#include "engine/director.h"
#include "engine/skeleton.h"
#include "hud/hud.h"
#include "state/globals.h"

namespace {

constexpr float kFirstLook = 1.0f;  // a new turn waits this long before the board is looked at
constexpr float kLookAgain = 0.5f;  // a moving board is looked at again this much later
constexpr float kChooseDelay = 0.2f;
constexpr float kTapDelay = 0.3f;

}  // namespace

AutoPlayer::AutoPlayer(GameLayer& layer) : layer_(layer), board_(layer) {}

void AutoPlayer::restart_cycle() {
  ai_phase_ = 0;
  ai_timer_ = 0;
}

void AutoPlayer::clear_switch() { auto_on_ = 0; }

void AutoPlayer::auto_on_proc() {
  ai_timer_ = 0;
  auto_on_ = 1;
  ai_phase_ = 0;
  if (layer_.hud().auto_on_btn()) layer_.hud().auto_on_btn()->set_visible(true);
  if (layer_.hud().auto_off_btn()) layer_.hud().auto_off_btn()->set_visible(false);
}

void AutoPlayer::auto_off_proc() {
  auto_on_ = 0;
  if (layer_.hud().auto_on_btn()) layer_.hud().auto_on_btn()->set_visible(false);
  if (layer_.hud().auto_off_btn()) layer_.hud().auto_off_btn()->set_visible(true);
  // A choice already dimmed comes back.
  for (int8_t key : board_.selected_group())
    if (GridObjSprite* o = layer_.board().obj_grid()[key_x(key)][key_y(key)]) o->set_opacity(255);
  layer_.refresh_input();
}

bool AutoPlayer::auto_on_over_tutorial() {
  if (!layer_.screen_events().tutorial_running() || ex_cPopup != popup_id::none || board_.game_state() != turn::play ||
      layer_.leaving)
    return false;
  const bool intro = layer_.screen_events().tutorial_at_intro();
  layer_.screen_events().tutorial_end_proc();
  if (intro) {
    // The introduction lifts the moves counter above the dim layer at its last step.
    if (layer_.hud().moves_panel()) layer_.reorder_child(layer_.hud().moves_panel(), zorder::hud);
    for (engine::Sprite* digit : layer_.hud().move_digits())
      if (digit) layer_.reorder_child(digit, zorder::hud_front);
  }
  // A step waiting for its next hint had the taps and keys switched off.
  layer_.screen_events().enable_input_listeners();
  auto_on_proc();
  return true;
}

bool AutoPlayer::auto_play_counts() const {
  return auto_on_ == 1 && board_.game_state() == turn::play && ex_cPopup == popup_id::none &&
         !layer_.specials().colour_combo_active() &&
         !(layer_.hud().dim_layer() && layer_.hud().dim_layer()->is_visible()) && !layer_.specials().missiles_flying();
}

void AutoPlayer::auto_play_proc(float dt) {
  // A lone special with no group beside it is still a move: the board is not
  // shuffled while it stands, so the automatic player must tap it.
  if ((board_.group_list().empty() && board_.special_key() == kNoKey) || layer_.specials().marble_busy()) return;
  ai_timer_ += dt;
  switch (ai_phase_) {
    case 0:
      if (ai_timer_ <= kFirstLook) return;
      if (board_.objects_moving()) {
        ai_timer_ = kLookAgain;
        return;
      }
      ai_timer_ = 0;
      ai_phase_ = 1;
      return;
    case 1:
      if (ai_timer_ <= kChooseDelay || !ai_proc()) return;
      ai_timer_ = 0;
      ai_phase_ = 2;
      layer_.refresh_input();
      show_auto_marker();
      return;
    default:
      if (ai_timer_ <= kTapDelay) return;
      ai_touch_end();
      ai_timer_ = 0;
      ai_phase_ = 0;
      layer_.refresh_input();
      return;
  }
}

// Frames before the cycle's timer passes its phase's mark: until then each frame only adds to it.
int AutoPlayer::ai_quiet_frames(int limit, float dt) const {
  if ((board_.group_list().empty() && board_.special_key() == kNoKey) || layer_.specials().marble_busy()) return limit;
  const float mark = ai_phase_ == 0 ? kFirstLook : ai_phase_ == 1 ? kChooseDelay : kTapDelay;
  float t = ai_timer_;
  int frames = 0;
  while (frames < limit) {
    t += dt;
    if (t > mark) break;
    ++frames;
  }
  return frames;
}

void AutoPlayer::pass_quiet_frames(int frames, float dt) {
  if (auto_play_counts() && !(board_.group_list().empty() && board_.special_key() == kNoKey))
    for (int i = 0; i < frames; ++i) ai_timer_ += dt;
}

void AutoPlayer::show_auto_marker() {
  // Purely visual: the marker draws no random number and only removes itself when it ends.
  if (!engine::Director::instance().shows_decoration()) return;
  auto* marker =
      engine::SkeletonAnimation::create_with_json_file("ani/game/event_auto.json", "ani/game/event_auto.atlas", 1);
  if (!marker) return;
  marker->set_position(board_.cell_center(board_.touch_x(), board_.touch_y()));
  layer_.add_child(marker, zorder::effect);
  marker->set_complete_listener([marker](int, int) { marker->remove_from_parent(); });
  if (!marker->set_animation(0, "animation", false)) marker->remove_from_parent();
}

// The tap's selection is the player's touch begin: the touched cell and its
// group are set on the layer, and the group is dimmed by the layer's fade.
bool AutoPlayer::ai_touch_begin(char x, char y) {
  layer_.board().set_touch(static_cast<int8_t>(x), static_cast<int8_t>(y));
  layer_.board().clear_selection();
  if (board_.game_state() != turn::play || ex_cPopup != popup_id::none) return false;
  if (board_.special_key() == kNoKey && board_.group_list().empty()) return false;
  if (board_.moves_left() < 1) return false;
  if (!on_board(x, y)) return false;

  const GridObjSprite* o = board_.object(x, y);
  if (!o || o->move_state != motion::at_rest || o->overlay_kind != 0) {
    if (!layer_.boosters().booster_armed()) return false;
    layer_.board().set_touch(-1, -1);  // the touch end then leaves booster mode
    return true;
  }
  if (layer_.boosters().booster_armed()) return true;
  if (!kind::is_jewel(o->kind) && !kind::is_special(o->kind)) return false;

  for (const CellGroup& group : board_.group_list()) {
    layer_.board().select_group(group);
    for (int8_t key : board_.selected_group()) {
      if (board_.object(key_x(key), key_y(key))) continue;
      layer_.board().regroup_board();
      return false;
    }
    if (!board_.selected_group().count(cell_key(x, y))) continue;
    if (layer_.screen_events().tutorial_running() && !layer_.screen_events().tutorial_group_allowed(o)) return false;
    if (kind::is_jewel(o->kind)) layer_.board().touch_begin_fadeout();
    return true;
  }
  layer_.board().clear_selection();
  if (layer_.screen_events().tutorial_running() && !layer_.screen_events().tutorial_tap_allowed(o)) return false;
  if (kind::is_jewel(o->kind)) layer_.board().touch_begin_fadeout();
  return true;
}

void AutoPlayer::ai_touch_end() {
  if (layer_.screen_events().tutorial_running() && layer_.screen_events().tutorial_touch_end_proc()) return;
  if (layer_.screen_events().tutorial_running()) layer_.screen_events().tutorial_tap_stands_proc();
  layer_.board().touch_end_resolve();
}
