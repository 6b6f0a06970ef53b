// The end-of-stage bonus: the moves left become specials one every 0.3 s,
// then every special is fired zone by zone, then the result.
#include "board/turn.h"
#include "effects/score_goals.h"
#include "specials_fixture.h"

namespace {

// The tests bring a stage to its end and follow the turn's state from the conversion of unused
// moves, through the firing of specials, to the result. Two of them get there by playing: one tap
// clears the group that meets the goal, and run_until then waits for each state. The third enters
// the firing phase directly and calls the zone step by hand. Scores are compared as differences
// where earlier points would blur the sum.
class BonusTest : public SpecialsTest {};

TEST_F(BonusTest, EachMoveLeftBecomesASpecialEveryThreeTenthsOfASecond) {
  StageBytes stage = quiet_stage();
  stage.bytes[261] = 5;
  stage.cell(0, 1) = stage.cell(1, 1) = stage.cell(2, 1) = 6;
  stage.bytes[262] = 6;
  stage.bytes[263] = 3;
  ASSERT_NE(build(stage), nullptr);
  tap(1, 1);
  ASSERT_EQ(layer->turn().game_state(), 1);
  // Byte 261 was set to 5 and the tap used one move, so four are left to convert.
  ASSERT_EQ(layer->score_goals().moves_left(), 4);
  ASSERT_TRUE(run_until([&] { return layer->turn().game_state() == turn::moves_to_specials; }));
  std::vector<int> at_frame;
  int frame = 0;
  ASSERT_TRUE(run_until(
      [&] {
        ++frame;
        // At most one frame number is stored per call. Two specials appearing together would be
        // recorded one call apart and fail the spacing check below.
        if (count_specials() > static_cast<int>(at_frame.size())) at_frame.push_back(frame);
        return layer->turn().game_state() != turn::moves_to_specials;
      },
      600));
  ASSERT_EQ(at_frame.size(), 4u);
  // 0.3 s is 18 frames at 60 a second, with one frame of tolerance.
  for (size_t i = 1; i < at_frame.size(); ++i) EXPECT_NEAR(at_frame[i] - at_frame[i - 1], 18, 1);
  EXPECT_EQ(layer->score_goals().moves_left(), 0);
  EXPECT_EQ(layer->turn().game_state(), 5);
  for (int x = 0; x < 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (kind::is_special(kind_at(x, y))) {
        EXPECT_EQ(at(x, y)->aux_value, 1) << "made by the bonus";
      }
    }
  }
  // Read after the conversion, so the difference below holds only what the firing pays.
  const int32_t before = layer->score_goals().score();
  ASSERT_TRUE(run_until([&] { return layer->turn().game_state() == turn::result; }, 2400));
  EXPECT_EQ(count_specials(), 0);
  EXPECT_GE(layer->score_goals().score() - before, 4 * 500)
      << "bonus specials fire for 500 (missiles) or 1000 (bombs) at least";
  ASSERT_TRUE(run_until([&] { return ex_cPopup == popup_id::result; }));
  expect_sound_board();
}

// Moves that nothing can be made of are paid 3000 each, and those points
// reach the stars like any other.
TEST_F(BonusTest, PointsForUnusedMovesRaiseTheStars) {
  StageBytes stage;
  for (int x = 0; x < 9; ++x) {
    stage.bytes[90 + x] = 'X';  // nothing is refilled
    for (int y = 1; y <= 9; ++y) stage.cell(x, y) = 'Q';
  }
  stage.cell(0, 1) = stage.cell(1, 1) = stage.cell(2, 1) = 6;
  stage.bytes[262] = 6;
  stage.bytes[263] = 3;
  stage.target("010000");  // stars at 4000, 7000 and 10000
  ASSERT_NE(build(stage), nullptr);
  tap(1, 1);
  ASSERT_EQ(layer->score_goals().moves_left(), 19);
  // The wait accepts later states too, since the turn may already have moved past 5.
  ASSERT_TRUE(run_until([&] { return layer->turn().game_state() >= 5; }, 2400));
  // 150 for the three tapped jewels plus 57000 for the moves makes 57150, far above the 10000 of
  // the third star.
  EXPECT_EQ(layer->score_goals().score(), 3 * 50 + 19 * 3000);
  EXPECT_EQ(layer->score_goals().stars_earned(), 3);
}

TEST_F(BonusTest, SpecialsLeftFromPlayFireAtTheirLowerValue) {
  struct Case {
    int8_t kind;
    uint8_t aux;
    int points;
  };
  // The aux value 1 marks a special made by the bonus and selects the higher payment: a 43 pays
  // 1000 with it and 200 without.
  for (const Case c : {Case{43, 0, 200}, Case{43, 1, 1000}, Case{42, 0, 100}, Case{41, 1, 500}, Case{47, 1, 300}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " aux " << int(c.aux));
    ASSERT_NE(build(quiet_stage()), nullptr);
    put(1, 8, c.kind)->aux_value = c.aux;
    layer->turn().enter_fire_specials();  // the firing phase: no groups, no goal counting
    const int32_t before = layer->score_goals().score();
    ASSERT_TRUE(layer->specials().result_missile_bomb_exec(0, 9));
    // The bomb at (1, 8) reaches columns 0 to 2 and rows 7 to 9. Without its own cell that is 8
    // jewels at 8 points, so aux 1 gives 1000 + 64.
    EXPECT_EQ(layer->score_goals().score() - before, c.points + (c.kind == 43 ? 8 * 8 : 0))
        << "a bomb's blast is instant";
    EXPECT_FALSE(layer->specials().result_missile_bomb_exec(3, 9)) << "nothing to fire in the next zone";
    layer->remove_from_parent();
  }
}

}  // namespace
