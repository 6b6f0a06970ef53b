// Node transforms and what a frame draws: quads, cascaded opacity and colour,
// visibility and drawing order.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/headless_backend.h"
#include "engine/sprite.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

using namespace engine;

// Rotation goes through sines and cosines, so exact float comparison would fail. The tests also
// use this for texture coordinate pairs.
void expect_near(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
  EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
}

using Transforms = EngineTest;

TEST_F(Transforms, NestedScaledRotatedAnchoredNodes) {
  Node* parent = Node::create();
  parent->set_content_size({50, 50});
  parent->set_anchor_point({0.5f, 0.5f});
  parent->set_position(100, 200);
  parent->set_scale(2);
  parent->set_rotation(90);  // clockwise on screen
  Node* child = Node::create();
  child->set_position(10, 0);
  child->set_scale(0.5f, 1);
  parent->add_child(child);
  scene_->add_child(parent);

  // The parent's anchor (25, 25) sits at (100, 200); a point 15 left of and 25
  // below it, doubled and turned a quarter clockwise, lands 50 left and 30 up.
  expect_near(child->convert_to_world_space({0, 0}), {50, 230});
  // One unit along the child's x: halved, doubled, turned to point down.
  expect_near(child->convert_to_world_space({1, 0}), {50, 229});
  // The inverse has to undo both nodes' transforms, including the child's uneven scale.
  expect_near(child->convert_to_node_space({50, 229}), {1, 0});
  // The anchor point maps to the node's position whatever the scale and rotation.
  expect_near(parent->convert_to_world_space({25, 25}), {100, 200});
}

TEST_F(Transforms, IgnoreAnchorPlacesTheLowerLeftCorner) {
  Node* n = Node::create();
  n->set_content_size({40, 20});
  n->set_anchor_point({0.5f, 0.5f});
  n->set_position(100, 100);
  scene_->add_child(n);
  // The anchor is half of 40 x 20, so the corner lies at 100 - 20 = 80 and 100 - 10 = 90.
  expect_near(n->convert_to_world_space({0, 0}), {80, 90});
  // The position now places the corner itself, although the anchor point is still (0.5, 0.5).
  n->set_ignore_anchor_point_for_position(true);
  expect_near(n->convert_to_world_space({0, 0}), {100, 100});
}

TEST_F(Transforms, BoundingBoxIsInParentSpace) {
  Node* n = Node::create();
  n->set_content_size({40, 20});
  n->set_anchor_point({0.5f, 0.5f});
  n->set_position(100, 100);
  n->set_rotation(90);
  // The node has no parent here; the box needs only its own transform. A quarter turn about the
  // centre (100, 100) makes 40 x 20 into 20 x 40, so the box starts at 100 - 10 = 90 and 100 - 20
  // = 80.
  Rect box = n->bounding_box();
  EXPECT_NEAR(box.x, 90, 1e-3);
  EXPECT_NEAR(box.y, 80, 1e-3);
  EXPECT_NEAR(box.width, 20, 1e-3);
  EXPECT_NEAR(box.height, 40, 1e-3);
}

// Fixture for tests that read back draw calls. A test builds nodes under scene_, calls step() to
// draw a frame, then looks at draws().
class Rendering : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Without recording there would be no draw calls for the tests to read.
    Director::instance().headless_backend().set_recording(true);
    // The page exists only in memory. Its 200 x 100 size is the divisor behind the expected
    // texture coordinates.
    page_ = std::make_shared<Texture>(200, 100, "page");
  }
  Sprite* sprite(Rect rect = {0, 0, 20, 10}) { return Sprite::create_with_texture(page_, rect); }
  // Holds the calls of the latest frame, so it is meaningful only after a step().
  static const std::vector<HeadlessBackend::DrawCall>& draws() {
    return Director::instance().headless_backend().frame_draw_calls();
  }
  std::shared_ptr<Texture> page_;
};

TEST_F(Rendering, SpriteIsOneQuadWithItsFullTransform) {
  Node* holder = Node::create();
  holder->set_position(100, 100);
  holder->set_scale(2);
  scene_->add_child(holder);
  Sprite* s = sprite({20, 30, 20, 10});
  holder->add_child(s);
  step();
  ASSERT_EQ(draws().size(), 1u);
  const auto& d = draws()[0];
  EXPECT_EQ(d.texture, page_.get());
  ASSERT_EQ(d.vertices.size(), 4u);
  // Two triangles that share the edge between corners 1 and 2.
  EXPECT_EQ(d.indices, (std::vector<int>{0, 1, 2, 2, 1, 3}));
  // Centred on its anchor, doubled: 40 x 20 around (100, 100).
  expect_near({d.vertices[0].x, d.vertices[0].y}, {80, 90});
  expect_near({d.vertices[3].x, d.vertices[3].y}, {120, 110});
  // Texture rows run downwards: the bottom-left corner samples the lower page row.
  expect_near({d.vertices[0].u, d.vertices[0].v}, {0.1f, 0.4f});
  // The rectangle (20, 30, 20, 10) on a 200 x 100 page gives u from 20 / 200 = 0.1 to 40 / 200 =
  // 0.2, and v from 40 / 100 = 0.4 at the bottom to 0.3 at the top.
  expect_near({d.vertices[3].u, d.vertices[3].v}, {0.2f, 0.3f});
}

TEST_F(Rendering, FlippedSpriteSwapsTextureCorners) {
  Sprite* s = sprite({20, 30, 20, 10});
  s->set_flipped_x(true);
  scene_->add_child(s);
  step();
  ASSERT_EQ(draws().size(), 1u);
  // The left corner now samples the right edge, u = 40 / 200 = 0.2, while v stays as it was.
  expect_near({draws()[0].vertices[0].u, draws()[0].vertices[0].v}, {0.2f, 0.4f});
}

struct CascadeCase {
  bool cascade;
  uint8_t child_alpha;
  Color3B child_color;
};

// Rendering is not itself a parameterised fixture, so the parameter interface is mixed in beside
// it.
class Cascade : public Rendering, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(Cascade, ChildrenInheritOpacityAndColourOnlyWhenEnabled) {
  // A plain node draws nothing itself, so the one draw call expected below belongs to the item.
  Node* menu = Node::create();
  menu->set_opacity(128);
  menu->set_color({255, 0, 255});
  menu->set_cascade_opacity_enabled(GetParam().cascade);
  menu->set_cascade_color_enabled(GetParam().cascade);
  scene_->add_child(menu);
  Sprite* item = sprite();
  item->set_opacity(128);
  menu->add_child(item);
  step();
  ASSERT_EQ(draws().size(), 1u);
  const Vertex& v = draws()[0].vertices[0];
  EXPECT_EQ(v.a, GetParam().child_alpha);
  EXPECT_EQ((Color3B{v.r, v.g, v.b}), GetParam().child_color);
  // The value the node reports must agree with the alpha that was drawn.
  EXPECT_EQ(item->displayed_opacity(), GetParam().child_alpha);
}

// With cascading on, the opacities multiply: 128 * 128 / 255 is about 64, and the white item takes
// the parent's colour. With it off, the item keeps its own 128 and white.
INSTANTIATE_TEST_SUITE_P(Flags, Cascade,
                         ::testing::Values(CascadeCase{true, 64, {255, 0, 255}},
                                           CascadeCase{false, 128, {255, 255, 255}}));

TEST_F(Rendering, DrawOrderFollowsZThenArrivalAndSkipsInvisible) {
  Sprite* parent = sprite({0, 0, 10, 10});
  scene_->add_child(parent);
  Sprite* above = sprite({10, 0, 10, 10});
  Sprite* below = sprite({20, 0, 10, 10});
  Sprite* hidden = sprite({30, 0, 10, 10});
  // Visible in its own right, so its absence from the result shows that a hidden node hides its
  // whole subtree.
  Sprite* under_hidden = sprite({40, 0, 10, 10});
  parent->add_child(above, 1);
  parent->add_child(below, -1);
  parent->add_child(hidden, 0);
  hidden->add_child(under_hidden);
  hidden->set_visible(false);
  step();
  std::vector<float> order;
  // Each sprite has a different x on the page, so u * 200 tells which one was drawn. Rounding
  // removes float error.
  for (const auto& d : draws()) order.push_back(std::round(d.vertices[0].u * 200));
  // A child with negative z is drawn before its parent (x 0), and one with positive z after it.
  EXPECT_EQ(order, (std::vector<float>{20, 0, 10}));
}

TEST_F(Rendering, LayerColorFillsItsRectangle) {
  auto* layer = LayerColor::create({10, 20, 30, 40}, 100, 50);
  layer->set_position(5, 5);
  scene_->add_child(layer);
  step();
  ASSERT_EQ(draws().size(), 1u);
  EXPECT_EQ(draws()[0].texture, nullptr);
  const Vertex& top_right = draws()[0].vertices[3];
  // The layer is placed by its lower-left corner: (5, 5) plus 100 x 50 gives (105, 55).
  expect_near({top_right.x, top_right.y}, {105, 55});
  EXPECT_EQ(top_right.a, 40);
  EXPECT_EQ(top_right.r, 10);
}

}  // namespace
}  // namespace engine_test
