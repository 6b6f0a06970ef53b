// A node with a clip shape (the rows of a stepped board frame) shows only
// inside the union of its rectangles: drawn once when it lies inside one,
// once per rectangle it touches when it straddles, not at all outside.
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

using namespace engine;

// Records every draw with the clip rectangle in force.
class ClipRecorder : public RenderBackend {
 public:
  std::shared_ptr<Texture> load_texture(const std::string&) override { return nullptr; }
  std::shared_ptr<Texture> render_text(const TextRequest&) override { return nullptr; }
  void begin_frame(float, float) override {}
  void draw_triangles(const Texture*, const Vertex*, int, const int*, int) override {}
  void push_clip(const Rect& r) override { clips.push_back(r); }
  void pop_clip() override { clips.pop_back(); }
  void end_frame() override {}
  bool save_screenshot(const std::string&, std::string*) override { return false; }
  std::vector<Rect> clips;
  std::vector<std::vector<Rect>> draws;  // the clip stack of each draw
};

class Piece : public Node {
 public:
  explicit Piece(ClipRecorder& out) : out_(out) {}
  void draw(RenderBackend&, const Affine&, uint8_t, Color3B) override { out_.draws.push_back(out_.clips); }

 private:
  ClipRecorder& out_;
};

using ClipShape = EngineTest;

TEST_F(ClipShape, APieceShowsOnlyInsideTheRowsOfTheShape) {
  // Two rows of a frame: a wide one below, a narrow one above it.
  const Rect wide{0, 0, 300, 100}, narrow{100, 100, 100, 100};
  auto shape = std::make_shared<std::vector<Rect>>(std::vector<Rect>{wide, narrow});
  struct Case {
    const char* what;
    Vec2 at;  // centre of a 40 x 40 piece
    float scale;
    std::vector<std::vector<Rect>> draws;
  };
  const Case cases[] = {
      {"inside the wide row: once, unclipped", {50, 50}, 1, {{}}},
      {"inside the narrow row", {150, 150}, 1, {{}}},
      {"across both rows: once in each", {150, 100}, 1, {{wide}, {narrow}}},
      {"falling in above the frame: cut at its top", {150, 190}, 1, {{narrow}}},
      {"beside the narrow row, above the wide one: not drawn", {50, 150}, 1, {}},
      {"grown past the wide row's edge", {20, 50}, 1.5f, {{wide}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClipRecorder out;
    Node* root = Node::create();
    scene_->add_child(root);
    auto* piece = new Piece(out);
    piece->autorelease();
    piece->set_content_size({40, 40});
    piece->set_anchor_point({0.5f, 0.5f});
    piece->set_position(c.at.x, c.at.y);
    piece->set_scale(c.scale);
    piece->set_clip_shape(shape);
    root->add_child(piece);
    root->visit(out, Affine{}, 255, Color3B{});
    EXPECT_EQ(out.draws, c.draws);
    EXPECT_TRUE(out.clips.empty()) << "every clip pushed is popped";
    piece->set_clip_shape(std::make_shared<std::vector<Rect>>());
    out.draws.clear();
    root->visit(out, Affine{}, 255, Color3B{});
    EXPECT_EQ(out.draws, (std::vector<std::vector<Rect>>{{}})) << "an empty shape clips nothing";
    root->remove_from_parent();
  }
}

}  // namespace
}  // namespace engine_test
