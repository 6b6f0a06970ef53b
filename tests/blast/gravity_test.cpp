// Falls, warps, characters leaving at the bottom, and the refill.
#include <set>

#include "blast_fixture.h"
#include "effects/score_goals.h"

namespace {

class GravityTest : public BlastTest {};

TEST_F(GravityTest, ObjectsFallPastPassCellsAndNeverUnderABlocker) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 1) = stage.cell(1, 1) = stage.cell(2, 1) = 6;
  stage.cell(0, 2) = 'R';
  stage.cell(2, 2) = 22;  // a red dice, untouched by an orange group, holds up column 2
  stage.param(2, 2) = 3;
  ASSERT_NE(build(stage), nullptr);
  GridObjSprite* over_pass = at(0, 3);
  GridObjSprite* over_ice = at(2, 3);
  tap(1, 1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(0, 1), over_pass) << "fell through the invisible cell";
  EXPECT_EQ(at(0, 2), nullptr);
  EXPECT_EQ(at(2, 1), nullptr) << "the hole under the ice stays";
  EXPECT_EQ(kind_at(2, 2), 22);
  EXPECT_EQ(at(2, 3), over_ice);
  expect_sound_board();
}

TEST_F(GravityTest, NewJewelsEnterAboveTheBoardAndTheFirstLandsWithTheTick) {
  StageBytes stage = quiet_stage();
  stage.cell(4, 1) = stage.cell(4, 2) = stage.cell(4, 3) = 6;
  ASSERT_NE(build(stage), nullptr);
  open_sound_gate();
  tap(4, 2);
  // Three new jewels start two rows above the top, one above the other, all falling.
  for (int y = 7; y <= 9; ++y) {
    ASSERT_NE(at(4, y), nullptr);
    EXPECT_EQ(at(4, y)->move_state, 1);
    EXPECT_GT(at(4, y)->position_y(), centre(4, 10).y);
  }
  EXPECT_EQ(at(4, 9)->land_sound, 1);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(played("snd/9.ogg"));
  expect_sound_board();
}

// New jewels of one column keep their order as they fall: each stays above
// the one it lands on, and the lowest enters just above the stack it follows.
TEST_F(GravityTest, NewJewelsFallInTheOrderTheyLand) {
  StageBytes stage = quiet_stage();
  stage.cell(4, 4) = stage.cell(4, 5) = stage.cell(4, 6) = 6;
  ASSERT_NE(build(stage), nullptr);
  tap(4, 5);
  GridObjSprite* stack_top = at(4, 6);  // fell from row 9, still falling
  GridObjSprite* fresh[3] = {at(4, 7), at(4, 8), at(4, 9)};
  ASSERT_TRUE(stack_top && fresh[0] && fresh[1] && fresh[2]);
  ASSERT_EQ(stack_top->move_state, 1);
  for (int frame = 0; frame < 120 && !board_at_rest(*layer); ++frame) {
    EXPECT_GE(fresh[0]->position_y() - stack_top->position_y(), kCellSize - 3) << "frame " << frame;
    for (int i = 1; i < 3; ++i)
      EXPECT_GE(fresh[i]->position_y() - fresh[i - 1]->position_y(), kCellSize - 3)
          << "frame " << frame << ": the jewel for row " << 7 + i << " passed the one below it";
    frames(1);
  }
  ASSERT_TRUE(settle());
  expect_sound_board();
}

TEST_F(GravityTest, AWarpCarriesOneObjectPerCallIntoItsPartnerColumn) {
  StageBytes stage = quiet_stage();
  stage.bytes[0] = 'G';       // column 0 leaves through G at the bottom
  stage.bytes[90 + 8] = 'G';  // and column 8 is fed through G from the top
  ASSERT_NE(build(stage), nullptr);
  std::set<GridObjSprite*> column0, column8;
  for (int y = 1; y <= 9; ++y) column0.insert(at(0, y)), column8.insert(at(8, y));

  layer->board().remove_object(8, 4);
  layer->board().remove_object(8, 5);
  GridObjSprite* bottom = at(0, 1);
  layer->board().fill_holes();
  EXPECT_EQ(at(0, 0), bottom) << "the lowest object of column 0 is in its warp";
  EXPECT_EQ(bottom->grid_y, 0);
  layer->board().fill_holes();
  EXPECT_EQ(at(0, 0), bottom) << "one transfer at a time";
  layer->board().animate_falling_jewerly();
  ASSERT_TRUE(settle());

  int from_column0 = 0;
  for (int y = 1; y <= 9; ++y) {
    ASSERT_NE(at(8, y), nullptr) << y;
    EXPECT_TRUE(column8.count(at(8, y)) || column0.count(at(8, y))) << "column 8 gets nothing but what the warp brings";
    from_column0 += column0.count(at(8, y)) ? 1 : 0;
  }
  EXPECT_EQ(from_column0, 2);
  expect_sound_board();
}

TEST_F(GravityTest, AnObjectWaitsInTheWarpUntilItsDestinationHasRoom) {
  StageBytes stage = quiet_stage();
  stage.bytes[0] = 'G';
  stage.bytes[90 + 8] = 'G';
  ASSERT_NE(build(stage), nullptr);
  layer->board().remove_object(8, 9);
  GridObjSprite* traveller = at(0, 1);
  layer->board().fill_holes();
  ASSERT_EQ(at(0, 0), traveller);
  // The destination fills up before the traveller gets there.
  GridObjSprite* filler = layer->board().createJewerlyObjSprite(8, 9, 6);
  layer->board().place_object(filler);
  layer->board().animate_falling_jewerly();
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(0, 0), traveller) << "it waits in the warp";
  EXPECT_FALSE(traveller->is_visible());
  for (int y = 1; y <= 9; ++y) EXPECT_NE(at(8, y), traveller);
  expect_sound_board();

  layer->board().remove_object(8, 3);
  layer->board().fill_holes();
  layer->board().animate_falling_jewerly();
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(0, 0), nullptr);
  EXPECT_EQ(at(8, 9), traveller) << "it enters once there is room, on top of the column";
  EXPECT_TRUE(traveller->is_visible());
  expect_sound_board();
}

TEST_F(GravityTest, CharactersLeaveAtTheBottomAndCountForTheGoal) {
  StageBytes stage = quiet_stage();
  stage.bytes[282] = 7;  // the stage's one character, never dropped in again
  stage.bytes[283] = 0;
  stage.bytes[262] = 7;
  stage.bytes[263] = 2;
  stage.cell(3, 2) = 7;
  stage.cell(3, 1) = stage.cell(4, 1) = 6;
  stage.cell(7, 9) = stage.cell(8, 9) = 6;  // keeps the board playable
  ASSERT_NE(build(stage), nullptr);
  ASSERT_EQ(layer->board().chr_column()[0], 3);
  open_sound_gate();
  tap(3, 1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(layer->score_goals().goal_left(), 1);
  EXPECT_EQ(layer->score_goals().score(), 10 + 50);
  EXPECT_TRUE(played("snd/13.ogg"));
  EXPECT_EQ(layer->board().chr_column()[0], -1);
  EXPECT_EQ(layer->board().chr_state()[0], 1) << "just left";
  for (int y = 1; y <= 9; ++y) EXPECT_FALSE(kind::is_character(kind_at(3, y)));
  expect_sound_board();

  tap(5, 5);  // any standing tap lets it come back with a later refill
  EXPECT_EQ(layer->board().chr_state()[0], 2);
}

}  // namespace
