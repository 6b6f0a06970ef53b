// A 4.x export with a skin, a sequence and an additive slot, drawn by the
// SDL backend off screen and read back pixel by pixel. Set
// TESS_SKELETON_SCREENSHOT to a path to keep the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/layer.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/skeleton.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Page regions, 16 x 16 each: the body, three wing frames, the glow.
constexpr const char* kAtlas = R"(
dragon.png
size: 96, 16
format: RGBA8888
filter: Nearest, Nearest
repeat: none
goblin/body
  bounds: 0, 0, 16, 16
wing01
  bounds: 16, 0, 16, 16
wing02
  bounds: 32, 0, 16, 16
wing03
  bounds: 48, 0, 16, 16
glow
  bounds: 64, 0, 16, 16
)";

// The body exists only in the "goblin" skin; the glow, half over it, adds
// light; the wing above flips through its frames every quarter second; a
// mesh tail to its right shows the last wing frame's yellow.
constexpr const char* kSkeleton = R"({
  "skeleton": {"spine": "4.1.20", "width": 32, "height": 32},
  "bones": [{"name": "root"}, {"name": "wing", "parent": "root", "y": 16}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "glow", "bone": "root", "attachment": "glow", "blend": "additive"},
    {"name": "wing", "bone": "wing", "attachment": "wing"},
    {"name": "tail", "bone": "root", "attachment": "tail"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "glow": {"glow": {"x": 8, "width": 16, "height": 16}},
      "wing": {"wing": {"width": 16, "height": 16, "sequence": {"count": 3, "start": 1, "digits": 2}}},
      "tail": {"tail": {"type": "mesh", "path": "wing03", "uvs": [0, 1, 1, 1, 1, 0, 0, 0],
                        "triangles": [0, 1, 2, 0, 2, 3], "vertices": [8, 8, 24, 8, 24, 24, 8, 24]}}
    }},
    {"name": "goblin", "attachments": {"body": {"body": {"path": "goblin/body", "width": 16, "height": 16}}}}
  ],
  "animations": {"flap": {
    "bones": {"wing": {"rotate": [{"value": 0, "curve": [0.3, 0, 0.6, 0]}, {"time": 1, "value": 0}]}},
    "attachments": {"default": {"wing": {"wing": {"sequence": [{"mode": "loop", "delay": 0.25}]}}}}
  }}
})";

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

class SkeletonRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("skeleton_render_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "ani");
    std::ofstream(root_ / "ani/dragon.atlas") << kAtlas;
    std::ofstream(root_ / "ani/dragon.json") << kSkeleton;
    write_page((root_ / "ani/dragon.png").string());
    backend_ = SdlBackend::create_offscreen(360, 640);
    ASSERT_NE(backend_, nullptr);
    Director::instance().reset();
    Director::instance().set_backend(backend_.get());
    FileUtils::instance().set_assets_root(root_.string());
    SkeletonAnimation::clear_cache();
  }
  void TearDown() override {
    SkeletonAnimation::clear_cache();
    Director::instance().reset();
    Director::instance().set_backend(nullptr);
    FileUtils::instance().set_assets_root("");
    fs::remove_all(root_);
  }

  static void write_page(const std::string& path) {
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 96, 16, 32, SDL_PIXELFORMAT_RGBA32);
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {128, 128, 128}};
    for (int i = 0; i < 5; ++i) {
      SDL_Rect area{16 * i, 0, 16, 16};
      SDL_FillRect(page, &area, SDL_MapRGBA(page->format, colours[i].r, colours[i].g, colours[i].b, 255));
    }
    IMG_SavePNG(page, path.c_str());
    SDL_FreeSurface(page);
  }

  // The frame just drawn, read back at a point in skeleton space (the
  // skeleton stands at the design centre, scaled 8 times; the output is half
  // the design size).
  Rgb pixel_at(float x, float y) {
    std::string path = (root_ / "frame.png").string();
    EXPECT_TRUE(backend_->save_screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr);
    if (!loaded) return {-1, -1, -1};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    int px = static_cast<int>((360 + 8 * x) * 0.5f), py = static_cast<int>((1280 - (640 + 8 * y)) * 0.5f);
    const auto* p = static_cast<const uint8_t*>(rgb->pixels) + py * rgb->pitch + px * 3;
    Rgb colour{p[0], p[1], p[2]};
    SDL_FreeSurface(rgb);
    return colour;
  }

  fs::path root_;
  std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SkeletonRenderTest, SkinSequenceAndAdditiveSlotDrawAsMade) {
  Scene* scene = Scene::create();
  Director::instance().run_with_scene(scene);
  SkeletonAnimation* dragon = SkeletonAnimation::create_with_json_file("ani/dragon.json", "ani/dragon.atlas");
  ASSERT_NE(dragon, nullptr);
  EXPECT_TRUE(dragon->skeleton_data().warnings.empty());
  scene->add_child(dragon);
  dragon->set_position(360, 640);
  dragon->set_scale(8);
  ASSERT_TRUE(dragon->set_animation(0, "flap", true));
  Director::instance().step_frame();
  // Without the skin there is no body: the glow lies on black.
  EXPECT_EQ(pixel_at(-4, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixel_at(4, 0), (Rgb{128, 128, 128}));
  EXPECT_EQ(pixel_at(0, 16), (Rgb{0, 255, 0}));  // first wing frame

  EXPECT_FALSE(dragon->set_skin("knight"));
  ASSERT_TRUE(dragon->set_skin("goblin"));
  for (int i = 0; i < 20; ++i) Director::instance().step_frame();  // 1/3 s: the second frame
  EXPECT_EQ(pixel_at(-4, 0), (Rgb{255, 0, 0}));                    // the body alone
  EXPECT_EQ(pixel_at(4, 0), (Rgb{255, 128, 128}));                 // the glow adds to it
  EXPECT_EQ(pixel_at(12, 0), (Rgb{128, 128, 128}));                // the glow alone
  EXPECT_EQ(pixel_at(0, 16), (Rgb{0, 0, 255}));
  EXPECT_EQ(pixel_at(16, 16), (Rgb{255, 255, 0}));
  EXPECT_EQ(pixel_at(16, 6), (Rgb{0, 0, 0}));
  if (const char* keep = std::getenv("TESS_SKELETON_SCREENSHOT")) backend_->save_screenshot(keep);
}

}  // namespace
}  // namespace engine::testing
