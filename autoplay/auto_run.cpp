#include "autoplay/auto_run.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/invariants.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "state/globals.h"
#include "state/needed_sheets.h"
#include "state/sound_files.h"

namespace {

// The result is open or about to be: nothing more is played.
bool play_over(const GameLayer& layer, int8_t play_type) {
  if (ex_cPopup != popup_id::none) return true;
  if (play_type != play_type::stage) return layer.turn().game_state() == turn::result;
  return layer.turn().game_state() >= turn::result;  // result, lost, review or lucky spin
}

// The special a tapped group of jewels leaves, from the preview it shows.
int8_t special_of_preview(const GameLayer& layer) {
  if (layer.board().selected_group().empty() || !on_board(layer.board().touch_x(), layer.board().touch_y())) return 0;
  const GridObjSprite* o = layer.board().obj_grid()[layer.board().touch_x()][layer.board().touch_y()];
  if (!o || !kind::is_jewel(o->kind) || o->sub_kind < 1 || o->sub_kind > 4) return 0;
  return static_cast<int8_t>(kind::row_missile - 1 + o->sub_kind);
}

// Where an object of the board was last seen moving. While one falls, the turn check finds it there again and
// does not walk the board; an object moving in a cell of the board means the board is not at rest.
struct MovingCell {
  int8_t x = -1, y = -1;
};

bool seen_moving(const GameLayer& layer, MovingCell& seen) {
  auto moving = [&layer](int x, int y) {
    const GridObjSprite* o = layer.board().obj_grid()[x][y];
    return o && o->move_state != motion::at_rest;
  };
  if (seen.x >= 0 && seen.y >= layer.board().column_rows()[seen.x][0] &&
      seen.y <= layer.board().column_rows()[seen.x][1] && moving(seen.x, seen.y))
    return true;
  for (int8_t x = 0; x < kCols; ++x) {
    for (int8_t y = layer.board().column_rows()[x][0]; y <= layer.board().column_rows()[x][1]; ++y) {
      if (moving(x, y)) {
        seen = {x, y};
        return true;
      }
    }
  }
  seen = {};
  return false;
}

// Builds the game scene as the menu starts a stage and makes it the running one.
GameLayer* start_play(const AutoRunOptions& options) {
  // Comes before the options are copied, or it would wipe them.
  reset_globals();
  ex_cPlaytype = options.play_type;
  ex_nProbIdx = options.stage_index;
  ex_cEtcProbIdx = options.versus_index;
  // Every stage up to this one cleared: a replay, without first-play tutorials.
  const int cleared = std::min<int>(options.stage_index + 1, kStageCount);
  // Zero marks a stage as cleared. For stage_index 11 this writes the first 12 bytes, and the
  // minimum keeps the write within kStageCount.
  std::memset(ex_cProb, 0, static_cast<size_t>(cleared));
  // Fixed before the scene is built, so that building it already draws from the chosen clock.
  engine::clock::set_fixed(options.clock_seconds);
  auto& director = engine::Director::instance();
  // Every play replaces a running scene (auto_run_prepare shows an empty one first), so every play takes over
  // in the same way: at the next frame, which is the play's first.
  director.run_with_scene(GameLayer::createScene());
  // The new scene takes over during this frame; looking for the layer earlier would find the scene
  // being replaced.
  director.step_frame();
  return running_game_layer();
}

}  // namespace

double AutoRunResult::simulated_seconds() const {
  return static_cast<double>(frames) * engine::Director::kFrameSeconds;
}

bool auto_run_prepare(const std::string& assets_root, const std::string& writable_dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Checked before the director or the globals are touched, so a wrong root leaves them as they
  // were.
  if (!fs::exists(fs::path(assets_root) / "manifest.txt", ec)) return false;
  fs::create_directories(writable_dir, ec);
  auto& director = engine::Director::instance();
  director.reset();
  director.set_backend(nullptr);
  director.set_design_resolution_size(engine::Director::kDesignWidth, engine::Director::kDesignHeight,
                                      engine::ResolutionPolicy::exact_fit);
  auto& files = engine::FileUtils::instance();
  std::string root = assets_root;
  if (!root.empty() && root.back() != '/') root += '/';
  files.set_assets_root(root);
  std::string writable = writable_dir;
  if (!writable.empty() && writable.back() != '/') writable += '/';
  files.set_writable_path(writable);
  reset_globals();
  preload_all_effects();
  for (const char* sheet : g_szStartSheets) engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet);
  director.run_with_scene(engine::Scene::create());
  return true;
}

AutoRunResult auto_run_stage(const AutoRunOptions& options) {
  // Nobody listens: sounds asked for are not started (their names are not even looked up); the game's own
  // sound gate counts them as before.
  auto& audio = engine::AudioEngine::instance();
  struct Unmute {
    engine::AudioEngine& audio;
    bool was;
    ~Unmute() { audio.set_effects_muted(was); }
  } unmute{audio, audio.effects_muted()};
  audio.set_effects_muted(true);
  // Nobody looks either (unless a watcher does): bursts and floating points are not made.
  auto& director = engine::Director::instance();
  struct ShowAgain {
    engine::Director& director;
    bool was;
    ~ShowAgain() { director.set_shows_decoration(was); }
  } show_again{director, director.shows_decoration()};
  if (!options.on_frame) director.set_shows_decoration(false);
  AutoRunResult result;
  const int64_t start_frame = director.frame_count();
  GameLayer* layer = start_play(options);
  if (!layer) return result;
  result.built = true;
  layer->auto_player().auto_on_proc();

  const auto stuck_frames = static_cast<int64_t>(options.stuck_seconds * 60);
  int64_t last_tap_frame = 0;
  bool goal_reached = false;
  AutoTurn pending;
  bool turn_pending = false;
  int8_t pending_made = 0;
  MovingCell seen_moving_at;
  int64_t frames = 0;
  const bool skip = options.skip_quiet_frames && !options.on_frame;
  while (true) {
    if (skip) {
      // Never past a frame whose checks below could end the play: the frame limit, or the stuck deadline.
      int64_t limit = options.max_frames - frames - 1;
      if (layer->turn().game_state() == turn::play) limit = std::min(limit, stuck_frames + last_tap_frame - frames);
      frames += director.skip_quiet_frames(limit);
    }
    if (layer->auto_player().ai_phase() == 2) pending_made = special_of_preview(*layer);
    const int32_t turns_before = layer->board().turns();
    director.step_frame();
    ++frames;
    layer = running_game_layer();
    if (!layer) break;
    if (options.on_frame) options.on_frame(*layer);
    if (layer->board().turns() != turns_before) {
      if (turn_pending && options.on_turn) {
        pending.settled = false;
        options.on_turn(*layer, pending);
      }
      pending = AutoTurn{};
      pending.turn = layer->board().turns();
      pending.x = layer->board().touch_x();
      pending.y = layer->board().touch_y();
      pending.made = pending_made;
      pending_made = 0;
      turn_pending = true;
      last_tap_frame = frames;
    }
    if (!goal_reached && options.play_type == play_type::stage && layer->turn().game_state() >= turn::goal_reached &&
        layer->turn().game_state() != turn::over) {
      goal_reached = true;
      result.moves_left_on_win = layer->score_goals().moves_left();
    }
    const bool over = play_over(*layer, options.play_type);
    if (turn_pending && (over || (!seen_moving(*layer, seen_moving_at) && board_at_rest(*layer)))) {
      pending.score = layer->score_goals().score();
      pending.moves_left = layer->score_goals().moves_left();
      pending.goal_left = layer->score_goals().goal_left();
      pending.settled = !over || board_at_rest(*layer);
      if (options.on_turn) options.on_turn(*layer, pending);
      turn_pending = false;
    }
    if (over) break;
    if (frames >= options.max_frames) {
      result.stuck = result.frame_limit = true;
      break;
    }
    if (layer->turn().game_state() == turn::play && frames - last_tap_frame > stuck_frames) {
      result.stuck = true;
      break;
    }
  }
  result.frames = director.frame_count() - start_frame;
  if (layer) {
    result.won = options.play_type == play_type::stage && goal_reached && layer->turn().game_state() != turn::over;
    result.score = layer->score_goals().score();
    result.stars = layer->score_goals().stars_earned();
    result.turns = layer->board().turns();
  }
  return result;
}
