// Specials reached by a blast count for a goal of their kind and score the
// goal's 50 on top of their value.
#include "effects/score_goals.h"
#include "specials_fixture.h"

namespace {

class SpecialGoalTest : public SpecialsTest {};

TEST_F(SpecialGoalTest, ASpecialReachedByABlastCountsForItsGoal) {
  struct Case {
    uint8_t goal;
    int8_t reached;  // diagonal to the tapped bomb: in its blast, not in its group
    int counted;     // the tapped bomb counts too when bombs are the goal
    int points;      // the tap, seven jewels at 8, the special at int(base * 1.7 + int(50 * 1.7))
  };
  const Case cases[] = {
      {41, 41, 1, 200 + 56 + 255},         {41, 42, 1, 200 + 56 + 255},
      {43, 43, 2, 250 + 56 + 425 + 5 * 8},  // the second bomb goes off too: five more jewels
      {44, 46, 1, 200 + 56 + 595},         {63, 46, 0, 200 + 56 + 510},  // not the goal: int(300 * 1.7) without the 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "goal " << int(c.goal) << ", special " << int(c.reached));
    StageBytes stage = quiet_stage();
    stage.bytes[262] = c.goal;
    stage.bytes[263] = 5;
    ASSERT_NE(build(stage), nullptr);
    put(4, 5, kind::bomb);
    put(5, 6, c.reached);
    tap(4, 5);
    EXPECT_EQ(layer->score_goals().goal_left(), 5 - c.counted);
    EXPECT_EQ(layer->score_goals().score(), c.points);
    ASSERT_TRUE(settle_all());
    expect_sound_board();
    layer->remove_from_parent();
  }
}

}  // namespace
