// The plan of each stage goal: on a board laid out for it, ai_proc chooses
// the cell the plan's first applicable rule names; the tap then resolves as a
// player's would.
#include <functional>
#include <vector>

#include "autoplay_fixture.h"
#include "effects/score_goals.h"

namespace {

// One row of the table: `lay` edits the stage before the build, `mode` is copied into
// ex_cPlaytype, and `special_cell` is a key that the test splits back into column and row. The
// default -1 adds no special.
struct PlanCase {
  const char* name;
  int8_t goal;
  std::function<void(StageBytes&)> lay;
  std::vector<int> cells;  // any of these keys is the plan's choice
  int8_t mode = 0;
  int special_cell = -1;  // a column missile is put here once the board stands
};

void orange(StageBytes& s, std::initializer_list<std::pair<int, int>> cells) {
  for (auto [x, y] : cells) s.cell(x, y) = 6;
}

// Keys are x * 10 + y, with y counted upwards from the bottom, so 67 is (6, 7) and a plain 5 is
// (0, 5).
const PlanCase kCases[] = {
    {"colour: the marble of the goal colour",
     kind::orange,
     [](StageBytes& s) {
       orange(s, {{0, 1}, {1, 1}});
       // The pair has the goal colour too, so the case passes only when the marble is taken before
       // it.
       s.cell(6, 7) = 49;
     },
     {67}},
    {"characters: a column missile under the character",
     7,
     [](StageBytes& s) {
       s.bytes[282] = 7;
       // The character at (4, 8) and the missile put at (4, 2) share column 4; key 42 is the
       // missile's own cell.
       s.cell(4, 8) = 7;
       orange(s, {{0, 1}, {1, 1}});
     },
     {42},
     0,
     42},
    {"cans: a missile that reaches the can",
     kind::can_cracked,
     [](StageBytes& s) {
       s.bytes[282] = kind::can;  // cans stand on the board as characters do
       s.cell(2, 8) = kind::can;
       s.cell(0, 5) = kind::bomb;  // first in a board scan, but it reaches no can
       orange(s, {{5, 1}, {6, 1}});
     },
     {22},
     0,
     22},
    {"white dice: a group beside it",
     kind::white_dice,
     [](StageBytes& s) {
       s.cell(5, 5) = kind::white_dice;
       s.param(5, 5) = 2;
       // Only (4, 5) touches the dice at (5, 5). A plan that took just the first group would
       // answer 1 or 11 instead of 45.
       orange(s, {{3, 5}, {4, 5}, {0, 1}, {1, 1}});
     },
     {45}},
    {"coloured dice: a group of its colour beside it",
     27,
     [](StageBytes& s) {
       s.cell(5, 5) = 27;
       s.param(5, 5) = 2;
       orange(s, {{3, 5}, {4, 5}});
     },
     {45}},
    {"2x2 block: a group beside it",
     kind::block2x2,
     [](StageBytes& s) {
       s.cell(5, 5) = s.cell(6, 5) = s.cell(5, 6) = s.cell(6, 6) = kind::block2x2;
       // The block fills four cells, but the parameter is set on its lower left one alone.
       s.param(5, 5) = 3;
       orange(s, {{3, 5}, {4, 5}});
     },
     {45}},
    {"many ice blocks: a group beside one",
     kind::ice,
     [](StageBytes& s) {
       // Five blocks count as many here, and a single one as few in the cases below; where the
       // limit lies between them is not pinned.
       for (auto [x, y] : {std::pair{5, 5}, {7, 1}, {7, 3}, {0, 8}, {2, 8}}) s.cell(x, y) = kind::ice;
       orange(s, {{3, 5}, {4, 5}});
     },
     {45}},
    {"few ice blocks: a group away from the ice",
     kind::ice,
     [](StageBytes& s) {
       s.cell(2, 1) = kind::ice;
       // (1, 1) touches the ice at (2, 1), which rules out its whole group and leaves the pair
       // that ends at (6, 5).
       orange(s, {{0, 1}, {1, 1}, {5, 5}, {6, 5}});
     },
     {65}},
    {"few ice blocks, every group beside one: that group rather than no move",
     kind::ice,
     [](StageBytes& s) {
       s.cell(2, 1) = kind::ice;
       orange(s, {{0, 1}, {1, 1}});
     },
     {1, 11}},
    {"few ice blocks, no group: the special", kind::ice, [](StageBytes& s) { s.cell(2, 1) = kind::ice; }, {55}, 0, 55},
    {"missiles as goal: a group that makes one",
     kind::row_missile,
     [](StageBytes& s) {
       // The pair in row 1 is too small to make a missile; each member of the five is an
       // acceptable tap.
       orange(s, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {7, 1}, {8, 1}});
     },
     {5, 15, 25, 35, 45}},
    {"spiders: a missile that reaches one",
     kind::web,
     [](StageBytes& s) {
       s.overlay(2, 8) = kind::spider;
       s.cell(0, 5) = kind::bomb;
       orange(s, {{5, 1}, {6, 1}});
     },
     {22},
     0,
     22},
    {"bubbles: the group with most covered cells, its last covered one",
     kind::bubble,
     [](StageBytes& s) {
       orange(s, {{0, 1}, {1, 1}, {5, 5}, {6, 5}, {7, 5}});
       // The first group has one covered cell and the second has two, (5, 5) and (6, 5). The
       // answer is 65, not 75, because (7, 5) is uncovered.
       s.overlay(1, 1) = s.overlay(5, 5) = s.overlay(6, 5) = kind::bubble;
     },
     {65}},
    {"challenge: the member of a big group beside a special",
     kind::red,
     [](StageBytes& s) {
       orange(s, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}});
       // The bomb sits directly above (2, 5), so that member is preferred to the other four.
       s.cell(2, 6) = kind::bomb;
     },
     {25},
     1},
};

class PlanTest : public AutoplayTest {};

TEST_F(PlanTest, EachGoalsPlanTapsWhatItsFirstRuleFinds) {
  for (const PlanCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ex_cPlaytype = c.mode;
    StageBytes stage = board(c.goal);
    c.lay(stage);
    if (layer) layer->remove_from_parent();
    ASSERT_NE(build(stage), nullptr);
    if (c.special_cell >= 0) put_special(c.special_cell / 10, c.special_cell % 10, kind::column_missile);
    const int8_t moves = layer->score_goals().moves_left();
    ASSERT_TRUE(layer->auto_player().ai_proc());
    const int chosen = layer->board().touch_x() * 10 + layer->board().touch_y();
    EXPECT_NE(std::find(c.cells.begin(), c.cells.end(), chosen), c.cells.end()) << "chose " << chosen;
    layer->auto_player().ai_touch_end();
    EXPECT_EQ(layer->board().turns(), 1);
    if (c.mode == 0) {
      EXPECT_EQ(layer->score_goals().moves_left(), moves - 1) << "the tap spent a move";
    }
  }
}

TEST_F(PlanTest, AGoalOutsideTheTableAndAnEmptyMoveCountNeverTap) {
  StageBytes stage = board(kind::spider);  // no plan plays for the spider overlay itself
  orange(stage, {{0, 1}, {1, 1}});
  ASSERT_NE(build(stage), nullptr);
  EXPECT_FALSE(layer->auto_player().ai_proc());

  stage.bytes[262] = kind::orange;
  layer->remove_from_parent();
  ASSERT_NE(build(stage), nullptr);
  layer->score_goals().set_moves_left(0);
  EXPECT_FALSE(layer->auto_player().ai_proc());
  EXPECT_FALSE(layer->auto_player().ai_touch_begin(0, 1));
  EXPECT_TRUE(layer->board().selected_group().empty());
}

TEST_F(PlanTest, ACharacterBlockedByACanTurnsThePlanToCans) {
  StageBytes stage = board(7);
  allow_character(stage);
  stage.bytes[284] = kind::can;
  stage.cell(4, 8) = 7;
  stage.cell(4, 4) = kind::can;
  orange(stage, {{0, 1}, {1, 1}});
  ASSERT_NE(build(stage), nullptr);
  ASSERT_TRUE(layer->auto_player().ai_proc());
  EXPECT_EQ(layer->auto_player().ai_target_kind(), kind::can) << "until the next choice resets it from the goal";
  EXPECT_EQ(layer->auto_player().character_cells(), std::list<int8_t>{48});
}

}  // namespace
