// The driver's per-frame cycle: when it looks at the board, how long it waits
// between choosing and tapping, what the switch and the marker do.
#include "autoplay_fixture.h"
#include "effects/score_goals.h"
#include "engine/skeleton.h"
#include "hud/hud.h"
#include "screens/game_popups.h"

namespace {

class DriverTest : public AutoplayTest {
 protected:
  // Frames until `done` holds, at most `limit`; -1 when it never does.
  template <typename Done>
  int frames_until(Done done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return -1;
  }
  int markers() const {
    int n = 0;
    for (engine::Node* child : layer->children())
      if (dynamic_cast<engine::SkeletonAnimation*>(child) && child->local_z_order() == 1990) ++n;
    return n;
  }
};

TEST_F(DriverTest, ATurnWaitsASecondChoosesAfterAFifthAndTapsAfterThreeTenths) {
  ASSERT_NE(build(board(kind::orange, {{0, 1}, {1, 1}, {2, 1}})), nullptr);
  layer->auto_player().auto_on_proc();
  const int markers_before = markers();
  // Phase 0 ends once more than 1 s has gathered: frame 61 at 1/60 s.
  EXPECT_EQ(frames_until([&] { return layer->auto_player().ai_phase() == 1; }), 61);
  EXPECT_EQ(frames_until([&] { return layer->auto_player().ai_phase() == 2; }), 13);
  EXPECT_FALSE(layer->popups().touch_listener()->is_enabled()) << "the player cannot interfere with a chosen tap";
  EXPECT_EQ(markers(), markers_before + 1);
  EXPECT_EQ(layer->board().touch_y(), 1);
  EXPECT_EQ(layer->board().turns(), 0);
  EXPECT_EQ(frames_until([&] { return layer->auto_player().ai_phase() == 0; }), 18);
  EXPECT_EQ(layer->board().turns(), 1);
  EXPECT_EQ(layer->score_goals().moves_left(), 19);
  EXPECT_TRUE(layer->popups().touch_listener()->is_enabled());
  ASSERT_TRUE(settle());
  expect_sound_board();
}

TEST_F(DriverTest, AMovingBoardIsLookedAtAgainEveryHalfSecondAfterTheFirst) {
  ASSERT_NE(build(board(kind::orange, {{0, 1}, {1, 1}})), nullptr);
  layer->auto_player().auto_on_proc();
  GridObjSprite* held = at(5, 5);
  held->move_state = 1;  // as if it were still falling
  EXPECT_EQ(frames_until([&] { return layer->auto_player().ai_timer() == 0.5f; }), 61);
  EXPECT_EQ(frames_until([&] { return layer->auto_player().ai_timer() == 0.5f; }), 31);
  EXPECT_EQ(layer->auto_player().ai_phase(), 0);
  held->move_state = 0;
  EXPECT_EQ(frames_until([&] { return layer->auto_player().ai_phase() == 1; }), 31);
}

TEST_F(DriverTest, NothingRunsWithoutGroupsOrWhileAPopupIsOpen) {
  ASSERT_NE(build(board(kind::orange)), nullptr);
  layer->auto_player().auto_on_proc();
  // Until the shuffle (after 0.6 s of quiet) gives the board a group.
  frames(30);
  EXPECT_EQ(layer->auto_player().ai_phase(), 0);
  EXPECT_FLOAT_EQ(layer->auto_player().ai_timer(), 0) << "an empty group list stops the clock too";
  EXPECT_EQ(layer->board().turns(), 0);

  layer->remove_from_parent();
  ASSERT_NE(build(board(kind::orange, {{0, 1}, {1, 1}})), nullptr);
  layer->auto_player().auto_on_proc();
  ex_cPopup = popup_id::pause;
  frames(300);
  EXPECT_EQ(layer->auto_player().ai_phase(), 0);
  EXPECT_EQ(layer->board().turns(), 0);
  ex_cPopup = popup_id::none;
  EXPECT_EQ(frames_until([&] { return layer->board().turns() == 1; }), 61 + 13 + 18);
}

TEST_F(DriverTest, ALoneSpecialWithoutAGroupIsTapped) {
  // No group anywhere, so the board is not shuffled while the special stands:
  // only tapping it keeps the stage going.
  ASSERT_NE(build(board(kind::orange)), nullptr);
  put_special(4, 5, kind::bomb);
  ASSERT_TRUE(layer->board().group_list().empty());
  ASSERT_NE(layer->board().special_key(), kNoKey);
  layer->auto_player().auto_on_proc();
  EXPECT_GT(frames_until([&] { return layer->board().turns() == 1; }), 0) << "the automatic player stood still";
  EXPECT_EQ(layer->score_goals().moves_left(), 19);
}

TEST_F(DriverTest, SwitchingOffRestoresTheChoiceAndThePlayersFinger) {
  ASSERT_NE(build(board(kind::orange, {{0, 1}, {1, 1}, {2, 1}})), nullptr);
  layer->auto_player().auto_on_proc();
  EXPECT_TRUE(layer->hud().auto_on_btn()->is_visible());
  EXPECT_FALSE(layer->hud().auto_off_btn()->is_visible());
  tap(0, 1);
  EXPECT_EQ(layer->score_goals().moves_left(), 20) << "the player's taps are refused while it plays";
  frames_until([&] { return layer->auto_player().ai_phase() == 2; });
  frames(10);
  ASSERT_LT(at(0, 1)->opacity(), 255);
  layer->auto_player().auto_off_proc();
  EXPECT_EQ(layer->auto_player().auto_on(), 0);
  EXPECT_FALSE(layer->hud().auto_on_btn()->is_visible());
  EXPECT_TRUE(layer->hud().auto_off_btn()->is_visible());
  for (int x = 0; x < 3; ++x) EXPECT_EQ(at(x, 1)->opacity(), 255);
  EXPECT_TRUE(layer->popups().touch_listener()->is_enabled());
  tap(1, 1);
  EXPECT_EQ(layer->score_goals().moves_left(), 19) << "the player plays again";
}

}  // namespace
