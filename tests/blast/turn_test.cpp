// The turn state machine: a won stage through the clear animation to the
// result, a lost stage, the end-of-stage bonus, the end of a challenge game.
#include "board/turn.h"

#include "blast_fixture.h"
#include "effects/score_goals.h"
#include "engine/skeleton.h"
#include "screens/game_popups.h"

namespace {

// Durations are counted in frames: the tests take 60 frames for one second, so the 1.5 s before
// the clear animation is expected as 90.
class TurnTest : public BlastTest {
 protected:
  // Frames until `done` holds; the number run, or -1 when it never did.
  template <typename Done>
  int frames_until(Done done, int limit = 1200) {
    // A frame is stepped before each check, so a condition that already holds returns 1, not 0.
    // The count starts at the call, so consecutive calls each measure their own stretch of time.
    for (int i = 1; i <= limit; ++i) {
      engine::Director::instance().step_frame();
      if (done()) return i;
    }
    return -1;
  }
  // The animation is recognised only by being a skeleton directly under the layer with z-order
  // 2001; one nested deeper or given another order would not be found.
  bool clear_animation_shown() const {
    for (engine::Node* child : layer->children())
      if (auto* s = dynamic_cast<engine::SkeletonAnimation*>(child); s && s->local_z_order() == 2001) return true;
    return false;
  }
};

TEST_F(TurnTest, AGoalReachedInATapRunsTheClearSequenceToTheResult) {
  StageBytes stage = quiet_stage();
  stage.bytes[261] = 1;  // the winning tap is the last move: no bonus comes between the clear and the result
  stage.cell(0, 1) = stage.cell(1, 1) = stage.cell(2, 1) = 6;
  stage.bytes[262] = 6;
  // Three of kind 6 is exactly what the tap at (1, 1) removes from the row, so the goal drops to 0
  // in that one move.
  stage.bytes[263] = 3;
  ASSERT_NE(build(stage), nullptr);
  tap(1, 1);
  EXPECT_EQ(layer->score_goals().goal_left(), 0);
  EXPECT_EQ(layer->turn().game_state(), 1);
  EXPECT_FALSE(layer->popups().touch_listener()->is_enabled()) << "no more taps once the goal is reached";
  EXPECT_EQ(layer->score_goals().score(), 150);

  // The clear sound is looked for after the wait below, so the gate has to be open before those
  // frames run.
  open_sound_gate();
  const int to_clear = frames_until([&] { return layer->turn().game_state() == turn::clear_animation; });
  EXPECT_NEAR(to_clear, 90, 2) << "1.5 s once the board is quiet";
  EXPECT_TRUE(played("snd/37.ogg"));
  EXPECT_TRUE(clear_animation_shown());
  // Measured from the frame that entered the clear animation, and the next wait from the frame
  // that ended this one, so an early or late step shows up in its own line.
  EXPECT_NEAR(frames_until([&] { return layer->turn().game_state() == turn::bonus_decision; }), 60, 2);
  EXPECT_NEAR(frames_until([&] { return layer->turn().game_state() == turn::result; }), 60, 2);
  // Half a second later the celebration plays for 1.5 s, then the result shows.
  EXPECT_NEAR(frames_until([&] { return ex_cPopup == popup_id::result; }), 30 + 90, 3);
}

TEST_F(TurnTest, TheLastMoveWithoutTheGoalLosesOnceTheBoardHasBeenQuietForASecond) {
  StageBytes stage = quiet_stage();
  stage.bytes[261] = 1;
  stage.cell(0, 1) = stage.cell(1, 1) = 6;
  ASSERT_NE(build(stage), nullptr);
  tap(0, 1);
  EXPECT_EQ(layer->score_goals().moves_left(), 0);
  // Something still moving holds the decision back however long it takes.
  frames(10);
  GridObjSprite* busy = at(6, 6);
  // Set by hand, with no real fall behind it, so the object counts as moving until the test resets
  // it. The 120 frames that follow are twice the second the decision needs.
  busy->move_state = 1;
  frames(120);
  EXPECT_EQ(layer->turn().game_state(), 0);
  busy->move_state = 0;
  // One frame is enough. The 130 frames already run cover the second, so the moving object only
  // held the decision back and did not start the wait again.
  frames(1);
  EXPECT_EQ(layer->turn().game_state(), 8);
  EXPECT_NEAR(frames_until([&] { return ex_cPopup == popup_id::move_purchase; }), 30, 2) << "the continue offer";
}

TEST_F(TurnTest, ALostStageIsDecidedOneSecondAfterTheLastMove) {
  StageBytes stage = quiet_stage();
  stage.bytes[261] = 1;
  stage.cell(0, 1) = stage.cell(1, 1) = 6;
  ASSERT_NE(build(stage), nullptr);
  tap(0, 1);
  // Sixty frames make the second, and one more is allowed for the frame that takes the decision.
  EXPECT_NEAR(frames_until([&] { return layer->turn().game_state() == turn::over; }), 61, 2);
}

TEST_F(TurnTest, AGoalReachedByTheCascadeOfTheLastMoveWins) {
  StageBytes stage = quiet_stage();
  stage.bytes[261] = 1;
  stage.bytes[282] = 7;
  stage.bytes[262] = 7;
  stage.bytes[263] = 1;
  // The character stands on the pair's left cell, so removing the pair lets it fall to row 1,
  // which is what meets the goal of one.
  stage.cell(3, 2) = 7;
  stage.cell(3, 1) = stage.cell(4, 1) = 6;
  ASSERT_NE(build(stage), nullptr);
  tap(3, 1);
  EXPECT_EQ(layer->score_goals().moves_left(), 0);
  // Moves are at 0 but the character has not landed yet. Deciding here would turn the win into a
  // loss.
  EXPECT_EQ(layer->turn().game_state(), 0);
  // Waits for any state other than play, so a wrong loss would end the wait too and be caught by
  // the next check.
  ASSERT_GT(frames_until([&] { return layer->turn().game_state() != turn::play; }), 0);
  EXPECT_EQ(layer->turn().game_state(), 1) << "the character reached the bottom: a win, not a loss";
  ASSERT_GT(frames_until([&] { return layer->turn().game_state() == turn::result; }), 0);
}

TEST_F(TurnTest, TheBonusPaysMovesThatCannotBecomeSpecials) {
  StageBytes stage = quiet_stage();
  stage.bytes[261] = 5;
  // White dice everywhere else: once the pair is gone no jewel is left to become a special.
  for (int x = 0; x < 9; ++x)
    for (int y = 1; y <= 9; ++y) stage.cell(x, y) = 21, stage.param(x, y) = 3;
  // Has to come after the loop, which also filled these two cells with dice.
  stage.cell(0, 1) = stage.cell(1, 1) = 6;
  stage.bytes[262] = 6;
  stage.bytes[263] = 2;
  ASSERT_NE(build(stage), nullptr);
  tap(0, 1);
  ASSERT_EQ(layer->turn().game_state(), 1);
  // Read after the tap, so the pair's own points are not part of the difference. Five moves less
  // the tap leave four, which pay 4 * 3000 = 12000.
  const int32_t before = layer->score_goals().score();
  ASSERT_GT(frames_until([&] { return layer->turn().game_state() == turn::moves_to_specials; }), 0);
  frames_until([&] { return layer->turn().game_state() == turn::fire_specials; });
  EXPECT_EQ(layer->score_goals().score(), before + 4 * 3000);
  ASSERT_GT(frames_until([&] { return layer->turn().game_state() == turn::last_effects; }), 0);
  // The wait stops in the very frame that enters the state, so the timer still holds its full 0.8
  // s.
  EXPECT_NEAR(layer->turn().state_timer(), 0.8f, 1e-6);
  ASSERT_GT(frames_until([&] { return ex_cPopup == popup_id::result; }), 0);
  EXPECT_EQ(layer->turn().game_state(), 7);
}

TEST_F(TurnTest, AChallengeMoveDrainsTheGaugeAndScoreRefillsIt) {
  struct Case {
    int32_t gauge;
    int32_t after;
    uint8_t state;
  };
  ex_cPlaytype = play_type::challenge;
  // A move costs 100. A gauge of 100 ends at 0 and the game goes to state 8, while 101 leaves 1
  // and play goes on.
  for (const Case c : {Case{100, 0, 8}, Case{101, 1, 0}, Case{1500, 1400, 0}}) {
    SCOPED_TRACE(c.gauge);
    ASSERT_NE(build(quiet_stage()), nullptr);
    ASSERT_EQ(layer->score_goals().target_score(), 1500);
    layer->score_goals().set_target_score(c.gauge);
    layer->score_goals().move_cnt_proc();
    EXPECT_EQ(layer->score_goals().target_score(), c.after);
    EXPECT_EQ(layer->turn().game_state(), c.state);
    EXPECT_EQ(layer->score_goals().moves_left(), 20) << "challenge moves are paid from the gauge";
    layer->remove_from_parent();
  }
  ASSERT_NE(build(quiet_stage()), nullptr);
  layer->score_goals().set_target_score(1000);
  layer->score_goals().score_proc(4, 5, 100);
  // 100 points give back 63. At that rate the next 1000 points would carry 1063 past 1500, so the
  // gauge stops at full.
  EXPECT_EQ(layer->score_goals().target_score(), 1063);
  layer->score_goals().score_proc(4, 5, 1000);
  EXPECT_EQ(layer->score_goals().target_score(), 1500) << "never above full";
}

TEST_F(TurnTest, AChallengeGameGoesOnWhenTheCascadeRefillsTheGauge) {
  ex_cPlaytype = play_type::challenge;
  for (const bool refilled : {true, false}) {
    SCOPED_TRACE(refilled);
    StageBytes stage = quiet_stage();
    stage.cell(0, 1) = stage.cell(1, 1) = 6;
    ASSERT_NE(build(stage), nullptr);
    // Below the price of a move even with those 6 added (96 against 100), so the tap is sure to
    // end in state 8.
    layer->score_goals().set_target_score(90);  // the tap's 10 points give back 6
    tap(0, 1);
    ASSERT_EQ(layer->turn().game_state(), 8);
    if (refilled) layer->score_goals().set_target_score(40);  // as the points of a cascade would
    // Both rounds come back to the play state after about a second, so the state cannot tell them
    // apart. The touch listener and the popup do.
    ASSERT_GT(frames_until([&] { return layer->turn().game_state() == turn::play; }), 55);
    EXPECT_EQ(layer->popups().touch_listener()->is_enabled(), refilled);
    EXPECT_EQ(ex_cPopup, refilled ? 0 : 14);
    // The popup id is a global and outlives the layer, so it is cleared before the next round.
    ex_cPopup = popup_id::none;
    layer->remove_from_parent();
  }
}

}  // namespace
