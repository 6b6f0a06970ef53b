// What the scenario scripts cannot reach: the back key against an armed
// booster and a tutorial, the figures of the challenge and versus results,
// the shop's gold after a host purchase, and the saved files of a clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../board/test_peers.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "cli/scenario_runner.h"
#include "effects/score_goals.h"
#include "engine/actions.h"
#include "engine/events.h"
#include "hud/hud.h"
#include "modes/versus_mode.h"
#include "platform/desktop/desktop_host.h"
#include "screens/game_popups.h"
#include "screens/hud_fixture.h"
#include "screens/tutorial.h"
#include "state/host_bridge.h"

namespace {

namespace fs = std::filesystem;

class PopupTest : public HudTest {
 protected:
  void back() {
    auto& events = engine::Director::instance().event_dispatcher();
    events.dispatch_key(engine::KeyCode::back, true);
    events.dispatch_key(engine::KeyCode::back, false);
  }
  // The digits drawn on the result at height y, left to right, as text.
  std::string result_digits(float y, const char* prefix) const {
    std::vector<std::pair<float, char>> found;
    for (engine::Node* child : layer->popups().result_popup()->children()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      const std::string name = frame_of(sprite);
      if (!sprite || sprite->position_y() != y || name.rfind(prefix, 0) != 0) continue;
      const char d = name[std::strlen(prefix)];
      if (d >= '0' && d <= '9' && name[std::strlen(prefix) + 1] == '.') found.push_back({sprite->position_x(), d});
    }
    std::sort(found.begin(), found.end());
    std::string text;
    for (auto& [x, d] : found) text += d;
    return text;
  }
};

TEST_F(PopupTest, BackKeyCancelsABoosterFirstThenPausesAndIsIgnoredDuringATutorial) {
  ASSERT_NE(build(), nullptr);
  layer->boosters().set_active_item(0);
  back();
  EXPECT_EQ(layer->boosters().active_item(), -1);
  EXPECT_EQ(ex_cPopup, 0) << "only the booster is cancelled";
  back();
  EXPECT_EQ(ex_cPopup, 11);
  EXPECT_TRUE(layer->popups().pause_popup()->is_visible());
  EXPECT_FALSE(layer->hud().hud_menu()->is_enabled());
  back();
  EXPECT_EQ(ex_cPopup, 0);
  EXPECT_TRUE(layer->hud().hud_menu()->is_enabled());
  EXPECT_FALSE(layer->hud().dim_layer()->is_visible());

  TutorialTestPeer::set_tutorial_step(layer->tutorial(), 0);
  layer->tutorial().tutorial_show_box(0);
  back();
  EXPECT_EQ(ex_cPopup, 0) << "the tutorial box keeps the key";
  // Without its box (stage 1's free move, a finger pointing) the key pauses as in play.
  layer->tutorial().tutorial_box()->set_visible(false);
  back();
  EXPECT_EQ(ex_cPopup, 11);
  back();
  EXPECT_EQ(ex_cPopup, 0);
  EXPECT_TRUE(layer->hud().dim_layer()->is_visible()) << "the tutorial's dim stays";
}

TEST_F(PopupTest, ChallengeResultPaysTwoGoldPerThousandAndKeepsTheBest) {
  ex_cPlaytype = play_type::challenge;
  ASSERT_NE(build(), nullptr);
  struct Case {
    int32_t score, best_before, gold, best_after;
    const char* best_shown;
  };
  // The best shown is the true best, also below 5000.
  for (const Case& c : {Case{12345, 0, 24, 12345, "12345"}, Case{999, 0, 0, 999, "999"},
                        Case{4000, 3000, 8, 4000, "4000"}, Case{2000, 70000, 4, 70000, "70000"}}) {
    SCOPED_TRACE(c.score);
    ex_nGold = 100;
    ex_nArcdScore = c.best_before;
    layer->score_goals().set_score(c.score);
    layer->popups().view_result();
    EXPECT_EQ(ex_nGold, 100 + c.gold);
    EXPECT_EQ(ex_nArcdScore, c.best_after);
    EXPECT_EQ(result_digits(255, "num_playtime"), c.best_shown);
    EXPECT_EQ(result_digits(510, "toptitle_stage"), std::to_string(c.gold));
    EXPECT_EQ(visible_button_tags(*layer->popups().result_popup()), (std::vector<int>{35, 36}));
    EXPECT_FALSE(layer->popups().touch_listener()->is_enabled());
  }
}

TEST_F(PopupTest, VersusResultShowsThePlayTimeAsMinutesAndSeconds) {
  ex_cPlaytype = play_type::versus;
  ASSERT_NE(build(), nullptr);
  VersusTestPeer::set_versus_time(layer->versus(), 3725.9f);
  layer->turn().enter_result();
  layer->score_goals().set_score(2600);
  layer->popups().view_result();
  EXPECT_EQ(result_digits(365, "num_playtime"), "6205");
  EXPECT_EQ(result_digits(257, "toptitle_stage"), "2600");
  VersusTestPeer::set_versus_time(layer->versus(), 99 * 60 * 3);
  layer->popups().view_result();
  EXPECT_EQ(result_digits(365, "num_playtime"), "9900") << "minutes stop at 99";
}

// A versus win, by score or by the opponent's leaving, credits two gold under the ceiling every credit has,
// and the result shows the two that were credited.
TEST_F(PopupTest, VersusWinCreditsAndShowsTwoGoldUnderTheCeiling) {
  ex_cPlaytype = play_type::versus;
  ASSERT_NE(build(), nullptr);
  struct Case {
    int32_t gold_before, gold_after;
    bool by_leaving;
  };
  for (const Case& c : {Case{10, 12, false}, Case{INT32_MAX - 1, INT32_MAX, false}, Case{INT32_MAX, INT32_MAX, true},
                        Case{7, 9, true}}) {
    SCOPED_TRACE(c.gold_before);
    ASSERT_NE(build(), nullptr);
    ex_nGold = c.gold_before;
    if (c.by_leaving) {
      layer->versus().view_multi_exception_popup(0, true);
    } else {
      layer->score_goals().set_score(2490);
      layer->score_goals().score_proc(-1, -1, 20);
    }
    EXPECT_EQ(layer->turn().game_state(), turn::result);
    EXPECT_EQ(ex_nGold, c.gold_after);
    layer->popups().view_result();
    EXPECT_EQ(result_digits(510, "toptitle_stage"), "2");
  }
}

TEST_F(PopupTest, ShopShowsTheGoldOfAPurchaseMadeWhileItIsOpen) {
  DesktopHostSettings settings;
  settings.sandbox_store = true;
  settings.locale = {"en_GB", "GB"};
  DesktopHost host(settings);
  host.install();
  ASSERT_NE(build(), nullptr);
  ex_nGold = 20;
  layer->popups().view_shop_popup();
  auto gold_shown = [&] {
    std::string text;
    for (int tag = 210; tag < 215; ++tag)
      if (auto* d = dynamic_cast<engine::Sprite*>(layer->popups().shop_popup()->get_child_by_tag(tag)))
        text += frame_of(d).substr(8, 1);  // "num_coin5.webp"
    return text;
  };
  EXPECT_EQ(gold_shown(), "20");
  layer->cb_gamemenu_touched(layer->popups().shop_popup()->menu()->get_child_by_tag(25));
  engine::Director::instance().step_frame();  // the store's answer arrives
  engine::Director::instance().step_frame();  // the frame step sees the credit
  EXPECT_EQ(ex_nGold, 20 + kSandboxProductAmounts[0]);
  EXPECT_EQ(gold_shown(), std::to_string(20 + kSandboxProductAmounts[0]));
  EXPECT_EQ(ex_cCharge, 0);
  host.uninstall();
}

class RecordingHostCalls : public HostTransport {
 public:
  bool call_static(const char*, const char* method, const char*, const std::vector<HostArg>&) override {
    calls.push_back(method);
    return true;
  }
  int count(const std::string& method) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), method));
  }
  std::vector<std::string> calls;
};

// The advertising requests: the pause swaps the banner for the medium advert
// and back; after next (once the review is answered) a full-screen advert
// every second stage up to index 49 and every stage after; after the pause's
// retry one above index 49.
TEST_F(PopupTest, AdvertsAreRequestedAtTheirMoments) {
  RecordingHostCalls host;
  set_host_transport(&host);
  for (int index : {41, 42, 43, 61, 62}) {
    ex_nProbIdx = static_cast<int16_t>(index);
    assets_.write(Board::stage_file_name(0, ex_nProbIdx, 0), StageBytes().bytes);
  }
  ex_nProbIdx = 40;
  ASSERT_NE(build(), nullptr);
  auto press = [&](int tag) {
    engine::MenuItem* button = engine::MenuItem::create();
    button->set_tag(tag);
    layer->cb_gamemenu_touched(button);
  };
  host.calls.clear();
  press(0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"doBannerAdOff", "doMiddleAdOn"}));
  press(16);
  EXPECT_EQ(host.count("doMiddleAdOff"), 1);
  EXPECT_EQ(host.count("doBannerAdOn"), 1);

  ex_cInfo[2] = 2;
  std::vector<int> full_ads;
  for (int next_index : {41, 42, 43, 61, 62}) {
    ex_nProbIdx = static_cast<int16_t>(next_index);  // as the cleared stage's result left it
    host.calls.clear();
    press(34);
    full_ads.push_back(host.count("doFullAdOn"));
  }
  EXPECT_EQ(full_ads, (std::vector<int>{0, 1, 0, 1, 1}));

  for (auto [index, ads] : {std::pair{43, 0}, std::pair{62, 1}}) {
    ex_nProbIdx = static_cast<int16_t>(index);
    press(0);
    host.calls.clear();
    press(15);
    EXPECT_EQ(host.count("doFullAdOn"), ads) << index;
  }
  set_host_transport(nullptr);
}

// Leaving while the celebration plays and an action chain runs on the board:
// neither completes afterwards, and the menu takes over after 0.3 s.
TEST_F(PopupTest, LeavingStopsAnimationsAndChainsBeforeTheyComplete) {
  ASSERT_NE(build(), nullptr);
  layer->turn().enter_result();
  layer->popups().cb_resultTimer(0);
  bool chain_done = false;
  GridObjSprite* piece = layer->board().obj_grid()[4][4];
  ASSERT_NE(piece, nullptr);
  piece->run_action(engine::Sequence::create(
      {engine::DelayTime::create(0.5f), engine::CallFunc::create([&] { chain_done = true; })}));
  for (int i = 0; i < 10; ++i) engine::Director::instance().step_frame();
  layer->pre_replaceScene();
  EXPECT_EQ(layer->popups().key_listener(), nullptr) << "the layer's listeners are gone";
  for (int i = 0; i < 150; ++i) engine::Director::instance().step_frame();
  EXPECT_EQ(g_cRltPopupView, 0) << "the celebration never reported its end";
  EXPECT_FALSE(chain_done);
  engine::Scene* now = engine::Director::instance().running_scene();
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, scene_) << "the menu replaced the game scene";
  EXPECT_EQ(engine::SpriteFrameCache::instance().get_sprite_frame_by_name("ui_top.webp"), nullptr)
      << "the game's sheets are released";
}

std::vector<uint8_t> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A 3-star replay of a 2-star stage, the chest counting: the progress and time
// files hold exactly the new state in their fixed layouts.
TEST(ClearSaves, ProgressAndTimeFilesHoldTheNewStarsByteForByte) {
  const fs::path data = fs::temp_directory_path() / ("tess-result-saves-" + std::to_string(::getpid()));
  fs::remove_all(data);
  std::stringstream script;
  script << "data " << data.string() << "\nstage clear3.txt\nprogress";
  for (int i = 0; i < 20; ++i) script << " 0";
  script << " 2 0 0 0 0 0 0 0 0 0 4\nindex 20\nstart\ntap 1 1\nframes 400\nexpect ex_cPopup 14\n";
  ScenarioOptions options;
  options.assets_dir = TESS_ASSET_DIR;
  options.script_dir = std::string(TESS_SOURCE_DIR) + "/tests/result/scenarios";
  std::ostringstream out, err;
  {
    ScenarioRunner runner(options, out, err);
    ASSERT_EQ(runner.run(script, "saves.scn"), 0) << err.str();
  }
  std::vector<uint8_t> prob(5000, 5);
  for (int i = 0; i < 20; ++i) prob[i] = 0;
  prob[20] = 3;
  for (int i = 21; i < 30; ++i) prob[i] = 0;
  prob[30] = 4;
  EXPECT_EQ(read_file(data / "vantorProb.dat"), prob);
  std::vector<uint8_t> time(19, 0);
  time[18] = 1;  // one more star towards the chest
  EXPECT_EQ(read_file(data / "vantorTime.dat"), time);
  fs::remove_all(data);
}

}  // namespace

namespace {

// The result is the one popup on screen: one left open under it (a pause, an exit question) goes, and the next
// stage starts with none.
TEST_F(PopupTest, TheResultClosesAnyPopupUnderIt) {
  ASSERT_NE(build(), nullptr);
  for (auto* popup : {static_cast<engine::Node*>(layer->popups().pause_popup()),
                      static_cast<engine::Node*>(layer->popups().exit_popup())}) {
    popup->set_visible(true);
    layer->turn().enter_result();
    layer->popups().view_result();
    EXPECT_FALSE(popup->is_visible());
    EXPECT_TRUE(layer->popups().result_popup()->is_visible());
    EXPECT_EQ(ex_cPopup, 14);
  }
}

}  // namespace
