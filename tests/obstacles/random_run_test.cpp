// Long runs of random taps on boards crowded with obstacles: after every
// settled turn the board must hold together, nothing may stay held, and every
// obstacle animation must have let go of its piece.
#include "../blast/random_run_fixture.h"
#include "obstacle_fixture.h"

namespace {

// Ice in several places, dice of every colour, two 2x2 blocks, cans and
// characters, spiders, webs and bubbles, and specials to set them all off.
StageBytes crowded_stage(int variant) {
  StageBytes stage;
  stage.bytes[261] = 100;
  stage.bytes[262] = variant % 2 ? kind::ice : kind::web;
  stage.bytes[263] = 90;
  // Ice spreads over a board that breaks too little of it; a few blocks keep a run going longer.
  const int ice[][2] = {{1, 2}, {7, 3}, {4, 7}, {0, 9}};
  for (int i = 0; i <= variant % 4; ++i) stage.cell(ice[i][0], ice[i][1]) = kind::ice;
  for (int i = 0; i < 7; ++i) {
    stage.cell(i + 1, 1 + (i * 3 + variant) % 4) = static_cast<uint8_t>(kind::white_dice + i);
    stage.param(i + 1, 1 + (i * 3 + variant) % 4) = static_cast<uint8_t>(1 + (i + variant) % 5);
  }
  stage.cell(5, 5) = stage.cell(6, 5) = stage.cell(5, 6) = stage.cell(6, 6) = kind::block2x2;
  stage.cell(1, 6) = stage.cell(2, 6) = stage.cell(1, 7) = stage.cell(2, 7) = kind::block2x2;
  stage.cell(3, 9) = kind::can;
  stage.cell(8, 8) = kind::can_cracked;
  stage.cell(6, 9) = kind::first_character + variant % 6;
  const uint8_t table[8] = {
      kind::can, 20, kind::can_cracked, 20, static_cast<uint8_t>(kind::first_character + variant % 6), 30, 0, 0};
  for (int i = 0; i < 8; ++i) stage.bytes[282 + i] = table[i];
  const int spiders[][2] = {{0, 4}, {8, 6}, {3, 8}};
  for (auto [x, y] : spiders) stage.overlay(x, y) = kind::spider;
  const int webs[][2] = {{2, 4}, {7, 8}, {4, 2}, {8, 1}};
  for (auto [x, y] : webs) stage.overlay(x, y) = kind::web;
  for (int x = 0; x < 9; x += 2) stage.overlay(x, 5) = kind::bubble;
  stage.cell(4, 4) = kind::bomb;
  stage.cell(0, 7) = kind::row_missile;
  stage.cell(8, 4) = kind::row_missile;
  stage.cell(4, 9) = static_cast<uint8_t>(kind::first_marble + variant % 6);
  return stage;
}

// Mostly taps on groups, one in two of the rest on the special; every obstacle animation must have let go of its
// piece.
class CrowdedRunTest : public RandomRunTest<ObstacleTest> {
 protected:
  void play(int taps, TapPicker& pick, const std::string& label) { RandomRunTest::play(taps, pick, label, 2); }
  bool settle_turn() override { return settle_all(); }
  void check_turn(const std::string& where) override {
    for (int cx = 0; cx < kCols; ++cx) {
      for (int cy = 1; cy <= 9; ++cy) {
        const GridObjSprite* o = at(cx, cy);
        ASSERT_TRUE(!o || o->is_visible()) << where << ": the piece in (" << cx << ", " << cy << ") stays hidden";
      }
    }
  }
};

TEST_F(CrowdedRunTest, BoardsFullOfObstaclesHoldTogetherTurnAfterTurn) {
  TapPicker pick{777};
  // A round ends early when the board has nothing left to play.
  for (int round = 0; round < 24; ++round) {
    ASSERT_NE(build(crowded_stage(round)), nullptr);
    ASSERT_TRUE(check_board_invariants(*layer).empty()) << check_board_invariants(*layer);
    play(120, pick, "crowded board " + std::to_string(round));
    layer->remove_from_parent();
    engine::clock::advance(3600);
  }
  EXPECT_GT(moves_played, 600) << "the run played too little to mean much";
}

}  // namespace
