// A toast asked for before any scene (a save that fails while the files are
// first read at start-up) is not lost: the desktop host shows it on the first
// scene there is.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layer.h"
#include "platform/desktop/desktop_host.h"
#include "state/host_calls.h"
#include "state/state_fixture.h"

namespace {

using DesktopToastTest = StateTest;

TEST_F(DesktopToastTest, AToastBeforeTheFirstSceneShowsOnIt) {
  auto& director = engine::Director::instance();
  DesktopHostSettings settings;
  settings.locale = {"en_GB", "GB"};
  DesktopHost host(settings);
  host.install();
  ASSERT_EQ(director.running_scene(), nullptr);
  doToastMessage("Your progress could not be saved.");
  director.step_frame();  // still no scene: the toast keeps waiting
  director.run_with_scene(engine::Scene::create());
  for (int frame = 0; frame < 3; ++frame) director.step_frame();
  engine::Scene* scene = director.running_scene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->children().size(), 1u) << "the toast is drawn over the first scene";
  for (int frame = 0; frame < 60 * 3; ++frame) director.step_frame();
  EXPECT_TRUE(scene->children().empty()) << "and goes after a few seconds";
  host.uninstall();
  director.reset();
}

}  // namespace
