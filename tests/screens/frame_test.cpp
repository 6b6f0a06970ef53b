// The board frame: corner values from the cell shape, and the mask and border
// pieces they place.
#include <gtest/gtest.h>

#include <map>

#include "hud/hud.h"
#include "hud_fixture.h"

namespace {

using BoardFrame = HudTest;

// Corner values of every lattice corner that has a piece, by (i, j).
std::map<std::pair<int, int>, int> corner_values(const GameLayer& layer) {
  std::map<std::pair<int, int>, int> values;
  for (int i = 0; i <= 9; ++i)
    for (int j = 0; j <= 9; ++j)
      if (int v = layer.hud().frame_corner_value(i, j)) values[{i, j}] = v;
  return values;
}

TEST_F(BoardFrame, AFullBoardHasAnOuterRingOfBordersAndSolidInnerMasks) {
  ASSERT_NE(build(), nullptr);
  int masks = 0, inner = 0, borders = 0;
  for (engine::Sprite* s : layer->hud().frame_sprites()) {
    const std::string name = frame_of(s);
    if (name.rfind("mask", 0) == 0) {
      ++masks;
      inner += name == "mask15.webp";
      EXPECT_EQ(s->local_z_order(), 8);
    } else {
      ++borders;
      EXPECT_EQ(name.rfind("frame", 0), 0u) << name;
      EXPECT_EQ(s->local_z_order(), 9);
    }
  }
  EXPECT_EQ(masks, 100);
  EXPECT_EQ(inner, 64);
  EXPECT_EQ(borders, 36);
  // The board's corners and one piece of each edge.
  struct Corner {
    int i, j, value;
  };
  for (const Corner& c : {Corner{0, 0, 2}, Corner{9, 0, 1}, Corner{0, 9, 8}, Corner{9, 9, 4}, Corner{4, 0, 3},
                          Corner{4, 9, 12}, Corner{0, 4, 10}, Corner{9, 4, 5}, Corner{4, 4, 15}})
    EXPECT_EQ(layer->hud().frame_corner_value(c.i, c.j), c.value) << c.i << "," << c.j;
  // A piece is centred on its corner: (18 + 76i, 196 + 76j) from the visible origin.
  engine::Sprite* first = layer->hud().frame_sprites().front();
  EXPECT_FLOAT_EQ(first->position_x(), 18);
  EXPECT_FLOAT_EQ(first->position_y(), 196);
}

TEST_F(BoardFrame, HolesAndPassCellsCutTheSameCornersOutOfTheFrame) {
  StageBytes hole;
  hole.cell(4, 5) = 'Q';
  ASSERT_NE(build(hole), nullptr);
  const auto with_hole = corner_values(*layer);
  // The four corners of the missing cell each lose one quarter.
  EXPECT_EQ(layer->hud().frame_corner_value(4, 4), 15 - 2);  // below left: the cell is its upper right
  EXPECT_EQ(layer->hud().frame_corner_value(5, 4), 15 - 1);
  EXPECT_EQ(layer->hud().frame_corner_value(4, 5), 15 - 8);
  EXPECT_EQ(layer->hud().frame_corner_value(5, 5), 15 - 4);
  layer->remove_from_parent();

  StageBytes pass;
  pass.cell(4, 5) = 'R';
  ASSERT_NE(build(pass), nullptr);
  EXPECT_EQ(corner_values(*layer), with_hole);
}

TEST_F(BoardFrame, ColumnsWithoutCellsLeaveNoPieces) {
  StageBytes narrow;
  for (int y = 1; y <= 9; ++y)
    for (int x : {0, 1, 7, 8}) narrow.cell(x, y) = 'Q';
  for (int x = 2; x <= 6; ++x) narrow.cell(x, 9) = 'Q';
  ASSERT_NE(build(narrow), nullptr);
  // Columns 2..6, rows 1..8: a 5 x 8 board, 6 x 9 corners.
  const auto values = corner_values(*layer);
  EXPECT_EQ(values.size(), 54u);
  EXPECT_EQ(layer->hud().frame_sprites().size(), 54u + (54u - 4u * 7u));
  EXPECT_EQ(values.begin()->first, std::make_pair(2, 0));
}

// The clip shape follows the frame: one rectangle per run of normal cells in
// a row, with a margin only on the outline, and every board object uses it.
TEST_F(BoardFrame, TheClipShapeIsOneRectanglePerRunOfCellsInARow) {
  StageBytes shaped;
  shaped.cell(4, 5) = 'Q';                       // splits row 5 in two runs
  for (int x : {0, 8}) shaped.cell(x, 9) = 'Q';  // row 9 is narrower
  ASSERT_NE(build(shaped), nullptr);
  const std::vector<engine::Rect>& shape = *layer->hud().board_clip();
  ASSERT_EQ(shape.size(), 10u);
  const float ox = layer->board().visible_origin()[0], oy = layer->board().visible_origin()[1];
  // Row 1: the whole width, with a margin left, right and below.
  EXPECT_EQ(shape[0], (engine::Rect{ox + 18 - 6, oy + 120 + 76 - 6, 9 * 76 + 12, 76 + 6}));
  // Row 5: columns 0..3 and 5..8, nothing over the hole.
  EXPECT_EQ(shape[4], (engine::Rect{ox + 18 - 6, oy + 120 + 5 * 76, 4 * 76 + 12, 76}));
  EXPECT_EQ(shape[5], (engine::Rect{ox + 18 + 5 * 76 - 6, oy + 120 + 5 * 76, 4 * 76 + 12, 76}));
  // Row 9: columns 1..7, open above.
  EXPECT_EQ(shape[9], (engine::Rect{ox + 18 + 76 - 6, oy + 120 + 9 * 76, 7 * 76 + 12, 76 + 6}));
  for (int x = 0; x < kCols; ++x)
    for (int y = 1; y <= 9; ++y)
      if (const GridObjSprite* o = layer->board().obj_grid()[x][y]) {
        EXPECT_EQ(o->clip_shape().get(), layer->hud().board_clip().get()) << x << "," << y;
      }
}

}  // namespace
