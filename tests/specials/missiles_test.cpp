// Missiles: the whole row or column from any cell, each cell once, however
// long a frame; a missile of the sweep's own direction is taken along, one of
// the other direction fires with the same serial.
#include "board/hint_shuffle.h"
#include "effects/score_goals.h"
#include "specials_fixture.h"

namespace {

class MissileTest : public SpecialsTest {};

// Every cell of the line through (x, y) but (x, y) itself.
std::set<int> line_cells(int8_t k, int x, int y) {
  std::set<int> cells;
  for (int i = k == kind::row_missile ? 0 : 1; i <= (k == kind::row_missile ? 8 : 9); ++i)
    cells.insert(k == kind::row_missile ? 10 * i + y : 10 * x + i);
  cells.erase(10 * x + y);
  return cells;
}

TEST_F(MissileTest, AMissileSweepsItsWholeLineFromAnyCell) {
  struct Case {
    int8_t kind;
    int x, y;
  };
  const Case cases[] = {{41, 0, 5}, {41, 8, 3}, {41, 4, 9}, {42, 4, 9}, {42, 2, 1}, {42, 6, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " at (" << c.x << ", " << c.y << ")");
    ASSERT_NE(build(quiet_stage()), nullptr);
    put(c.x, c.y, c.kind);
    tap(c.x, c.y);
    ASSERT_TRUE(missiles_done());
    EXPECT_EQ(stamped_at_all(), line_cells(c.kind, c.x, c.y));
    EXPECT_EQ(layer->score_goals().score(), 100 + 8 * 7) << "the tap, and eight jewels at int(5 * 1.5)";
    ASSERT_TRUE(settle_all());
    expect_sound_board();
    layer->remove_from_parent();
  }
}

// A column missile alone in a column of holes with no refill: its sweep
// empties no cell and nothing falls into its own, so neither regroups the
// board. The board is regrouped anyway: the fired special no longer counts as
// a move, and the board without groups is shuffled.
TEST_F(MissileTest, AColumnMissileWhereNothingFallsStillRegroupsTheBoard) {
  StageBytes stage = quiet_stage();
  stage.bytes[90 + 4] = 'X';  // column 4 is not refilled
  for (int y = 1; y <= 9; ++y)
    if (y != 5) stage.cell(4, y) = kCellNone;
  ASSERT_NE(build(stage), nullptr);
  put(4, 5, kind::column_missile);
  ASSERT_NE(layer->board().special_key(), kNoKey);
  tap(4, 5);
  ASSERT_TRUE(missiles_done());
  frames(2);
  EXPECT_EQ(layer->board().special_key(), kNoKey) << "the fired missile still counts as a special";
  EXPECT_TRUE(run_until([&] { return layer->hint_shuffle().shuffle_state() != shuffle_step::none; }))
      << "never shuffled";
}

TEST_F(MissileTest, NoCellIsSkippedWhenAFrameIsLong) {
  ASSERT_NE(build(quiet_stage()), nullptr);
  put(4, 5, kind::row_missile);
  layer->specials().missile_h_touch(4, 5, 7, 1.5f);
  ASSERT_TRUE(run_until([&] { return !layer->specials().missile_list().empty(); }));
  GridObjSprite* low = layer->specials().missile_list().front().low.get();
  GridObjSprite* high = layer->specials().missile_list().front().high.get();
  low->stop_all_actions();
  high->stop_all_actions();
  // The left piece jumps three columns in one frame, the right one stays.
  low->set_position_x(layer->board().cell_center(1, 5).x);
  layer->specials().missile_flight_proc(1.0f);
  EXPECT_EQ(stamped(7), (std::set<int>{15, 25, 35}));
  // Both leave the board in one frame: everything left over is swept on the way out.
  low->set_position_x(layer->board().cell_center(-6, 5).x);
  high->set_position_x(layer->board().cell_center(15, 5).x);
  layer->specials().missile_flight_proc(1.0f);
  EXPECT_TRUE(layer->specials().missile_list().empty());
  EXPECT_EQ(stamped(7), line_cells(kind::row_missile, 4, 5));
  ASSERT_TRUE(settle_all());
  expect_sound_board();
}

TEST_F(MissileTest, AMissileTakesAlongOneOfItsDirectionAndFiresOneOfTheOther) {
  StageBytes stage = quiet_stage();
  stage.cell(6, 8) = kind::white_dice;
  stage.param(6, 8) = 5;
  ASSERT_NE(build(stage), nullptr);
  put(0, 5, kind::row_missile);
  put(3, 5, kind::row_missile);
  put(6, 5, kind::column_missile);
  tap(0, 5);
  const int32_t serial = layer->board().blast_serial();
  ASSERT_TRUE(missiles_done());
  std::set<int> reached = line_cells(kind::row_missile, 0, 5);
  for (int cell : line_cells(kind::column_missile, 6, 5)) reached.insert(cell);
  EXPECT_EQ(stamped(serial), reached) << "the column missile flew with the row's serial; column 3 stayed";
  EXPECT_EQ(layer->board().blast_serial(), serial) << "no chain of its own";
  // The tap; six jewels of the row and seven of the column at 7; both missiles at int(100 * 1.5); the dice 0.
  EXPECT_EQ(layer->score_goals().score(), 100 + 13 * 7 + 2 * 150);
  ASSERT_TRUE(settle_all());
  EXPECT_EQ(kind_at(6, 8), kind::white_dice);
  EXPECT_EQ(at(6, 8)->obj_param, 4) << "hit once";
  expect_sound_board();
}

// Another path takes a flying piece off the layer (an effect clearing its own sprites, say): the flight still holds
// it, ends at its next step and lets the board settle; nothing freed is touched (the sanitizer build would see it).
TEST_F(MissileTest, APieceRemovedElsewhereEndsItsFlight) {
  struct Case {
    const char* what;
    int8_t partner;  // a bomb beside the missile makes the 3-wide sweep
  };
  for (const Case c : {Case{"missile", kind::red}, Case{"3-wide sweep", kind::bomb}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(build(quiet_stage()), nullptr);
    put(3, 5, kind::row_missile);
    if (c.partner == kind::bomb) put(4, 5, kind::bomb);
    tap(3, 5);
    ASSERT_TRUE(run_until(
        [&] { return !layer->specials().missile_list().empty() || !layer->specials().wide_missile_list().empty(); }));
    if (!layer->specials().missile_list().empty())
      layer->specials().missile_list().front().low->remove_from_parent();
    else
      layer->specials().wide_missile_list().front().high->remove_from_parent();
    frames(1);
    EXPECT_TRUE(layer->specials().missile_list().empty() && layer->specials().wide_missile_list().empty());
    ASSERT_TRUE(settle_all());
    expect_sound_board();
    layer->remove_from_parent();
  }
}

TEST_F(MissileTest, TheFlightDrawsTwoPiecesAndAStretchingTrail) {
  ASSERT_NE(build(quiet_stage()), nullptr);
  put(4, 5, kind::column_missile);
  tap(4, 5);
  ASSERT_TRUE(run_until([&] { return !layer->specials().missile_list().empty(); }));
  const Specials::MissileFlight& f = layer->specials().missile_list().front();
  ASSERT_TRUE(f.trail);
  EXPECT_FLOAT_EQ(f.low->rotation(), -90);
  EXPECT_FLOAT_EQ(f.trail->rotation(), 90);
  frames(6);
  EXPECT_LT(f.low->position_y(), layer->board().cell_center(4, 3).y);
  EXPECT_GT(f.high->position_y(), layer->board().cell_center(4, 7).y);
  // The trail spans the pieces as the step found them, one frame of flight (836 px in 24 frames each) ago.
  const float span = f.high->position_y() - f.low->position_y() - 2 * 836.0f / 24;
  EXPECT_NEAR(f.trail->scale_x(), span / kCellSize, 0.05f);
  EXPECT_LT(f.trail->opacity(), 250) << "the trail fades";
  EXPECT_TRUE(layer->board().column_missile_flying(4)) << "gravity leaves the column alone";
  ASSERT_TRUE(settle_all());
  expect_sound_board();
}

}  // namespace
