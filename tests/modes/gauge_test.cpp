// The challenge's time gauge and the end of a challenge; the versus win and
// the retry's wait for a new match.
#include "../blast/blast_fixture.h"
#include "board/hint_shuffle.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "hud/hud.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/popups/result_popup.h"
#include "state/host_queue.h"

namespace {

// Checks the two timed modes from the outside: points and moves are fed straight into score_goals,
// frames are run, and the turn state, HUD and popups are read back. Each fixture sets ex_cPlaytype
// before it builds the stage, so the layer comes up in that mode. An end is never shown at once:
// the state changes first, and the result follows about a second of frames later. Frame counts
// stand for time at 60 a second, so the tests stop just short of a limit and then step past it.
class ChallengeTest : public BlastTest {
 protected:
  void SetUp() override {
    BlastTest::SetUp();
    ex_cPlaytype = play_type::challenge;
    ASSERT_NE(build(quiet_stage()), nullptr);
  }
  // The blink is an action running on the fill sprite, while gauge_blink() is only a flag; the
  // tests read both so that they cannot drift apart.
  bool blinking() const { return layer->hud().gauge_fill()->number_of_running_actions() > 0; }
};

TEST_F(ChallengeTest, ScoresRefillTheGaugeByTheirShareUpToItsTop) {
  struct Case {
    int32_t gauge;
    int16_t points;
    int32_t after;
  };
  // A point is worth about 0.63 of gauge, cut to a whole number: 100 points give 63, 2 give 1 and
  // 1 gives nothing. 1450 + 63 would be 1513, so the top of 1500 holds it.
  for (const Case c : {Case{1000, 100, 1063}, Case{1000, 1, 1000}, Case{1000, 2, 1001}, Case{1450, 100, 1500},
                       Case{1500, 30000, 1500}}) {
    layer->score_goals().set_target_score(c.gauge);
    layer->score_goals().score_proc(-1, -1, c.points);
    EXPECT_EQ(layer->score_goals().target_score(), c.after) << c.gauge << " + " << c.points;
  }
}

TEST_F(ChallengeTest, TheGaugeBlinksFrom300AndStopsAtTheFirstMoveAboveIt) {
  layer->score_goals().set_target_score(500);
  // Each move costs 100 of gauge, and only here is the blink switched on or off; scoring leaves it
  // as it is.
  layer->score_goals().move_cnt_proc();  // 400
  EXPECT_EQ(layer->hud().gauge_blink(), 0);
  layer->score_goals().move_cnt_proc();  // 300
  EXPECT_EQ(layer->hud().gauge_blink(), 1);
  EXPECT_TRUE(blinking());
  layer->score_goals().score_proc(-1, -1, 300);  // 489: redrawn, still blinking until a move looks again
  EXPECT_EQ(layer->score_goals().target_score(), 489);
  EXPECT_EQ(layer->hud().gauge_blink(), 1);
  layer->score_goals().move_cnt_proc();  // 389
  EXPECT_EQ(layer->hud().gauge_blink(), 0);
  EXPECT_FALSE(blinking());
  // A blink stopped halfway would leave the fill faded, so stopping must also restore full
  // opacity.
  EXPECT_EQ(layer->hud().gauge_fill()->opacity(), 255);
}

TEST_F(ChallengeTest, TheLastMovesCascadeCanRescueTheGame) {
  // The rescued round comes first because the other one ends with the result on screen.
  for (const bool rescued : {true, false}) {
    SCOPED_TRACE(rescued);
    layer->turn().enter_play();
    layer->score_goals().set_target_score(60);
    layer->score_goals().move_cnt_proc();
    ASSERT_EQ(layer->turn().game_state(), 8);
    EXPECT_FALSE(layer->popups().touch_listener()->is_enabled());
    // The cascade of that move scores while the end waits for the board.
    layer->score_goals().score_proc(-1, -1, rescued ? 100 : 10);
    // 60 - 100 leaves -40. Adding 63 gives 23; adding 6.3 gives -33.7, cut toward zero to -33. The
    // sign once the wait is over decides the outcome.
    EXPECT_EQ(layer->score_goals().target_score(), rescued ? 23 : -33);
    frames(55);
    EXPECT_EQ(layer->turn().game_state(), 8) << "the end waits more than 1 s";
    frames(10);
    // The state returns to 0 either way, so only the popup and the touch listener tell a rescue
    // from a loss.
    EXPECT_EQ(layer->turn().game_state(), 0);
    EXPECT_EQ(layer->popups().result_popup()->is_visible(), !rescued);
    EXPECT_EQ(layer->popups().touch_listener()->is_enabled(), rescued);
  }
}

TEST_F(ChallengeTest, NoHintOrShuffleRunsUnderTheResult) {
  layer->score_goals().set_target_score(100);
  // The gauge lands on exactly 0, which already counts as lost.
  layer->score_goals().move_cnt_proc();
  frames(70);
  ASSERT_TRUE(layer->popups().result_popup()->is_visible());
  // State 0 is also the state of normal play, so the state alone cannot keep hints and shuffles
  // away here.
  ASSERT_EQ(layer->turn().game_state(), 0);
  // The quiet board has no group: a shuffle would start after a few seconds in play.
  frames(600);
  EXPECT_EQ(layer->hint_shuffle().shuffle_state(), 0);
  EXPECT_TRUE(layer->hint_shuffle().hint_list().empty());
}

class VersusTest : public BlastTest {
 protected:
  void SetUp() override {
    BlastTest::SetUp();
    ex_cPlaytype = play_type::versus;
    ASSERT_NE(build(quiet_stage()), nullptr);
  }
};

TEST_F(VersusTest, ReachingTheTargetShowsTheResultOnceTheBoardRestedOneSecond) {
  const int32_t gold = ex_nGold;
  layer->score_goals().score_proc(-1, -1, 2500);
  EXPECT_EQ(layer->turn().game_state(), 7);
  // The gold is paid when the target is reached, not when the result appears a second later.
  EXPECT_EQ(ex_nGold, gold + 2);
  frames(60);
  EXPECT_FALSE(layer->popups().result_popup()->is_visible());
  frames(2);
  EXPECT_TRUE(layer->popups().result_popup()->is_visible());
}

TEST_F(VersusTest, PlayTimeCountsOnlyWhileInPlay) {
  frames(60);
  const float played = layer->versus().versus_time();
  EXPECT_NEAR(played, 1.0f, 0.02f);
  layer->score_goals().score_proc(-1, -1, 2500);
  frames(30);
  // The score has ended play, so half a second of further frames must add nothing to the clock.
  EXPECT_FLOAT_EQ(layer->versus().versus_time(), played);
}

TEST_F(VersusTest, RetryWaitsForAMatchAndLeavesAfterTenSeconds) {
  layer->score_goals().score_proc(-1, -1, 2500);
  frames(62);
  ASSERT_TRUE(layer->popups().result_popup()->is_visible());
  layer->versus().versus_new_match();
  EXPECT_FALSE(layer->popups().result_popup()->is_visible());
  EXPECT_TRUE(layer->versus().versus_wait_label()->is_visible());
  EXPECT_TRUE(layer->versus().versus_wait_timer()->is_visible());
  frames(300);
  // 300 frames are 5 s, half of the 10 s wait.
  EXPECT_NEAR(layer->versus().versus_wait_timer()->percentage(), 50, 1);
  // A match: play goes on with the indicator gone.
  const HostMessage start = {115};
  queue_host_message(start);
  // One frame is enough for the queued message to be taken and the wait to end.
  frames(1);
  EXPECT_FALSE(layer->versus().versus_wait_label()->is_visible());
  EXPECT_TRUE(layer->popups().touch_listener()->is_enabled());
  EXPECT_EQ(layer->turn().game_state(), 0);

  // Without one the scene is left after 10 s.
  layer->score_goals().score_proc(-1, -1, 2500);
  frames(62);
  layer->versus().versus_new_match();
  GameLayer* waiting = layer;
  // One frame short of 10 s, the scene must still be there.
  frames(599);
  EXPECT_EQ(engine::Director::instance().running_scene(), scene_);
  frames(40);  // the scene goes a moment after it is left
  EXPECT_NE(engine::Director::instance().running_scene(), scene_);
  (void)waiting;
}

}  // namespace
