// The HUD's number rules: which digit pictures each counter shows, and where.
#include <gtest/gtest.h>

#include "effects/score_goals.h"
#include "hud/digits.h"
#include "hud/hud.h"
#include "hud_fixture.h"

namespace {

// The tests put a count into a global or into score_goals(), call the matching view_ method of the
// HUD, then read the digit slots back and compare each sprite's frame name and position. An empty
// slot is a null pointer, so each expected row also says which slots must stay empty. Mode and
// stage progress go into the globals before build(), and counts go in before the view_ call whose
// drawing is read. The two plain TESTs need no layer: they check the digit splitting and spacing
// helpers directly.
struct Digit {
  const char* frame;  // null: the slot is empty
  float x;
};

// `want` needs at least `count` entries, because it is indexed without a check. An entry with a
// null frame has its x ignored. All drawn slots share one y.
void expect_digits(engine::Sprite* const* slots, int count, const std::vector<Digit>& want, float y,
                   const std::string& what) {
  for (int k = 0; k < count; ++k) {
    SCOPED_TRACE(what + ", slot " + std::to_string(k));
    if (!want[k].frame) {
      EXPECT_EQ(slots[k], nullptr);
      continue;
    }
    // The assertion guards the dereferences below. It leaves only this helper, so the calling test
    // goes on with its next check.
    ASSERT_NE(slots[k], nullptr);
    EXPECT_EQ(HudTest::frame_of(slots[k]), want[k].frame);
    EXPECT_FLOAT_EQ(slots[k]->position_x(), want[k].x);
    EXPECT_FLOAT_EQ(slots[k]->position_y(), y);
  }
}

TEST(DigitRow, CentresTheRowAndDropsNothingButLeadingDigits) {
  EXPECT_EQ(decimal_digits(0), std::vector<int>{0});
  // A negative number gives the same single 0 as zero itself, so a row built from it still has one
  // digit to show.
  EXPECT_EQ(decimal_digits(-12), std::vector<int>{0});
  EXPECT_EQ(decimal_digits(1050), (std::vector<int>{1, 0, 5, 0}));
  EXPECT_EQ(digit_frame_name("num_goal%d.webp", 7), "num_goal7.webp");
  // Four digits centred on 100, 20 apart: 70, 90, 110, 130.
  EXPECT_FLOAT_EQ(digit_row_x(100, 20, 4, 0), 70);
  EXPECT_FLOAT_EQ(digit_row_x(100, 20, 4, 3), 130);
  // A lone digit has no neighbours to balance and sits on the centre itself.
  EXPECT_FLOAT_EQ(digit_row_x(100, 20, 1, 0), 100);
}

using HudCounters = HudTest;

TEST_F(HudCounters, BoosterCountsShowTwoDigitsOrThePlusSignAndNothingUnderAPadlock) {
  // The red missile opens with stage 20; the magic wand (stage 31) stays locked.
  for (int s = 0; s < 20; ++s) ex_cProb[s] = 3;
  ex_cProb[20] = kProbCurrent;
  ASSERT_NE(build(), nullptr);
  // With 2 in stock there is something to draw, so the empty slots below come from the lock and
  // not from a zero count.
  ex_nItem[4] = 2;
  layer->hud().view_item_cnt(4);
  EXPECT_EQ(layer->hud().item_count_digits()[4][0], nullptr) << "a locked booster shows its padlock, not a stock of 02";
  EXPECT_EQ(layer->hud().item_count_digits()[4][1], nullptr);
  struct Case {
    int16_t count;
    const char* tens;
    const char* ones;
  };
  // One digit is padded with a leading 0, 150 is capped at 99, and zero or less puts the plus sign
  // in the first slot and leaves the second empty.
  const Case cases[] = {
      {7, "num_item0.webp", "num_item7.webp"},  {12, "num_item1.webp", "num_item2.webp"},
      {99, "num_item9.webp", "num_item9.webp"}, {150, "num_item9.webp", "num_item9.webp"},
      {0, "num_item_plus.webp", nullptr},       {-3, "num_item_plus.webp", nullptr},
  };
  for (const Case& c : cases) {
    ex_nItem[2] = c.count;
    layer->hud().view_item_cnt(2);
    // The plus sign stands midway between the two digit columns: (76 + 98) / 2 = 87.
    const bool plus = c.ones == nullptr;
    const std::vector<Digit> want = {{c.tens, plus ? 87.0f : 76.0f}, {c.ones, 98}};
    expect_digits(layer->hud().item_count_digits()[2], 2, want, 20, "count " + std::to_string(c.count));
    // The digits belong to the button, and the old ones are gone.
    EXPECT_EQ(layer->hud().item_count_digits()[2][0]->parent(), layer->hud().item_buttons()[2]);
    // The cases redraw on the same button, so a sprite left over from an earlier count would raise
    // this number. rfind at position 0 is a prefix test, and a child that is no sprite gives an
    // empty name and adds nothing.
    int shown = 0;
    for (engine::Node* child : layer->hud().item_buttons()[2]->children())
      shown += frame_of(dynamic_cast<engine::Sprite*>(child)).rfind("num_item", 0) == 0;
    EXPECT_EQ(shown, plus ? 1 : 2);
  }
}

TEST_F(HudCounters, MovesAndGoalDrawOneTwoOrThreeDigitsAtTheirColumns) {
  ASSERT_NE(build(), nullptr);
  const float r = 720, top = 1280;
  struct Case {
    int value;
    std::vector<Digit> moves;  // hundreds, tens, ones
    std::vector<Digit> goal;
  };
  // The moves row is centred on r - 156 with a pitch of 32, so its columns shift with the digit
  // count: 42 stands at r - 172 and r - 140. The goal row has fixed columns 17 apart, with the
  // ones always at 184. Only leading zeros are left out, as the middle 0 of 105 shows.
  const Case cases[] = {
      {0,
       {{nullptr, 0}, {nullptr, 0}, {"num_move0.webp", r - 156}},
       {{nullptr, 0}, {nullptr, 0}, {"num_goal0.webp", 184}}},
      {7,
       {{nullptr, 0}, {nullptr, 0}, {"num_move7.webp", r - 156}},
       {{nullptr, 0}, {nullptr, 0}, {"num_goal7.webp", 184}}},
      {42,
       {{nullptr, 0}, {"num_move4.webp", r - 172}, {"num_move2.webp", r - 140}},
       {{nullptr, 0}, {"num_goal4.webp", 167}, {"num_goal2.webp", 184}}},
      {105,
       {{"num_move1.webp", r - 188}, {"num_move0.webp", r - 156}, {"num_move5.webp", r - 124}},
       {{"num_goal1.webp", 150}, {"num_goal0.webp", 167}, {"num_goal5.webp", 184}}},
      {127,
       {{"num_move1.webp", r - 188}, {"num_move2.webp", r - 156}, {"num_move7.webp", r - 124}},
       {{"num_goal1.webp", 150}, {"num_goal2.webp", 167}, {"num_goal7.webp", 184}}},
  };
  for (const Case& c : cases) {
    // Both counts are set as int8_t, which makes 127 the largest value a case can use.
    layer->score_goals().set_moves_left(static_cast<int8_t>(c.value));
    layer->score_goals().set_goal_left(static_cast<int8_t>(c.value));
    layer->hud().view_move_cnt();
    layer->hud().view_goal_cnt();
    expect_digits(layer->hud().move_digits(), 3, c.moves, top - 224.5f, "moves " + std::to_string(c.value));
    expect_digits(layer->hud().goal_digits(), 3, c.goal, top - 282, "goal " + std::to_string(c.value));
  }
  // A negative count is corrected before it is drawn.
  layer->score_goals().set_moves_left(-4);
  layer->score_goals().set_goal_left(-1);
  layer->hud().view_move_cnt();
  layer->hud().view_goal_cnt();
  // The stored counts read 0 after the draw as well, so state and picture agree.
  EXPECT_EQ(layer->score_goals().moves_left(), 0);
  EXPECT_EQ(layer->score_goals().goal_left(), 0);
  EXPECT_EQ(frame_of(layer->hud().move_digits()[2]), "num_move0.webp");
  EXPECT_EQ(frame_of(layer->hud().goal_digits()[2]), "num_goal0.webp");
}

TEST_F(HudCounters, OnlyThreeMovesLeftPulses) {
  ASSERT_NE(build(), nullptr);
  // 13 also ends in the figure 3, which shows that the whole count decides and not the ones digit.
  // 4 follows 3, so a pulse still running in the slot after the redraw would be noticed.
  for (int moves : {2, 3, 4, 13}) {
    layer->score_goals().set_moves_left(static_cast<int8_t>(moves));
    layer->hud().view_move_cnt();
    EXPECT_EQ(layer->hud().move_digits()[2]->number_of_running_actions(), moves == 3 ? 1u : 0u) << moves;
  }
  layer->score_goals().set_moves_left(3);
  layer->hud().view_move_cnt();
  // The sprite is fetched after the redraw, and no view_ call follows while the pointer is in use.
  engine::Sprite* three = layer->hud().move_digits()[2];
  float largest = 1;
  // The scale is sampled after every frame to catch the peak, and the 150 frames must be enough
  // for the whole pulse to end.
  for (int frame = 0; frame < 150; ++frame) {
    engine::Director::instance().step_frame();
    largest = std::max(largest, three->scale());
  }
  EXPECT_FLOAT_EQ(largest, 1.5f);
  EXPECT_FLOAT_EQ(three->scale(), 1.0f) << "the pulse ends at the normal size";
  EXPECT_EQ(three->number_of_running_actions(), 0u);
}

TEST_F(HudCounters, CountersOfOtherModesStayUndrawn) {
  ex_cPlaytype = play_type::challenge;
  ASSERT_NE(build(), nullptr);
  // A count of 9 would be drawable, so the empty slots below are due to the mode alone.
  layer->score_goals().set_moves_left(9);
  layer->hud().view_move_cnt();
  layer->hud().view_goal_cnt();
  for (auto* digit : layer->hud().move_digits()) EXPECT_EQ(digit, nullptr);
  for (auto* digit : layer->hud().goal_digits()) EXPECT_EQ(digit, nullptr);
}

TEST_F(HudCounters, ChallengeScoresAreCentredRowsAndTheBestIsNeverBelow5000) {
  ex_cPlaytype = play_type::challenge;
  ASSERT_NE(build(), nullptr);
  const float cx = 360, top = 1280;
  // Grouped as English writes numbers: a comma takes half a pitch after the
  // digit it follows, and the whole row is centred.
  struct Case {
    int32_t best;
    const char* shown;
    std::vector<float> offsets;  // of each digit from the first, in pitches
  };
  // 0 is raised to 5000, while 5001 is already above that floor and is shown as it is. 123456789
  // has nine digits for eight slots and is shown as eight nines.
  const std::vector<Case> cases = {{0, "5000", {0, 1.5f, 2.5f, 3.5f}},
                                   {5000, "5000", {0, 1.5f, 2.5f, 3.5f}},
                                   {5001, "5001", {0, 1.5f, 2.5f, 3.5f}},
                                   {123456789, "99999999", {0, 1, 2.5f, 3.5f, 4.5f, 6, 7, 8}}};
  for (const Case& c : cases) {
    ex_nArcdScore = c.best;
    layer->hud().view_arcd_best_score();
    const int n = static_cast<int>(std::string(c.shown).size());
    // All eight slots are visited, so those past the last digit are checked to be empty.
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("best " + std::to_string(c.best) + ", digit " + std::to_string(k));
      if (k >= n) {
        EXPECT_EQ(layer->hud().arcd_best_digits()[k], nullptr);
        continue;
      }
      ASSERT_NE(layer->hud().arcd_best_digits()[k], nullptr);
      EXPECT_EQ(frame_of(layer->hud().arcd_best_digits()[k]), std::string("num_goal") + c.shown[k] + ".webp");
      // Centred on cx + 110, grouped, each figure as wide as it needs (a 1 narrower).
      const DigitRow row = digit_row(std::stoll(c.shown), 19);
      // row.x[k] counts from the row's left end, so taking off half the span centres the row on
      // 470: a span of 76 would start it at 432. The spacing comes from digit_row itself, so this
      // checks the centre and the pitch of 19, not the spacing rule.
      EXPECT_FLOAT_EQ(layer->hud().arcd_best_digits()[k]->position_x(), cx + 110 - row.span / 2 + row.x[k]);
      EXPECT_FLOAT_EQ(layer->hud().arcd_best_digits()[k]->position_y(), top - 300);
    }
  }
  // The current score uses the num_move pictures, a pitch of 32 and a centre at cx + 80.
  layer->score_goals().set_score(1234);
  layer->hud().view_arcd_cur_score();
  const char* shown = "1234";
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(frame_of(layer->hud().arcd_cur_digits()[k]), std::string("num_move") + shown[k] + ".webp");
    const DigitRow row = digit_row(1234, 32);
    EXPECT_FLOAT_EQ(layer->hud().arcd_cur_digits()[k]->position_x(), cx + 80 - row.span / 2 + row.x[k]);
    EXPECT_FLOAT_EQ(layer->hud().arcd_cur_digits()[k]->position_y(), top - 213);
  }
  EXPECT_EQ(layer->hud().arcd_cur_digits()[4], nullptr);
  // The comma hangs on the digit it follows.
  ASSERT_NE(layer->hud().arcd_cur_digits()[0], nullptr);
  // 1234 is written 1,234, so the first digit has exactly one child, the comma.
  const auto& marks = layer->hud().arcd_cur_digits()[0]->children();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(frame_of(dynamic_cast<engine::Sprite*>(marks[0])), "num_movecomma.webp");
}

// Rows of figures are spaced as a font's proportional figures are: a 1 takes
// less room, so "1001" does not read as "1 0 0 1"; equal figures keep the pitch.
TEST(DigitRows, NeighboursAreAsFarApartAsTheirWidthsNeed) {
  struct Case {
    std::vector<int> digits;
    DigitAlign align;
    std::vector<float> xs;
  };
  // Neighbouring centres are half of each figure's advance apart, times the pitch of 10. Advances
  // of 0.6 and 1 would give 10 * 1.6 / 2 = 8.
  const float one_zero = 10 * (digit_advance(1) + digit_advance(0)) / 2;
  ASSERT_LT(one_zero, 9.0f) << "a 1 beside a 0 stands closer than the pitch";
  // The anchor 100 is the first digit's centre, the middle of the row or the last digit's centre,
  // depending on the alignment. 1001 reads the same both ways, so its centred positions mirror
  // each other around 100. An empty list gives an empty row.
  const Case cases[] = {
      {{8, 8, 8}, DigitAlign::first, {100, 110, 120}},
      {{8, 8, 8}, DigitAlign::centre, {90, 100, 110}},
      {{8, 8, 8}, DigitAlign::last, {80, 90, 100}},
      {{1, 0, 0, 1}, DigitAlign::first, {100, 100 + one_zero, 110 + one_zero, 110 + 2 * one_zero}},
      {{1, 0, 0, 1}, DigitAlign::centre, {95 - one_zero, 95, 105, 105 + one_zero}},
      {{7}, DigitAlign::centre, {100}},
      {{}, DigitAlign::centre, {}},
  };
  for (const Case& c : cases) {
    const std::vector<float> xs = digit_row_xs(c.digits, 10, 100, c.align);
    // The sizes must match before the loop, which indexes both vectors with the same k.
    ASSERT_EQ(xs.size(), c.xs.size());
    for (size_t k = 0; k < xs.size(); ++k) EXPECT_FLOAT_EQ(xs[k], c.xs[k]) << "digit " << k;
  }
}

}  // namespace
