// Obstacles under special blasts: the points of a bubble by the multiplier of
// what popped it, a dice and a 2x2 block finished and gone once their
// animation is over, and every obstacle under the two-marble blast.
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "obstacle_fixture.h"

namespace {

// Calls the hit functions directly with a blast multiplier and checks the points they return, the
// state of the piece and the goal counter. A hit takes effect at once, but a finished dice or
// block keeps its cells until its animation has run. The tests therefore read the board right
// after the hit and again after settle_all(), which shows that no piece is hit twice or left
// behind.
class ObstacleHitTest : public ObstacleTest {};

TEST_F(ObstacleHitTest, BubblesScoreByTheMultiplierOfWhatPopsThemWhileTheGoalLasts) {
  StageBytes stage = quiet_stage();
  stage.bytes[263] = 3;  // three bubbles to collect
  for (int x = 0; x < 9; ++x) stage.overlay(x, 9) = kind::bubble;
  // The points come out as 50 times the multiplier while bubbles are still to be collected and 5
  // times afterwards, cut to a whole number: 1.7 gives 85 as the third bubble, and 2.7 gives 13
  // once the goal is done.
  ASSERT_NE(build(stage), nullptr);
  // Plain blast, missiles, bomb, then (the goal done) marble, combination, 7x7, two marbles, marble combinations.
  const std::pair<float, int> pops[] = {{1.0f, 50}, {1.5f, 75}, {1.7f, 85}, {2.0f, 10}, {2.7f, 13},
                                        {3.0f, 15}, {4.0f, 20}, {3.2f, 16}, {3.5f, 17}};
  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(layer->obstacles().remove_bubble(static_cast<int8_t>(x), 9, pops[x].first), pops[x].second) << "x " << x;
    // The grid is flat, nine cells to a column with y from 1, so (0, 9) is index 9 and (1, 9) is
    // index 18.
    EXPECT_EQ(layer->board().bubble_grid()[9 * x + 9], nullptr);
    EXPECT_EQ(layer->obstacles().remove_bubble(static_cast<int8_t>(x), 9, pops[x].first), 0) << "a bubble pops once";
  }
  EXPECT_EQ(layer->score_goals().goal_left(), 0);
}

TEST_F(ObstacleHitTest, AFinishedDiceOrBlockIsHeldUntilItsAnimationTakesItAway) {
  StageBytes stage = quiet_stage();
  stage.cell(2, 5) = kind::white_dice + kind::red;
  stage.param(2, 5) = 1;
  stage.cell(5, 5) = stage.cell(6, 5) = stage.cell(5, 6) = stage.cell(6, 6) = kind::block2x2;
  stage.bytes[262] = kind::block2x2;
  // With the kind set in the byte before, the goal is two blocks; the dice is not part of it.
  stage.bytes[263] = 2;
  ASSERT_NE(build(stage), nullptr);
  GridObjSprite* block = at(5, 5);
  block->obj_param = block->aux_value = 1;  // its last ring

  // The dice shows its last face and is no goal, so it pays 5 x 1.7 = 8.5, cut to 8. The block
  // below is a goal and pays 50 x 1.7 = 85.
  EXPECT_EQ(layer->obstacles().obstacle_blast_hit(2, 5, 1.7f), 8);
  EXPECT_EQ(at(2, 5)->move_state, 2);
  EXPECT_EQ(layer->obstacles().obstacle_blast_hit(2, 5, 1.7f), 0) << "a held dice takes no second hit";
  EXPECT_EQ(layer->obstacles().obstacle_blast_hit(6, 6, 1.7f), 85) << "the block counts for the goal";
  EXPECT_EQ(layer->score_goals().goal_left(), 1);
  EXPECT_EQ(layer->obstacles().obstacle_blast_hit(5, 5, 1.7f), 0) << "one hit finishes the block, in whichever cell";
  // All four cells point to the same sprite, which is why a hit in (6, 6) also finishes (5, 5).
  EXPECT_EQ(at(5, 6), block);

  ASSERT_TRUE(settle_all());
  EXPECT_NE(kind_at(2, 5), kind::white_dice + kind::red);
  for (int x = 5; x <= 6; ++x)
    for (int y = 5; y <= 6; ++y) EXPECT_NE(kind_at(x, y), kind::block2x2) << x << ", " << y;
  expect_sound_board();
}

TEST_F(ObstacleHitTest, TheTwoMarbleBlastHitsEveryObstacleOnceAndNeverACharacter) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 1) = kind::ice;
  stage.cell(1, 1) = kind::white_dice;
  stage.param(1, 1) = 3;
  stage.cell(2, 1) = kind::can;
  stage.cell(3, 1) = kind::can_cracked;
  stage.cell(4, 1) = kind::first_character;
  stage.overlay(5, 1) = kind::spider;
  stage.overlay(6, 1) = kind::web;
  stage.cell(0, 8) = stage.cell(1, 8) = stage.cell(0, 9) = stage.cell(1, 9) = kind::block2x2;
  const uint8_t table[8] = {kind::can, 0, kind::can_cracked, 0, kind::first_character, 0, 0, 0};
  for (int i = 0; i < 8; ++i) stage.bytes[282 + i] = table[i];
  stage.bytes[262] = kind::web;
  stage.bytes[263] = 5;
  ASSERT_NE(build(stage), nullptr);
  ASSERT_EQ(kind_at(4, 1), kind::first_character);
  const int32_t before = layer->score_goals().score();

  layer->specials().bomb_9x9_proc();
  // Read before any frame runs, so nothing has fallen into the emptied cells yet.
  EXPECT_EQ(kind_at(0, 1), 0) << "the ice broke";
  EXPECT_EQ(at(1, 1)->obj_param, 2);
  EXPECT_EQ(kind_at(2, 1), kind::can_cracked);
  EXPECT_EQ(kind_at(3, 1), 0) << "the dented can burst";
  EXPECT_EQ(kind_at(4, 1), kind::first_character);
  // The spider leaves a web that the same blast does not tear, so the goal drops by one only, for
  // the web in (6, 1).
  EXPECT_EQ(at(5, 1)->overlay_kind, kind::web);
  EXPECT_EQ(at(6, 1)->overlay_kind, 0);
  EXPECT_EQ(at(0, 8)->obj_param, 4) << "one ring for each of the block's four cells";
  EXPECT_EQ(layer->score_goals().goal_left(), 4) << "the torn web counts";
  // At the multiplier of 4, ice and can pay 5 x 4 each and the goal's web 50 x 4. It is a lower
  // bound, as other pieces may score too.
  EXPECT_GE(layer->score_goals().score() - before, 20 + 20 + 200) << "ice, can, web";

  ASSERT_TRUE(settle_all());
  // The same values as before settling: the animations must not bring a second hit.
  EXPECT_EQ(at(1, 1)->obj_param, 2);
  EXPECT_TRUE(at(1, 1)->is_visible()) << "the dice shows its face again";
  EXPECT_EQ(at(0, 8)->obj_param, 4);
  expect_sound_board();
}

}  // namespace
