/*
 * These tests drive the application object through its life: launch, splash, map, a stage and
 * back, background and foreground, resizing and shutdown. SetUp only prepares the process-wide
 * singletons, so each test makes the launch call itself, after any change of asset root or backend
 * that the launch has to see. From there nothing moves until a test steps frames by hand, and the
 * results are read from the running scene's first child, the globals and the recorded audio log.
 * Because the director, audio engine and globals are shared by the whole process, they are put
 * back around every test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_delegate.h"
#include "app/logo_layer.h"
#include "board/game_layer.h"
#include "board/temp_assets.h"
#include "effects/score_goals.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/headless_backend.h"
#include "engine/sprite_frame_cache.h"
#include "menu/menu_layer.h"
#include "screens/tutorial.h"
#include "state/globals.h"
#include "state/sound_files.h"

namespace {

// A headless backend that claims a window, so screen-size notices apply.
class FakeWindow : public engine::HeadlessBackend {
 public:
  bool has_window() const override { return true; }
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs side by side out of each other's files. The
    // directory is emptied before use because the launch test expects a first run, with the
    // identifier file newly written.
    dir_ = std::filesystem::temp_directory_path() / ("tess-start-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    reset_globals();
    engine::Director::instance().reset();
    engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR);
    engine::FileUtils::instance().set_writable_path(dir_.string() + "/");
    engine::clock::set_fixed(1000000);
    engine::AudioEngine::instance().set_backend(&audio_);
  }
  void TearDown() override {
    engine::Director::instance().reset();
    // The audio engine outlives the fixture, so it must let go of audio_ before that member is
    // destroyed.
    engine::AudioEngine::instance().set_backend(nullptr);
    engine::clock::set_real();
    std::filesystem::remove_all(dir_);
  }

  // Gives null for no scene, for an empty scene and for a first child of another type, so one null
  // check also tells which screen is showing.
  template <class T>
  T* top_layer() const {
    engine::Scene* scene = engine::Director::instance().running_scene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step_frame();
  }

  std::filesystem::path dir_;
  engine::RecordingAudioBackend audio_;
  AppDelegate app_;
};

TEST_F(StartupTest, PreloadsSheetsAndStateThenShowsTheLogoForOneSecond) {
  ASSERT_TRUE(app_.application_did_finish_launching());
  auto log = audio_.log();
  ASSERT_GE(log.size(), static_cast<size_t>(kEffectFileCount));
  // Entry i of the log must name entry i of the table: the effects are preloaded first and in
  // table order, which is not numeric order.
  for (int i = 0; i < kEffectFileCount; ++i)
    EXPECT_NE(log[i].find(g_szEffectFiles[i]), std::string::npos) << "preload " << i << ": " << log[i];
  EXPECT_NE(log[18].find("snd/20.ogg"), std::string::npos) << "20 is preloaded before 19";
  EXPECT_TRUE(engine::SpriteFrameCache::instance().has_sprite_frame("jewelry_red.webp"));
  EXPECT_TRUE(engine::SpriteFrameCache::instance().has_sprite_frame("dice_o_05.webp"));
  EXPECT_TRUE(ex_bFirst);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "vantoruuid.dat"));
  EXPECT_EQ(engine::Director::instance().design_resolution_size(), (engine::Size{720, 1280}));

  frames(1);
  ASSERT_NE(top_layer<LogoLayer>(), nullptr);
  // At 60 frames a second, 1 + 57 = 58 frames fall just short of the second, and 4 more make 62,
  // just past it.
  frames(57);
  EXPECT_NE(top_layer<LogoLayer>(), nullptr) << "the splash stays for a second";
  frames(4);
  EXPECT_NE(top_layer<MenuLayer>(), nullptr) << "after a second the menu replaces the splash";
}

// Stage 1 of a fresh map, where the map rests at its lower end.
constexpr engine::Vec2 kStageOne{90, 146 + 80};

TEST_F(StartupTest, TappingStageOneOnTheMapPlaysItAndBackReturnsToTheMap) {
  TempAssets assets;
  assets.write("data/map0001.dat", StageBytes().bytes);
  engine::FileUtils::instance().set_assets_root(assets.root());
  app_.application_did_finish_launching();
  // 70 frames carry the launch past the one-second splash, so the map is there to be tapped.
  frames(70);
  ASSERT_NE(top_layer<MenuLayer>(), nullptr);
  auto& dispatcher = engine::Director::instance().event_dispatcher();
  dispatcher.dispatch_touch_began(kStageOne);
  dispatcher.dispatch_touch_ended(kStageOne);
  frames(2);
  GameLayer* game = top_layer<GameLayer>();
  ASSERT_NE(game, nullptr);
  // The stage index counts from 0 while the file names count from 1: index 0 plays map0001.dat.
  EXPECT_EQ(ex_nProbIdx, 0);
  EXPECT_NE(game->board().obj_grid()[0][9], nullptr);
  EXPECT_EQ(game->score_goals().moves_left(), 20);

  // The first play opens with the introduction, which keeps the back key.
  EXPECT_EQ(game->tutorial().tutorial_step(), tutorial::intro);
  game->tutorial().tutorial_end_proc();
  // The back key pauses; leaving from the pause goes back to the menu after a short delay.
  dispatcher.dispatch_key(engine::KeyCode::back, true);
  dispatcher.dispatch_key(engine::KeyCode::back, false);
  frames(2);
  EXPECT_EQ(ex_cPopup, 11);
  // Leaves by calling the layer directly instead of pressing a popup button; the 20 frames cover
  // the delay before the scene changes.
  game->pre_replaceScene();
  frames(20);
  MenuLayer* menu = top_layer<MenuLayer>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->slot_first, 0) << "the map shows the current stage again";
  EXPECT_EQ(menu->home_scroll_y, 0);
}

TEST_F(StartupTest, AStageWithoutItsFileLeadsBackToTheMap) {
  TempAssets assets;  // holds no stage file at all
  engine::FileUtils::instance().set_assets_root(assets.root());
  app_.application_did_finish_launching();
  frames(70);
  ASSERT_NE(top_layer<MenuLayer>(), nullptr);
  auto& dispatcher = engine::Director::instance().event_dispatcher();
  dispatcher.dispatch_touch_began(kStageOne);
  dispatcher.dispatch_touch_ended(kStageOne);
  // Two more frames than in the successful start, as there are two scene changes to get through:
  // into the game and back out.
  frames(4);
  EXPECT_NE(top_layer<MenuLayer>(), nullptr) << "no board: the game scene hands straight back";
}

TEST_F(StartupTest, BackgroundStopsFramesAndForegroundResumes) {
  app_.application_did_finish_launching();
  engine::AudioEngine::instance().play_background_music(kMenuMusic);
  // Drops the preload and play entries, so the exact comparison at the end sees only what the two
  // switches logged.
  audio_.clear();
  app_.application_did_enter_background();
  EXPECT_TRUE(ex_bCall);
  EXPECT_TRUE(engine::Director::instance().is_animation_stopped());
  const int64_t before = engine::Director::instance().frame_count();
  frames(120);
  EXPECT_EQ(engine::Director::instance().frame_count(), before) << "no frame runs in the background";
  app_.application_will_enter_foreground();
  EXPECT_FALSE(engine::Director::instance().is_animation_stopped());
  EXPECT_EQ(audio_.log(), (std::vector<std::string>{"pause_music", "resume_music"}));
}

TEST_F(StartupTest, ScreenSizeNoticesApplyOnlyToRealChanges) {
  FakeWindow window;
  engine::Director::instance().set_backend(&window);
  app_.application_did_finish_launching();
  const engine::Size start = engine::Director::instance().frame_size();
  app_.application_screen_size_changed(0, 900);
  // A zero width and an unchanged size must both be ignored; the one check after them covers the
  // two.
  app_.application_screen_size_changed(static_cast<int>(start.width), static_cast<int>(start.height));
  EXPECT_EQ(engine::Director::instance().frame_size(), start);
  app_.application_screen_size_changed(540, 960);
  EXPECT_EQ(engine::Director::instance().frame_size(), (engine::Size{540, 960}));
  // Only the frame follows the window. The design size stays, and exact fit scales it: 540 / 720
  // and 960 / 1280 are both 0.75.
  EXPECT_EQ(engine::Director::instance().design_resolution_size(), (engine::Size{720, 1280}));
  EXPECT_EQ(engine::Director::instance().resolution_policy(), engine::ResolutionPolicy::exact_fit);
  // The window is a local and is gone before TearDown runs, so the director is reset here while
  // its backend still exists.
  engine::Director::instance().reset();
}

TEST_F(StartupTest, ShutdownUnloadsTheStartSheets) {
  app_.application_did_finish_launching();
  app_.application_will_terminate();
  // The frame cache is a singleton that outlives the application object, so the unloading can
  // still be seen here; the launch test shows this same frame present after a start.
  EXPECT_FALSE(engine::SpriteFrameCache::instance().has_sprite_frame("jewelry_red.webp"));
}

}  // namespace
