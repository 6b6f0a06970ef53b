// Points on screen, stars, the goal count and the score rules of the other modes.
#include <vector>

#include "blast_fixture.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "hud/hud.h"
#include "screens/game_popups.h"

namespace {

// Checks how points turn into floating digits, stars, goal progress and a versus win. Some tests
// call score_proc directly with a cell and an amount, which gives exact totals; others tap a
// prepared group so that the goal rules decide the points. The play mode is a global set before
// the stage is built.
class ScoreTest : public BlastTest {
 protected:
  // Finds the digits by their z order alone; the cast holds only while nothing but sprites sits at
  // 1994 in the layer.
  std::vector<engine::Sprite*> floating_digits() const {
    std::vector<engine::Sprite*> digits;
    for (engine::Node* child : layer->children())
      if (child->local_z_order() == 1994) digits.push_back(static_cast<engine::Sprite*>(child));
    return digits;
  }
};

TEST_F(ScoreTest, PointsFloatUpAsDigitsCentredOnTheCell) {
  ASSERT_NE(build(quiet_stage()), nullptr);
  layer->score_goals().score_proc(4, 5, 12345);
  EXPECT_EQ(layer->score_goals().score(), 12345);
  const auto digits = floating_digits();
  ASSERT_EQ(digits.size(), 5u);
  const char* names[] = {"num_score1.webp", "num_score2.webp", "num_score3.webp", "num_score4.webp", "num_score5.webp"};
  for (int i = 0; i < 5; ++i) {
    // Digits stand 23 px apart, so five of them run from -46 to +46 around the centre and the
    // third sits exactly on it.
    EXPECT_FLOAT_EQ(digits[i]->position_x(), centre(4, 5).x - 46 + 23 * i);
    EXPECT_EQ(digits[i]->sprite_frame(), engine::SpriteFrameCache::instance().get_sprite_frame_by_name(names[i]));
  }
  frames(12);
  EXPECT_TRUE(floating_digits().empty()) << "they rise 30 px in 0.2 s and go";

  layer->score_goals().score_proc(-1, 5, 7);
  layer->score_goals().score_proc(4, 10, 7);
  EXPECT_TRUE(floating_digits().empty()) << "nothing is shown off the board";
  // 12345 + 7 + 7: points given off the board still count, they are just not drawn.
  EXPECT_EQ(layer->score_goals().score(), 12359);
}

TEST_F(ScoreTest, StarsAreReachedAtTheirThresholds) {
  ASSERT_NE(build(quiet_stage()), nullptr);  // thresholds 2000, 3500, 5000
  struct Step {
    int16_t points;
    int stars;
  };
  // Points add up from step to step: 1999, 2000, 3499, 3500, 5500 and 5500 again. A star is earned
  // on reaching the threshold itself, and adding nothing changes nothing.
  for (const Step s : {Step{1999, 0}, Step{1, 1}, Step{1499, 1}, Step{1, 2}, Step{2000, 3}, Step{0, 3}}) {
    layer->score_goals().score_proc(4, 5, s.points);
    EXPECT_EQ(layer->score_goals().stars_earned(), s.stars) << layer->score_goals().score();
  }
  for (engine::Sprite* mark : layer->hud().gauge_stars()) {
    if (mark) {
      EXPECT_NE(mark->tag(), 204) << "no mark is still open";
    }
  }
}

TEST_F(ScoreTest, TheGoalCountStopsAtZeroAndLaterGoalObjectsScoreLess) {
  StageBytes stage = quiet_stage();
  for (int x = 0; x < 3; ++x) stage.cell(x, 1) = 6;
  stage.bytes[262] = 6;
  stage.bytes[263] = 2;
  ASSERT_NE(build(stage), nullptr);
  tap(0, 1);
  EXPECT_EQ(layer->score_goals().goal_left(), 0);
  // The goal needs two, so two of the three jewels score 50 each and the third, with the count
  // already at zero, scores the ordinary 5.
  EXPECT_EQ(layer->score_goals().score(), 50 + 50 + 5);
}

TEST_F(ScoreTest, InTheOtherModesGoalObjectsScoreMoreButAreNotCounted) {
  for (const int8_t mode : {int8_t{1}, int8_t{2}}) {
    SCOPED_TRACE(int(mode));
    ex_cPlaytype = mode;
    StageBytes stage = quiet_stage();
    for (int x = 0; x < 3; ++x) stage.cell(x, 1) = 6;
    stage.bytes[262] = 6;
    stage.bytes[263] = 10;
    ASSERT_NE(build(stage), nullptr);
    tap(0, 1);
    // Three goal jewels at 50 each. The count stays at 10, so the goal cannot end the game in
    // these modes.
    EXPECT_EQ(layer->score_goals().score(), 150);
    EXPECT_EQ(layer->score_goals().goal_left(), 10);
    EXPECT_EQ(layer->turn().game_state(), 0);
    layer->remove_from_parent();
  }
}

TEST_F(ScoreTest, AVersusGameIsWonAtTheTargetScore) {
  ex_cPlaytype = play_type::versus;
  ASSERT_NE(build(quiet_stage()), nullptr);
  // Gold is a global that outlives the layer, so the reward is measured as a difference. The
  // target is met exactly at 2499 + 1 = 2500.
  const int32_t gold = ex_nGold;
  layer->score_goals().score_proc(4, 5, 2499);
  EXPECT_EQ(layer->turn().game_state(), 0);
  layer->score_goals().score_proc(4, 5, 1);
  EXPECT_EQ(layer->turn().game_state(), 7);
  EXPECT_EQ(ex_nGold, gold + 2);
  EXPECT_FALSE(layer->popups().touch_listener()->is_enabled());
}

}  // namespace
