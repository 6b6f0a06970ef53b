/*
 * Checks the mesh of a nine-part sprite, whose corners keep their size while the middle parts
 * stretch, and that missing pictures or frames give null.
 */
#include "engine/scale9_sprite.h"

#include <gtest/gtest.h>

#include "widget_fixture.h"

namespace engine::testing {
namespace {

using Scale9SpriteTest = WidgetTest;

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileTheCentreStretches) {
  add_picture("panel.png", {60, 30});
  // Caps: 10 left, 20 right, 5 top, 15 bottom.
  Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(10, 5, 30, 10));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->content_size(), Size(60, 30));
  panel->set_preferred_size({300, 100});
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  ASSERT_TRUE(panel->compute_mesh(Affine{}, 255, {}, vertices, indices));
  ASSERT_EQ(vertices.size(), 16u);
  // Nine cells of two triangles with three indices each: 9 * 6 = 54.
  EXPECT_EQ(indices.size(), 54u);
  // The far edges are the size less the caps: 300 - 20 = 280 and 100 - 5 = 95.
  const float xs[4] = {0, 10, 280, 300}, ys[4] = {0, 15, 95, 100};
  // Rows of vertices run upwards but v runs downwards, so the bottom row has v = 1.
  const float us[4] = {0, 10 / 60.0f, 40 / 60.0f, 1}, vs[4] = {1, 15 / 30.0f, 5 / 30.0f, 0};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const Vertex& v = vertices[row * 4 + column];
      EXPECT_FLOAT_EQ(v.x, xs[column]);
      EXPECT_FLOAT_EQ(v.y, ys[row]);
      EXPECT_FLOAT_EQ(v.u, us[column]);
      EXPECT_FLOAT_EQ(v.v, vs[row]);
    }
  }
  // Smaller than its caps: they shrink in proportion instead of overlapping.
  panel->set_preferred_size({15, 10});
  ASSERT_TRUE(panel->compute_mesh(Affine{}, 255, {}, vertices, indices));
  // The side caps need 10 + 20 = 30 but have 15, so both are halved and meet at x 5, leaving no
  // centre.
  EXPECT_FLOAT_EQ(vertices[1].x, 5);
  EXPECT_FLOAT_EQ(vertices[2].x, 5);
  // Vertex 4 starts the second row. The bottom cap is halved too, 15 * 10 / 20 = 7.5.
  EXPECT_FLOAT_EQ(vertices[4].y, 7.5f);
}

TEST_F(Scale9SpriteTest, MissingPicturesOrFramesGiveNull) {
  EXPECT_EQ(Scale9Sprite::create("none.png"), nullptr);
  EXPECT_EQ(Scale9Sprite::create_with_sprite_frame_name("none.webp"), nullptr);
}

}  // namespace
}  // namespace engine::testing
