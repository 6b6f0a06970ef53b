// A real game scene built headless from a small stage file, with the clock
// fixed and the audio recorded, and the finger and the frames at hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../board/game_scene_fixture.h"
#include "app/app_delegate.h"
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
#include "state/sound.h"

// A board without any group: colour 1 + (x + 2y) % 5 never repeats side by
// side. Refills use colours 1..5 only, so colour 6 (orange) is free for the
// groups a test lays out.
inline StageBytes quiet_stage() {
  StageBytes stage;
  for (int x = 0; x < 9; ++x)
    for (int y = 1; y <= 9; ++y) stage.cell(x, y) = static_cast<uint8_t>(1 + (x + 2 * y) % 5);
  for (int i = 0; i < 5; ++i) stage.bytes[276 + i] = 20;
  stage.bytes[262] = 63;  // goal: bubbles, none on the board
  stage.bytes[263] = 5;
  return stage;
}

class BlastTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // A stage past the tutorials, every earlier one cleared.
    ex_nProbIdx = 20;
    std::memset(ex_cProb, 0, 21);
  }

  // Builds the layer from the stage and runs its first frame.
  GameLayer* build(const StageBytes& stage) {
    build_layer(stage);
    engine::Director::instance().step_frame();
    return layer;
  }

  static engine::Vec2 centre(int x, int y) {
    return cell_centre_at(engine::Director::instance().visible_origin(), x, y);
  }
  void touch(int x1, int y1, int x2, int y2) {
    auto& events = engine::Director::instance().event_dispatcher();
    events.dispatch_touch_began(centre(x1, y1));
    events.dispatch_touch_ended(centre(x2, y2));
  }
  void tap(int x, int y) { touch(x, y, x, y); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step_frame();
  }
  // Runs frames until the turn is over; false when it never is.
  bool settle(int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      engine::Director::instance().step_frame();
      if (board_at_rest(*layer)) return true;
    }
    return false;
  }
  // The settled board holds together.
  void expect_sound_board() {
    const std::string faults = check_board_invariants(*layer);
    EXPECT_TRUE(faults.empty()) << faults;
  }

  // With TESS_RUN_TRACE naming a file, appends one line of the board's state there: two runs of a test
  // before and after a change that must not alter the game compare line for line.
  void trace_turn(const std::string& label) const {
    const char* path = std::getenv("TESS_RUN_TRACE");
    if (!path || !*path) return;
    std::FILE* out = std::fopen(path, "a");
    if (!out) return;
    std::fprintf(out, "%s state %d score %d moves %d goal %d popup %d special %d:", label.c_str(),
                 layer->turn().game_state(), static_cast<int>(layer->score_goals().score()),
                 layer->score_goals().moves_left(), static_cast<int>(layer->score_goals().goal_left()), ex_cPopup,
                 layer->board().special_key());
    for (int x = 0; x < kCols; ++x)
      for (int y = 0; y < kRowsWithEdges; ++y) std::fprintf(out, " %d", kind_at(x, y));
    std::fprintf(out, "\n");
    std::fclose(out);
  }

  int8_t kind_at(int x, int y) const {
    return layer->board().obj_grid()[x][y] ? layer->board().obj_grid()[x][y]->kind : 0;
  }
  GridObjSprite* at(int x, int y) const { return layer->board().obj_grid()[x][y]; }

  // The next effect plays whatever came just before it.
  void open_sound_gate() {
    ex_sndTime = engine::clock::processor_ticks() - 10 * kEffectGateTicks;
    audio_.clear();
  }
  bool played(const std::string& file) const {
    const auto log = audio_.log();
    return std::find(log.begin(), log.end(), "play " + file) != log.end();
  }
};
