// Ice growth: one block a move when the move breaks no ice, none when it breaks
// some, including ice that a chain of specials only reaches later; and the
// forecast that decides it at the tap.
#include <utility>
#include <vector>

#include "../board/test_peers.h"
#include "effects/obstacles.h"
#include "obstacle_fixture.h"

namespace {

// Plays moves on boards with ice and checks whether one more block grows. The decision falls at
// the tap, from a forecast of what the move will break, while the real breaking comes later as the
// chain runs. The first tests therefore tap and look at the board both before and after it
// settles. The last two call the forecast directly on hand-laid pieces and read ice_hit(), which
// pins down where it stops following a chain.
struct Piece {
  int x, y;
  int8_t kind;
};

// True for cells that share a side; a diagonal pair such as (1, 2) and (2, 3) has distance 2 and
// does not count, nor does a cell beside itself.
bool neighbours(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2) == 1; }

class IceTest : public ObstacleTest {
 protected:
  // Pieces go in one by one through put, which replaces what is in the cell and works out the
  // groups again. A failed assert ends only this helper, not the calling test.
  void lay(const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) ASSERT_NE(put(p.x, p.y, p.kind), nullptr);
  }
};

TEST_F(IceTest, AMoveThatBreaksNoIceTurnsExactlyOneNeighbourIntoIce) {
  const std::vector<std::pair<int, int>> ice = {{1, 2}, {7, 7}, {4, 8}, {0, 9}};
  // Other clocks draw other scan orders and coin throws.
  for (int64_t clock : {1000000, 1000001, 1000002, 1000003, 1000004, 1000005, 1000006, 1000007}) {
    engine::clock::set_fixed(clock);
    StageBytes stage = quiet_stage();
    for (auto [x, y] : ice) stage.cell(x, y) = kind::ice;
    for (int x = 4; x <= 6; ++x) stage.cell(x, 1) = kind::orange;  // a group far from the ice
    ASSERT_NE(build(stage), nullptr);
    // Indexed by the board's own y, 1 to 9, so row 0 stays unused. Growth overwrites the jewel, so
    // its kind has to be kept from before the tap.
    int8_t before[kCols][10] = {};
    for (int x = 0; x < kCols; ++x)
      for (int y = 1; y <= 9; ++y) before[x][y] = kind_at(x, y);

    // The cells are compared before settle_all: once pieces have dropped, a cell could hold
    // something else than it did in the snapshot.
    tap(5, 1);
    std::vector<std::pair<int, int>> grown;
    for (int x = 0; x < kCols; ++x)
      for (int y = 1; y <= 9; ++y)
        if (kind_at(x, y) == kind::ice && before[x][y] != kind::ice) grown.emplace_back(x, y);
    ASSERT_EQ(grown.size(), 1u) << "clock " << clock;
    const auto [gx, gy] = grown[0];
    // Only a jewel may turn into ice, not a special or another obstacle.
    EXPECT_TRUE(kind::is_jewel(before[gx][gy])) << "clock " << clock;
    bool beside_ice = false;
    for (auto [x, y] : ice) beside_ice = beside_ice || neighbours(x, y, gx, gy);
    EXPECT_TRUE(beside_ice) << "clock " << clock << ": ice grew into (" << gx << ", " << gy << ")";
    ASSERT_TRUE(settle_all());
    expect_sound_board();
    layer->remove_from_parent();
  }
}

// A lone colour marble breaks no ice: the ice grows, as after any other such move.
TEST_F(IceTest, ALoneColourMarbleLetsIceGrow) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 9) = kind::ice;
  ASSERT_NE(build(stage), nullptr);
  ASSERT_NE(put(8, 1, kind::first_marble + 1), nullptr);  // the blue marble
  tap(8, 1);
  ASSERT_TRUE(settle_all());
  // The first block and the one grown from it, still there after the board has settled.
  EXPECT_EQ(count(kind::ice), 2);
  expect_sound_board();
}

// A special tapped in (tx, ty) whose chain reaches the ice (or not): the growth is decided at the tap, the ice
// breaks later.
struct ChainCase {
  const char* name;
  std::vector<Piece> pieces;
  int tx, ty;
  bool reaches_ice;
};

TEST_F(IceTest, AChainOfSpecialsThatWillBreakIceGrowsNone) {
  // In the first case row 5 is swept from (0, 5), sets off the column missile in (4, 5), and that
  // one climbs column 4 to the ice in (4, 9). In the last case nothing leads from row 5 up to (4,
  // 8).
  const ChainCase cases[] = {
      {"row missile, then the column missile it crosses",
       {{4, 9, kind::ice}, {0, 5, kind::row_missile}, {4, 5, kind::column_missile}},
       0,
       5,
       true},
      {"bomb, then the row missile in its blast",
       {{8, 3, kind::ice}, {2, 2, kind::bomb}, {3, 3, kind::row_missile}},
       2,
       2,
       true},
      {"two missiles together: a cross",
       {{4, 8, kind::ice}, {4, 4, kind::row_missile}, {5, 4, kind::column_missile}},
       4,
       4,
       true},
      {"a row missile that reaches nothing", {{4, 8, kind::ice}, {0, 5, kind::row_missile}}, 0, 5, false},
  };
  for (const ChainCase& c : cases) {
    ASSERT_NE(build(quiet_stage()), nullptr);
    lay(c.pieces);
    BoardTestPeer::ice_count(layer->board()) = 1;  // as the board set-up counts it
    tap(c.tx, c.ty);
    // At the tap the doomed ice still stands but has not grown, so 1; without a hit the new block
    // is already there, so 2.
    EXPECT_EQ(count(kind::ice), c.reaches_ice ? 1 : 2) << c.name << ": at the tap";
    ASSERT_TRUE(settle_all()) << c.name;
    EXPECT_EQ(count(kind::ice), c.reaches_ice ? 0 : 2) << c.name << ": once the chain is over";
    expect_sound_board();
    layer->remove_from_parent();
  }
}

// The forecast alone, on a board of pieces at rest: which chains it follows to the ice.
enum class Start { row, column, bomb, big_bomb };
// One board and the blast that starts in (x, y). The kinds are written as numbers, which the case
// names explain: 31 is ice, 41 a row missile, 42 a column missile and 43 a bomb.
struct ForecastCase {
  const char* name;
  std::vector<Piece> pieces;
  Start start;
  int x, y;
  bool hit;
};

TEST_F(IceTest, TheForecastFollowsChainsWithinItsLimits) {
  // The cases with false and ice further along the chain mark the limits. With column missiles in
  // x 1, 2, 3 and 5 of the swept row, the first three are followed and the fourth is not, so the
  // ice in (5, 9) goes unseen. The 7x7 blast around (4, 5) covers x 1 to 7 and y 2 to 8, so the
  // ice in (8, 6) is reached only through the bomb in (7, 5).
  const ForecastCase cases[] = {
      {"a row reaches ice", {{0, 5, 41}, {8, 5, 31}}, Start::row, 0, 5, true},
      {"a row follows a column missile", {{0, 5, 41}, {4, 5, 42}, {4, 9, 31}}, Start::row, 0, 5, true},
      {"a row follows three column missiles, no more",
       {{0, 5, 41}, {1, 5, 42}, {2, 5, 42}, {3, 5, 42}, {5, 5, 42}, {5, 9, 31}},
       Start::row,
       0,
       5,
       false},
      {"a row follows a bomb met first", {{0, 5, 41}, {4, 5, 43}, {5, 6, 31}}, Start::row, 0, 5, true},
      {"a row leaves a bomb met after a column missile",
       {{0, 5, 41}, {2, 5, 42}, {4, 5, 43}, {5, 6, 31}},
       Start::row,
       0,
       5,
       false},
      {"a column follows a row missile", {{4, 1, 42}, {4, 5, 41}, {8, 5, 31}}, Start::column, 4, 1, true},
      {"a column follows a bomb", {{4, 1, 42}, {4, 5, 43}, {3, 6, 31}}, Start::column, 4, 1, true},
      {"a column reached by a row follows no row missile",
       {{0, 5, 41}, {4, 5, 42}, {4, 7, 41}, {8, 7, 31}},
       Start::row,
       0,
       5,
       false},
      {"a bomb follows a missile in its blast", {{4, 5, 43}, {5, 6, 41}, {0, 6, 31}}, Start::bomb, 4, 5, true},
      {"a bomb follows a bomb in its blast", {{4, 5, 43}, {5, 5, 43}, {6, 6, 31}}, Start::bomb, 4, 5, true},
      {"a bomb set off by a bomb sets off no third",
       {{4, 5, 43}, {5, 5, 43}, {6, 6, 43}, {7, 7, 31}},
       Start::bomb,
       4,
       5,
       false},
      {"the 7x7 blast follows a bomb on its edge", {{4, 5, 43}, {7, 5, 43}, {8, 6, 31}}, Start::big_bomb, 4, 5, true},
      {"the 7x7 blast follows a missile", {{4, 5, 43}, {6, 3, 42}, {6, 9, 31}}, Start::big_bomb, 4, 5, true},
      {"no ice on the way", {{0, 5, 41}, {4, 5, 42}, {7, 9, 31}}, Start::row, 0, 5, false},
  };
  ASSERT_NE(build(quiet_stage()), nullptr);
  for (const ForecastCase& c : cases) {
    // All cases share one board, so ice and specials left by the last one are turned back into
    // jewels; otherwise they could be hit in this one.
    for (int x = 0; x < kCols; ++x)
      for (int y = 1; y <= 9; ++y)
        if (!kind::is_jewel(kind_at(x, y))) put(x, y, kind::red);
    lay(c.pieces);
    // Needed before every forecast: the second case ends with a hit, and the third must not
    // inherit it.
    layer->obstacles().ice_sim_init();
    const auto x = static_cast<int8_t>(c.x), y = static_cast<int8_t>(c.y);
    switch (c.start) {
      case Start::row:
        layer->obstacles().pre_missile_direct_h(x, y, 0);
        break;
      case Start::column:
        layer->obstacles().pre_missile_direct_v(x, y, 0);
        break;
      case Start::bomb:
        layer->obstacles().pre_3x3bomb_effect(x, y, 0);
        break;
      case Start::big_bomb:
        layer->obstacles().pre_7x7bomb_effect(x, y, 0);
        break;
    }
    EXPECT_EQ(layer->obstacles().ice_hit() != 0, c.hit) << c.name;
  }
}

TEST_F(IceTest, TheForecastOfAGroupOfSpecials) {
  struct GroupCase {
    const char* name;
    std::vector<Piece> pieces;
    int8_t tapped, partner;
    bool hit;
  };
  // Both pieces act from the tapped cell (4, 4). The column missile in (5, 4) thus sweeps column 4
  // and misses the ice in (5, 8), while a missile with a bomb sweeps columns 3 to 5 and finds (5,
  // 9). The marble case has no ice near it and still reports a hit.
  const GroupCase cases[] = {
      {"two missiles sweep the column too", {{4, 4, 41}, {5, 4, 42}, {4, 8, 31}}, 41, 42, true},
      {"the partner merges and does not fire", {{4, 4, 41}, {5, 4, 42}, {5, 8, 31}}, 41, 42, false},
      {"missile and bomb sweep three columns", {{4, 4, 41}, {5, 4, 43}, {5, 9, 31}}, 41, 43, true},
      {"two bombs blast 7x7", {{4, 4, 43}, {5, 4, 43}, {1, 1, 31}}, 43, 43, true},
      {"a marble breaks ice as far as the forecast knows", {{4, 4, 41}, {5, 4, 44}}, 41, 44, true},
  };
  ASSERT_NE(build(quiet_stage()), nullptr);
  for (const GroupCase& c : cases) {
    for (int x = 0; x < kCols; ++x)
      for (int y = 1; y <= 9; ++y)
        if (!kind::is_jewel(kind_at(x, y))) put(x, y, kind::red);
    lay(c.pieces);
    // This corner lies outside row 4, columns 3 to 5 and the 7x7 blast around (4, 4), so it cannot
    // cause a hit by itself.
    put(0, 9, kind::ice);  // keeps the board's ice above zero for every case
    layer->obstacles().ice_sim_init();
    // No tap is made here, so the group a tap would have selected is filled in by hand.
    BoardTestPeer::selected_group(layer->board()) = {cell_key(4, 4), cell_key(5, 4)};
    const int ice_before = count(kind::ice);
    layer->obstacles().pre_combination_effect(4, 4, c.tapped, c.partner);
    EXPECT_EQ(layer->obstacles().ice_hit() != 0, c.hit) << c.name;
    // Unlike the single forecasts above, this call also carries out the growth, so one more block
    // must appear exactly when no hit was forecast.
    EXPECT_EQ(count(kind::ice), ice_before + (c.hit ? 0 : 1)) << c.name << ": the growth follows the forecast";
  }
}

}  // namespace
