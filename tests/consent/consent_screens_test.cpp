// The terms and consent screens beyond what a scenario shows: the click
// sounds of the check boxes, a terms file with missing keys, and the consent
// screen passing on when no consent is needed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenes.h"
#include "cli/scenario_runner.h"
#include "consent/agree_layer.h"
#include "consent/gdpr_manager.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/scroll_view.h"

namespace fs = std::filesystem;

namespace {

// Checks the consent flow at two levels. ConsentScreens feeds short scenario scripts to a
// ScenarioRunner and reads the outcome from the recorded audio log and the runner's scene dump.
// TermsFileTest skips the runner: it builds a temporary assets folder, writes its own terms file
// there, creates an AgreeLayer and reads the labels back. Both work on process-wide singletons
// such as FileUtils and Director, so each fixture sets the assets root before its tests.
class ConsentScreens : public ::testing::Test {
 protected:
  void SetUp() override { engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR); }
  bool run(const std::string& lines) {
    std::istringstream script(lines);
    return runner_.run(script, "t.scn") == 0;
  }
  // Counts over the whole log since its last clear(), so the expected values in a test are running
  // totals and not clicks per step.
  int clicks() {
    const auto log = engine::AudioEngine::instance().recording_backend().log();
    return static_cast<int>(std::count(log.begin(), log.end(), "play snd/1.ogg"));
  }
  std::ostringstream out_, err_;
  ScenarioRunner runner_{ScenarioOptions{}, out_, err_};
};

TEST_F(ConsentScreens, OnlyTheFirstBoxClicksUntilBothAreTicked) {
  ASSERT_TRUE(run("lang ko\nboot\nframes 4\n")) << err_.str();
  // Drops whatever was played during boot, so that the totals below start from zero.
  engine::AudioEngine::instance().recording_backend().clear();
  // Frames between the presses let the effect gate open again.
  ASSERT_TRUE(run("press 0\nframes 4\npress 0\nframes 4\npress 0\nframes 4\npress 0\nframes 4\n")) << err_.str();
  EXPECT_EQ(clicks(), 4) << "the first box clicks at every tick and untick";
  ASSERT_TRUE(run("press 1\nframes 4\npress 1\nframes 4\n")) << err_.str();
  EXPECT_EQ(clicks(), 4) << "the second box alone is silent";
  // Four presses left the first box unticked and two left the second unticked, so these two
  // presses tick both. The scene is still "agree" right after the completing press and has changed
  // four frames later.
  ASSERT_TRUE(run("press 1\nframes 4\npress 0\nexpect scene \"agree\"\nframes 4\nexpect scene \"logo\"\n"))
      << err_.str();
  EXPECT_EQ(clicks(), 5) << "the toggle and the completion ask in the same instant; the gate lets one through";
}

TEST_F(ConsentScreens, WithoutConsentTheScreenPassesOnAtItsFirstTick) {
  ASSERT_TRUE(run("country US\nboot\n")) << err_.str();
  ASSERT_FALSE(GdprManager::getInstance()->showConsent);
  // The scene is put in place by hand because showConsent is false here, and the test is about
  // what the screen does when it is entered anyway.
  engine::Director::instance().replace_scene(create_gdpr_scene());
  runner_.run_frames(1);
  EXPECT_EQ(runner_.dump()["scene"], "gdpr");
  runner_.run_frames(3);
  EXPECT_EQ(runner_.dump()["scene"], "logo");
}

// An assets folder that is the generated one with its own terms file.
class TermsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tess-terms-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "raw");
    // Everything but raw is linked to the real assets; raw is a real folder, so write_terms()
    // writes into the temporary tree and not through a link into the shared assets.
    for (const auto& entry : fs::directory_iterator(TESS_ASSET_DIR))
      if (entry.path().filename() != "raw") fs::create_symlink(entry.path(), root_ / entry.path().filename());
    engine::FileUtils::instance().set_assets_root(root_.string());
    auto& director = engine::Director::instance();
    director.reset();
    director.set_design_resolution_size(720, 1280, engine::ResolutionPolicy::exact_fit);
  }
  // The assets root is restored because FileUtils outlives the fixture and would otherwise point
  // at a deleted folder. remove_all deletes the links themselves, not the files they lead to.
  void TearDown() override {
    engine::Director::instance().reset();
    engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
    fs::remove_all(root_);
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // layer reads it. A second call replaces the old content.
  void write_terms(const std::string& body) { std::ofstream(root_ / "raw/agree_k.xml") << body; }
  // The texts of the first and second window, top to bottom.
  std::vector<std::vector<std::string>> texts(AgreeLayer& layer) {
    std::vector<std::vector<std::string>> windows;
    for (engine::Node* child : layer.children())
      if (auto* view = dynamic_cast<engine::ScrollView*>(child)) {
        std::vector<std::string> lines;
        // The container holds its labels from the bottom up, so inserting each at the front turns
        // the list into reading order.
        for (engine::Node* n : view->container()->children())
          if (auto* label = dynamic_cast<engine::Label*>(n)) lines.insert(lines.begin(), label->string());
        windows.push_back(lines);
      }
    return windows;
  }
  fs::path root_;
};

TEST_F(TermsFileTest, MissingKeysShowAnEmptyLineAndABrokenFileEmptyTexts) {
  std::string body = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
  // Leaves out one key for each window: texts 0 to 10 fill the first and 11 to 16 the second, so 3
  // and 12 must each show as " " without shifting their neighbours.
  for (int i = 0; i <= 16; ++i)
    if (i != 3 && i != 12)
      body += "<key>agree_cotent_" + std::to_string(i) + "</key><string>t" + std::to_string(i) + "</string>";
  write_terms(body + "</dict></plist>");
  AgreeLayer* layer = AgreeLayer::create();
  ASSERT_NE(layer, nullptr);
  auto windows = texts(*layer);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0], (std::vector<std::string>{"t0", "t1", "t2", " ", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}));
  EXPECT_EQ(windows[1], (std::vector<std::string>{"t11", " ", "t13", "t14", "t15", "t16"}));

  write_terms("not a property list");
  layer = AgreeLayer::create();
  ASSERT_NE(layer, nullptr) << "the player can still agree and play";
  windows = texts(*layer);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].size(), 11u);
}

}  // namespace
