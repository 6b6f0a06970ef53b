// Specials that touch fire together: each pair has its bonus and its shape.
#include "effects/score_goals.h"
#include "specials_fixture.h"

namespace {

// Two specials are put side by side at (3, 5) and (4, 5), and a tap on the first fires them as one
// combination. The first test compares the bonus and the stamped cells with a computed shape for
// each pair. The second stops a wide sweep at several moments to check the order in which cells
// are emptied.
class CombinationTest : public SpecialsTest {};

// The cells a combination fired from (3, 5), its partner merged in from (4, 5), reaches.
std::set<int> shape(const std::string& name) {
  std::set<int> cells;
  for (int x = 0; x <= 8; ++x) {
    for (int y = 1; y <= 9; ++y) {
      // Any name other than cross or wide gives the 7x7 square. The counts before the two erasures
      // are 17 for cross, 45 for wide and 49 for the square.
      const bool in = name == "cross"  ? (x == 3 || y == 5)
                      : name == "wide" ? (x >= 2 && x <= 4) || (y >= 4 && y <= 6)
                                       : (x <= 6 && y >= 2 && y <= 8);
      if (in) cells.insert(10 * x + y);
    }
  }
  // The two cells of the pair itself are not expected to be stamped.
  cells.erase(35);
  cells.erase(45);
  return cells;
}

TEST_F(CombinationTest, EachPairWithoutAMarbleHasItsBonusAndShape) {
  struct Case {
    int8_t tapped, partner;
    int bonus;
    const char* shape;
  };
  const Case cases[] = {{41, 41, 400, "cross"},
                        {42, 41, 400, "cross"},
                        {41, 43, 500, "wide"},
                        {43, 42, 500, "wide"},
                        {43, 43, 600, "seven"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.tapped) << " with " << int(c.partner));
    ASSERT_NE(build(quiet_stage()), nullptr);
    put(3, 5, c.tapped);
    put(4, 5, c.partner);
    tap(3, 5);
    EXPECT_EQ(layer->score_goals().score(), c.bonus + 10);
    // The serial must be read after the tap and before settling, while the combination's chain is
    // still the next one.
    const int32_t serial = layer->board().blast_serial() + 1;  // the combination starts its own chain
    ASSERT_TRUE(settle_all());
    EXPECT_EQ(stamped_at_all(), shape(c.shape));
    EXPECT_EQ(stamped(serial), shape(c.shape)) << "one chain";
    expect_sound_board();
    layer->remove_from_parent();
  }
}

TEST_F(CombinationTest, TheThreeWideSweepCrossesTheRowsThenTheColumns) {
  ASSERT_NE(build(quiet_stage()), nullptr);
  put(3, 5, kind::row_missile);
  put(4, 5, kind::bomb);
  tap(3, 5);
  ASSERT_TRUE(run_until([&] { return !layer->specials().wide_missile_list().empty(); }));
  // f refers to an element of the list, so it is read only while the flight is still in there.
  const Specials::WideMissileFlight& f = layer->specials().wide_missile_list().front();
  EXPECT_FLOAT_EQ(f.low->scale(), 2.2f);
  EXPECT_EQ(f.low->kind, kind::row_missile);
  EXPECT_EQ(layer->board().obj_grid()[3][4], nullptr) << "the bomb's 3x3 went first";
  ASSERT_TRUE(run_until([&] { return f.low->kind == kind::column_missile; }));
  // (0, 6) and (8, 6) are the ends of a swept row. (3, 9) lies in a swept column but outside rows
  // 4 to 6, so it must still be filled at the turn.
  for (int x : {0, 8}) EXPECT_EQ(layer->board().obj_grid()[x][6], nullptr) << "the rows are swept before the turn";
  EXPECT_NE(layer->board().obj_grid()[3][9], nullptr) << "the columns after it";
  EXPECT_FLOAT_EQ(f.low->rotation(), -90);
  // Nothing falls into the swept rows until the whole sweep is over.
  ASSERT_TRUE(
      run_until([&] { return layer->specials().wide_missile_list().empty() || layer->board().obj_grid()[0][6]; }));
  // The wait above also ends if (0, 6) is refilled. An empty list here shows that the refill did
  // not come first.
  EXPECT_TRUE(layer->specials().wide_missile_list().empty());
  ASSERT_TRUE(settle_all());
  expect_sound_board();
}

}  // namespace
