// Taps: what a touch selects, what a standing tap resolves into, what it
// scores and whether it spends a move.
#include "blast_fixture.h"
#include "board/turn.h"
#include "effects/score_goals.h"

namespace {

// Sends touches to built stages and checks the outcome at once, then lets the board settle and
// checks it again. A touch has two halves: the beginning picks a group and dims it, the ending
// decides whether the tap stands. Score, moves and goal count change within the tap itself, so
// they are read before settle(); what lies in the cells afterwards is read once everything has
// fallen. Stages start with 20 moves.
class TapTest : public BlastTest {};

TEST_F(TapTest, AGroupOfThreeScoresFifteenAndSpendsAMove) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 1) = stage.cell(1, 1) = stage.cell(2, 1) = 6;
  ASSERT_NE(build(stage), nullptr);
  // Kept only to compare addresses after the tap; the sprite may be gone by then and must not be
  // used.
  GridObjSprite* blasted = at(1, 1);
  open_sound_gate();
  tap(1, 1);
  EXPECT_EQ(layer->score_goals().score(), 15);
  EXPECT_EQ(layer->score_goals().moves_left(), 19);
  EXPECT_NE(at(1, 1), blasted);
  EXPECT_TRUE(played("snd/7.ogg"));
  ASSERT_TRUE(settle());
  for (int x = 0; x < 3; ++x) EXPECT_NE(kind_at(x, 1), 6) << "refilled from above with other colours";
  expect_sound_board();
}

TEST_F(TapTest, ATapStandsOnAnyMemberOfTheGroupAndNowhereElse) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 1) = stage.cell(1, 1) = stage.cell(2, 1) = 6;
  stage.cell(7, 8) = stage.cell(8, 8) = 6;
  ASSERT_NE(build(stage), nullptr);

  auto& events = engine::Director::instance().event_dispatcher();
  // Began and ended are sent separately so the dimming can be seen in between. Ending on (0, 1),
  // which belongs to another group, restores the opacity and costs no move.
  events.dispatch_touch_began(centre(7, 8));
  frames(3);
  EXPECT_LT(at(8, 8)->opacity(), 255) << "the group under the finger dims";
  events.dispatch_touch_ended(centre(0, 1));  // a jewel of another group
  EXPECT_EQ(at(7, 8)->opacity(), 255);
  EXPECT_EQ(at(8, 8)->opacity(), 255);
  EXPECT_EQ(layer->score_goals().moves_left(), 20);

  touch(0, 1, 2, 1);  // ends on another member
  EXPECT_EQ(layer->score_goals().score(), 15);
  EXPECT_EQ(layer->score_goals().moves_left(), 19);
}

TEST_F(TapTest, ALoneJewelWobblesAndSpendsNothing) {
  StageBytes stage = quiet_stage();
  stage.cell(7, 8) = stage.cell(8, 8) = 6;  // there is something to play
  ASSERT_NE(build(stage), nullptr);
  open_sound_gate();
  tap(4, 5);
  EXPECT_TRUE(played("snd/8.ogg"));
  frames(2);
  // Caught in mid-wobble; twelve frames later the jewel must be upright again, so the animation
  // leaves no tilt behind.
  EXPECT_NE(at(4, 5)->rotation(), 0);
  frames(12);
  EXPECT_EQ(at(4, 5)->rotation(), 0);
  EXPECT_EQ(layer->score_goals().moves_left(), 20);
  EXPECT_EQ(layer->score_goals().score(), 0);
}

TEST_F(TapTest, EveryTouchIsRefusedWithoutMovesLeft) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 1) = stage.cell(1, 1) = 6;
  stage.cell(5, 5) = 43;
  stage.cell(7, 7) = 41;
  stage.cell(8, 7) = 44;
  ASSERT_NE(build(stage), nullptr);
  // The four taps below cover a group, a bomb, a missile and a lone jewel. Unchanged sprite
  // pointers show that neither the pair nor the bomb was consumed or replaced.
  layer->score_goals().set_moves_left(0);
  GridObjSprite* jewel = at(0, 1);
  GridObjSprite* bomb = at(5, 5);
  for (auto [x, y] : {std::pair{0, 1}, {5, 5}, {7, 7}, {4, 4}}) tap(x, y);
  frames(5);
  EXPECT_EQ(at(0, 1), jewel);
  EXPECT_EQ(at(5, 5), bomb);
  EXPECT_EQ(jewel->opacity(), 255);
  EXPECT_EQ(layer->score_goals().score(), 0);
}

TEST_F(TapTest, ASingleSpecialScoresItsKindAndSpendsAMove) {
  struct Case {
    uint8_t code;
    uint8_t goal;
    int points;
  };
  // The bomb's blast is instant: its eight neighbours go in the tap, 8 points each.
  const Case cases[] = {{43, 63, 264}, {43, 43, 314}, {41, 63, 100}, {41, 41, 150}, {46, 63, 300}, {46, 44, 350}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " goal " << int(c.goal));
    StageBytes stage = quiet_stage();
    stage.cell(4, 5) = c.code;
    stage.bytes[262] = c.goal;
    // Goal 63 asks for five, which this tap does not touch, so play goes on. Any other goal asks
    // for one, and the tapped special meets it.
    stage.bytes[263] = c.goal == 63 ? 5 : 1;
    ASSERT_NE(build(stage), nullptr);
    tap(4, 5);
    EXPECT_EQ(layer->score_goals().score(), c.points);
    EXPECT_EQ(layer->score_goals().moves_left(), 19);
    EXPECT_EQ(layer->turn().game_state(), c.goal == 63 ? 0 : 1) << "the last goal special wins the stage in the tap";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(kind::is_special(kind_at(4, 5)));
    // After a win the stage is no longer in play, so the full board check is kept for the cases
    // that go on.
    if (c.goal == 63) expect_sound_board();
    layer->remove_from_parent();
  }
}

TEST_F(TapTest, TouchingSpecialsTakeTheirStrongestPartner) {
  struct Case {
    std::vector<uint8_t> row;  // codes from (3, 5) to the right
    int tapped;                // column
    int points;
  };
  // Points are those of the combination plus 5 for each special in the row: 10 for two, 15 for
  // three. In 41, 43, 45 the tapped 41 touches only the 43, yet scores 700 and not the 500 of a
  // missile with a bomb, so the partner is sought through the whole connected group.
  const Case cases[] = {
      {{41, 44}, 3, 700 + 10}, {{41, 44}, 4, 700 + 10},     {{43, 43}, 3, 600 + 10},     {{41, 41}, 4, 400 + 10},
      {{43, 41}, 3, 500 + 10}, {{41, 43, 45}, 3, 700 + 15}, {{44, 43, 41}, 3, 800 + 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tapped column " << c.tapped << ", " << c.row.size() << " specials");
    StageBytes stage = quiet_stage();
    for (size_t i = 0; i < c.row.size(); ++i) stage.cell(3 + static_cast<int>(i), 5) = c.row[i];
    ASSERT_NE(build(stage), nullptr);
    tap(c.tapped, 5);
    EXPECT_EQ(layer->score_goals().score(), c.points);
    EXPECT_EQ(layer->score_goals().moves_left(), 19);
    ASSERT_TRUE(settle());
    expect_sound_board();
    layer->remove_from_parent();
  }
}

TEST_F(TapTest, APreviewedGroupMergesIntoItsSpecial) {
  struct Case {
    int size;
    int8_t made;  // 0: a missile of the previewed direction
  };
  for (const Case c : {Case{5, 0}, Case{7, kind::bomb}, Case{9, 49}}) {
    SCOPED_TRACE(c.size);
    StageBytes stage = quiet_stage();
    for (int x = 0; x < c.size; ++x) stage.cell(x, 1) = 6;
    stage.bytes[262] = 6;  // orange is the goal: 50 a member
    stage.bytes[263] = 30;
    ASSERT_NE(build(stage), nullptr);
    // Read before the tap, because the merge replaces the jewel that holds it. For five jewels the
    // result must match: direction 1 makes code 41, direction 2 makes 42.
    const int8_t direction = at(2, 1)->sub_kind;
    tap(2, 1);
    EXPECT_EQ(layer->score_goals().score(), 50 * c.size);
    EXPECT_EQ(layer->score_goals().moves_left(), 19);
    // A goal of 30 is more than the largest group can meet: nine jewels leave 21, so the stage is
    // not won and the board can settle in play.
    EXPECT_EQ(layer->score_goals().goal_left(), 30 - c.size);
    ASSERT_TRUE(settle());
    EXPECT_EQ(kind_at(2, 1), c.made ? c.made : 40 + direction);
    for (int x = 0; x < c.size; ++x) {
      // The special forms in the tapped cell, checked just above; the other members are gone and
      // their cells refilled.
      if (x != 2) {
        EXPECT_NE(kind_at(x, 1), 6) << x;
      }
    }
    expect_sound_board();
    layer->remove_from_parent();
  }
}

}  // namespace
