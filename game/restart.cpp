// The scene's life: the game's atlases loaded for the build; then the same
// layer plays on (the next stage, a retry of this one) or leaves for the world
// map after a short delay with those atlases released.
#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "screens/game_popups.h"
#include "screens/popups/result_popup.h"
#include "screens/tutorial.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/needed_sheets.h"
#include "state/scene_flow.h"
#include "state/sound.h"

namespace {

constexpr float kLeaveDelay = 0.3f;
const char* const kGameSheets[5] = {"gfx/effect1.plist", "gfx/effect2.plist", "gfx/itemback.plist", "gfx/game.plist",
                                    "gfx/frame.plist"};

void remove_sprite(engine::Node* node) {
  if (node && node->parent()) node->remove_from_parent();
}

// Nothing under `node` runs again: its actions, timers and animations stop where they are.
void pause_tree(engine::Node* node) {
  node->pause();
  for (engine::Node* child : node->children()) pause_tree(child);
}

}  // namespace

void GameLayer::load_game_sheets() { load_needed_sheets(kGameSheets, 5); }

void GameLayer::clear_board_for_restart(bool whole_stage) {
  for (auto& flight : specials().missile_list()) {
    remove_sprite(flight.low.get());
    remove_sprite(flight.high.get());
    remove_sprite(flight.trail.get());
  }
  for (auto& flight : specials().wide_missile_list()) {
    remove_sprite(flight.low.get());
    remove_sprite(flight.high.get());
    remove_sprite(flight.trail.get());
  }
  board().clear_objects(whole_stage);
  if (whole_stage) hud().remove_frame();
  unschedule("result");
  // A new board is the player's to look at first: automatic play waits to be asked again.
  if (auto_player().auto_on() == 1) auto_player().auto_off_proc();
  auto_player().restart_cycle();
  hint_shuffle().hint_stop();
  reset_board_tables();
  boosters().set_active_item(-1);
  if (tutorial().tutorial_running()) tutorial().tutorial_end_proc();
  tutorial().reset_progress();
  popups().forget_clear_record();
}

void GameLayer::next_init_game() {
  if (leaving) return;
  if (ex_cPlaytype == play_type::stage) hud().view_top_ui(true);
  clear_board_for_restart(true);
  if (!board().init_map_data()) {
    pre_replaceScene();  // no such stage: back to the map
    return;
  }
  if (ex_cPlaytype == play_type::stage) {
    hud().make_goal_icon(3);
    hud().view_move_cnt();
    hud().view_goal_cnt();
  }
  hud().view_frame();
  board().create_map_object();
  if (ex_cPlaytype == play_type::stage) hud().place_gauge_ticks();
  board().regroup_board();
  if (ex_cPlaytype == play_type::stage) tutorial().tutorial_decide_proc();
  refresh_input();
}

void GameLayer::re_init_game() {
  if (leaving) return;
  clear_board_for_restart(false);
  // The moves as stored, without the reduction of the first load.
  score_goals().set_moves_left(static_cast<int8_t>(board().stage_file()[261]));
  score_goals().set_goal_left(static_cast<int8_t>(board().stage_file()[263]));
  hud().view_move_cnt();
  hud().view_goal_cnt();
  board().create_map_object();
  board().regroup_board();
  // A retry shows the goal introduction again, as every play does, but not a first play's lesson.
  if (ex_cPlaytype == play_type::stage) tutorial().tutorial_decide_proc(false);
  refresh_input();
}

void GameLayer::pre_replaceScene() {
  if (leaving) return;
  leaving = true;
  refresh_input();
  if (ex_cPlaytype == play_type::versus) doMultiPlayEnd();
  if (hud().gauge_fill()) hud().gauge_fill()->stop_all_actions();
  engine::Director::instance().event_dispatcher().remove_event_listeners_for_target(this, true);
  popups().forget_input_listeners();  // the dispatcher let go of them
  unschedule_update();
  stopBackgroundMusic();
  stopEffect();
  // Animations, flights and reveals stop here, so none completes on a scene that is going away.
  for (engine::Node* child : children()) pause_tree(child);
  hud().forget_frame_sprites();
  doFullAdOn();
  schedule_once([this](float t) { cb_replaceTimer(t); }, kLeaveDelay, "replace");
}

void GameLayer::cb_replaceTimer(float) {
  for (const char* sheet : kGameSheets) engine::SpriteFrameCache::instance().remove_sprite_frames_from_file(sheet);
  go_to_scene(SceneName::menu);
}
