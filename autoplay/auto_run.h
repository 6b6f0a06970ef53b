// One stage played headless by the automatic player, from a fixed clock, at
// full speed: the difficulty simulator, the golden runs and the soak all play
// through this.
//
//   auto_run_prepare(assets_root, writable_dir);   // once per process
//   AutoRunOptions play;
//   play.stage_index = 11;                           // stage 12 as the player sees it
//   play.clock_seconds = 1234567;                    // the seed of every draw of the play
//   play.on_turn = [](GameLayer& layer, const AutoTurn& turn) { ... };
//   AutoRunResult result = auto_run_stage(play);
//
// A play ends at its result (won or lost), when the board is stuck (no tap
// for `stuck_seconds` of play) or at `max_frames`. Each play starts from
// fresh globals, with every stage before it cleared and this one a replay,
// so no first-play tutorial interferes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class GameLayer;

// One resolved tap, reported once the board has come to rest after it (or,
// for the last one, when the play ends first; then `settled` is false).
struct AutoTurn {
  int32_t turn = 0;       // 1, 2, ...
  int8_t x = -1, y = -1;  // the tapped cell
  int8_t made = 0;        // the special the tapped group left: 41, 42, 43, 44 (marble), 0 none
  int32_t score = 0;
  int8_t moves_left = 0;
  int8_t goal_left = 0;
  bool settled = true;
};

struct AutoRunOptions {
  int8_t play_type = 0;  // 0 stage, 1 challenge
  int16_t stage_index = 0;
  int8_t versus_index = 0;
  int64_t clock_seconds = 1000000;
  int64_t max_frames = 216000;  // one hour of play
  float stuck_seconds = 60;     // in play with no tap resolved for this long: stuck
  std::function<void(GameLayer&, const AutoTurn&)> on_turn;
  std::function<void(GameLayer&)> on_frame;  // after every frame (tests, traces); no frame is skipped then
  // Frames in which nothing can happen (the automatic player waiting for its
  // next look, no action running, no timer due) are passed at once; the play
  // is the same frame for frame as without.
  bool skip_quiet_frames = true;
};

struct AutoRunResult {
  bool built = false;  // false: the stage file is missing or builds no board
  bool won = false;
  bool stuck = false;            // stopped: no tap for `stuck_seconds`, or the frame limit
  bool frame_limit = false;      // stopped by `max_frames`
  int8_t moves_left_on_win = 0;  // when the goal was reached, before the bonus spent them
  int32_t score = 0;
  int8_t stars = 0;
  int32_t turns = 0;
  int64_t frames = 0;
  double simulated_seconds() const;
};

// Headless engine, assets and writable folder, the sheets every scene uses,
// the sound table. False when the assets root has no manifest.
bool auto_run_prepare(const std::string& assets_root, const std::string& writable_dir);

AutoRunResult auto_run_stage(const AutoRunOptions& options);
