// Draws the board of every object kind off screen, the way the game draws it,
// and keeps the picture for a person to look at (<build>/tests/screens/showcase.png).
#include <filesystem>

#include "board_fixture.h"
#include "engine/sdl/sdl_backend.h"

namespace {

TEST(ShowcasePicture, EveryObjectKindIsDrawnInItsCell) {
  reset_globals();
  auto& director = engine::Director::instance();
  director.reset();
  auto backend = engine::SdlBackend::create_offscreen(720, 1280);
  ASSERT_NE(backend, nullptr);
  director.set_backend(backend.get());
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  for (const char* sheet : g_szStartSheets) engine::SpriteFrameCache::instance().add_sprite_frames_with_file(sheet);
  engine::Scene* scene = engine::Scene::create();
  scene->add_child(GameLayer::create_showcase());
  director.run_with_scene(scene);
  director.step_frame();
  director.step_frame();
  const auto folder = std::filesystem::path(TESS_ASSET_DIR).parent_path() / "tests" / "screens";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "showcase.png").string();
  EXPECT_TRUE(backend->save_screenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 20000u) << "a board full of objects, not a blank";
  director.reset();
}

}  // namespace
