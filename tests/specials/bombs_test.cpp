// Bombs: a bomb reached by a bomb fires at once and the overlap of the two
// blasts is hit once; two bombs together blast 7x7, cut off at the edges.
#include <algorithm>

#include "effects/score_goals.h"
#include "specials_fixture.h"

namespace {

class BombTest : public SpecialsTest {};

std::set<int> area(int x0, int x1, int y0, int y1) {
  std::set<int> cells;
  for (int x = std::max(x0, 0); x <= std::min(x1, 8); ++x)
    for (int y = std::max(y0, 1); y <= std::min(y1, 9); ++y) cells.insert(10 * x + y);
  return cells;
}

TEST_F(BombTest, ABombReachedByABombFiresItAndTheOverlapIsHitOnce) {
  StageBytes stage = quiet_stage();
  // Dice where the two blasts overlap: each face that goes is one hit.
  for (auto [x, y] : {std::pair{5, 5}, {4, 6}}) {
    stage.cell(x, y) = kind::white_dice;
    stage.param(x, y) = 5;
  }
  ASSERT_NE(build(stage), nullptr);
  put(4, 5, kind::bomb);
  put(5, 6, kind::bomb);  // diagonal: no group, so the tap fires the first one alone
  tap(4, 5);
  std::set<int> both = area(3, 5, 4, 6);
  for (int cell : area(4, 6, 5, 7)) both.insert(cell);
  both.erase(45);  // the first bomb's own cell was emptied before its blast
  EXPECT_EQ(stamped(layer->board().blast_serial()), both) << "the second bomb went off in the same step";
  EXPECT_EQ(at(5, 5)->obj_param, 4);
  EXPECT_EQ(at(4, 6)->obj_param, 4);
  // The tap; five jewels, then five more, at int(5 * 1.7); the second bomb at int(200 * 1.7); dice nothing yet.
  EXPECT_EQ(layer->score_goals().score(), 200 + 10 * 8 + 340);
  ASSERT_TRUE(settle_all());
  EXPECT_EQ(at(5, 5)->obj_param, 4) << "after the roll too";
  expect_sound_board();
}

TEST_F(BombTest, TwoBombsBlastSevenBySevenCutAtTheEdges) {
  struct Case {
    int x, y;  // the tapped bomb; its partner is to the right
  };
  for (const Case c : {Case{0, 1}, Case{4, 5}, Case{7, 9}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    ASSERT_NE(build(quiet_stage()), nullptr);
    put(c.x, c.y, kind::bomb);
    put(c.x + 1, c.y, kind::bomb);
    tap(c.x, c.y);
    EXPECT_EQ(layer->score_goals().score(), 600 + 10) << "the combination bonus";
    ASSERT_TRUE(run_until([&] { return !stamped_at_all().empty(); }));
    std::set<int> expected = area(c.x - 3, c.x + 3, c.y - 3, c.y + 3);
    expected.erase(10 * c.x + c.y);
    expected.erase(10 * (c.x + 1) + c.y);
    EXPECT_EQ(stamped_at_all(), expected);
    EXPECT_EQ(layer->score_goals().score(), 610 + static_cast<int>(expected.size()) * 15)
        << "every jewel at int(5 * 3)";
    ASSERT_TRUE(settle_all());
    expect_sound_board();
    layer->remove_from_parent();
  }
}

}  // namespace
