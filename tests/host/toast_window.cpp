// A desktop toast in a real window, over a scene, in the player's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/layer.h"
#include "engine/sdl/sdl_backend.h"
#include "platform/desktop/desktop_host.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/texts.h"

namespace {

TEST(ToastWindowTest, ToastShowsOverTheSceneAndGoes) {
  engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
  std::string error;
  auto backend = engine::SdlBackend::create_window("tessolvane toast", 540, 960, &error);
  // Skipping before set_backend means there is nothing to undo: neither the director nor a host
  // has been touched yet.
  if (!backend) GTEST_SKIP() << "no display: " << error;
  auto& director = engine::Director::instance();
  director.set_backend(backend.get());
  auto* scene = engine::Scene::create();
  scene->add_child(engine::LayerColor::create(engine::Color4B{90, 140, 200, 255}));
  // The scene starts with one child, the colour layer. The toast adds a second, so the child
  // counts below, 2 and then 1, follow its appearance and removal.
  director.run_with_scene(scene);

  DesktopHostSettings settings;
  settings.locale = {"ja_JP", "JP"};
  DesktopHost host(settings);
  host.install();
  doToastMessage(desc_text(6));  // the menu's notice on message "o"
  backend->set_keep_last_frame(true);
  for (int frame = 0; frame < 30; ++frame) director.step_frame();
  EXPECT_EQ(scene->children().size(), 2u) << "the toast is on the scene";
  std::filesystem::create_directories(TESS_SCREENS_DIR);
  EXPECT_TRUE(backend->save_screenshot(std::string(TESS_SCREENS_DIR) + "/desktop_toast.png"));
  // Together with the 30 frames above this makes 210, by which time the toast must have removed
  // itself.
  for (int frame = 0; frame < 180; ++frame) director.step_frame();
  EXPECT_EQ(scene->children().size(), 1u) << "and gone after its time";

  // The host and the director are detached while the backend still exists; it is destroyed only
  // when the test returns, and the director holds just a raw pointer to it.
  host.uninstall();
  director.reset();
  reset_globals();
}

}  // namespace
