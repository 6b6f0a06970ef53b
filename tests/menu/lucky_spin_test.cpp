// The prize wheel both scenes share: the draw table, crediting, the
// frame-counted wheel that always stops on its prize, the lights, skip and
// the ends of a spin in the menu.
#include "screens/lucky_spin.h"

#include <algorithm>
#include <set>

#include "menu_fixture.h"
#include "state/codes.h"
#include "state/host_bridge.h"

namespace {

// Records the names of the host methods called.
struct RecordingHost : HostTransport {
  // Holds the names in call order, each copied into its own string. call_static always answers
  // true, so the game sees each call as delivered.
  std::vector<std::string> methods;
  bool call_static(const char*, const char* method, const char*, const std::vector<HostArg>&) override {
    methods.push_back(method);
    return true;
  }
};

// Checks the first and last draw of each range. Of the 100 draws, 0 to 69 give 10 gold (70), 70 to
// 89 give 100 gold (20), 90 to 93 the hammer (4), 94 to 96 the blue missile (3), 97 and 98 the red
// one (2) and 99 the syringe (1).
TEST(SpinDraw, EveryBoundaryOfTheDrawTable) {
  const std::pair<int, uint8_t> cases[] = {
      {0, kSpinGold10},      {69, kSpinGold10},     {70, kSpinGold100},     {89, kSpinGold100},
      {90, kSpinHammer},     {93, kSpinHammer},     {94, kSpinBlueMissile}, {96, kSpinBlueMissile},
      {97, kSpinRedMissile}, {98, kSpinRedMissile}, {99, kSpinSyringe},
  };
  for (const auto& [draw, prize] : cases) EXPECT_EQ(spin_prize_for_draw(draw), prize) << "draw " << draw;
}

TEST_F(MenuTest, PrizesCreditGoldAlwaysAndBoostersUpToTheirCap) {
  ex_nGold = 5;
  credit_spin_prize(kSpinGold10);
  credit_spin_prize(kSpinGold100);
  EXPECT_EQ(ex_nGold, 115);
  const std::pair<uint8_t, int> boosters[] = {
      {kSpinHammer, 0}, {kSpinBlueMissile, 1}, {kSpinRedMissile, 2}, {kSpinSyringe, 3}};
  for (const auto& [prize, item] : boosters) {
    // One below the cap: the first credit reaches 32765 and the second must change nothing.
    ex_nItem[item] = 32764;
    credit_spin_prize(prize);
    EXPECT_EQ(ex_nItem[item], 32765) << "a stock of 32764 still rises";
    credit_spin_prize(prize);
    EXPECT_EQ(ex_nItem[item], 32765) << "a stock of 32765 is not raised";
  }
  EXPECT_EQ(ex_nItem[4], 2) << "the magic wand is never a prize";
  // Reads the saved values back into the globals, so the gold checked next is what the file holds,
  // not what was left in memory.
  ASSERT_TRUE(itemscoreRead());
  EXPECT_EQ(ex_nGold, 115) << "the item file was written";
}

TEST_F(MenuTest, TheWheelStopsOnItsPrizeInTheNinthTurnWithPegSounds) {
  MenuLayer* layer = open_menu();
  ASSERT_NE(layer, nullptr);
  LuckySpin& spin = *layer->spin;
  for (uint8_t prize = 0; prize < 6; ++prize) {
    spin.open(menu_popup_id::free_spin);
    // The fields are set by hand instead of pressing GO, so that each of the six prizes is covered
    // whatever a draw would give. Prizes lie 60 degrees apart: prize 5 has its target at 300.
    spin.spin_prize = prize;
    spin.spin_target = static_cast<int16_t>(prize * 60);
    spin.spin_turns = 0;
    spin.spinning = 1;
    int steps = 0;
    // The step limit turns a wheel that never stops into a failed check below instead of a hung
    // test.
    while (spin.spinning && steps < 5000) {
      spin.wheel_step();
      ++steps;
    }
    EXPECT_FALSE(spin.spinning) << "prize " << int(prize);
    // The count starts at 0 and goes up with each full turn, so 8 means the wheel stopped during
    // the ninth.
    EXPECT_EQ(spin.spin_turns, 8) << "prize " << int(prize);
    // The wheel moves in steps and may stop slightly off: for prize 2, with its target at 120,
    // anything from 118 to 122 passes.
    EXPECT_LE(std::abs(spin.spin_angle - spin.spin_target), 2) << "prize " << int(prize);
    spin.close();
  }
  // A real spin, frame by frame: the needle clicks over the pegs.
  ASSERT_TRUE(press(menu_tag::free_spin));
  ASSERT_TRUE(press(menu_tag::spin_go));
  frames(600);
  int pegs = 0;
  for (const std::string& line : audio.log()) pegs += line.find("36_wh") != std::string::npos;
  EXPECT_GT(pegs, 0) << "the needle clicks over the pegs";
}

TEST_F(MenuTest, TheLightsSwapEveryThirtyFrames) {
  MenuLayer* layer = open_menu();
  ASSERT_TRUE(press(menu_tag::free_spin));
  engine::Node* popup = layer->spin->popup();
  // Also gives false when no child uses the frame, so the EXPECT_TRUE checks are what prove that
  // both pictures exist.
  auto shown = [&](const char* frame) {
    for (engine::Node* child : popup->children())
      if (frame_of(child) == frame) return child->is_visible();
    return false;
  };
  EXPECT_FALSE(shown("spin1.webp"));
  EXPECT_TRUE(shown("spin2.webp"));
  frames(30);
  EXPECT_TRUE(shown("spin1.webp"));
  EXPECT_FALSE(shown("spin2.webp"));
  // 29 frames without a change and then a swap on the next one pin the period to exactly 30.
  frames(29);
  EXPECT_TRUE(shown("spin1.webp"));
  frames(1);
  EXPECT_FALSE(shown("spin1.webp"));
  EXPECT_TRUE(shown("spin2.webp"));
}

TEST_F(MenuTest, SkipRevealsAtOnceWithTheWheelOnItsTarget) {
  MenuLayer* layer = open_menu();
  ASSERT_TRUE(press(menu_tag::free_spin));
  ASSERT_TRUE(press(menu_tag::spin_go));
  // Taken after GO because GO already credits the prize. Comparing with these values at the end
  // would catch a second credit at skip or reveal.
  const int32_t gold_after_go = ex_nGold;
  const int16_t items_after_go = ex_nItem[0] + ex_nItem[1] + ex_nItem[2] + ex_nItem[3];
  ASSERT_TRUE(press(menu_tag::spin_skip));
  LuckySpin& spin = *layer->spin;
  EXPECT_FALSE(spin.is_spinning());
  engine::Node* popup = spin.popup();
  EXPECT_FLOAT_EQ(layer->spin->popup()->get_child_by_tag(kSpinPrizeTag) ? 1 : 0, 1);
  int wheel_found = 0;
  for (engine::Node* child : popup->children()) {
    if (frame_of(child) != "spin0.webp") continue;
    ++wheel_found;
    // Skipping puts the wheel exactly on its target, without the two degrees allowed to a wheel
    // that runs down by itself.
    EXPECT_FLOAT_EQ(child->rotation(), spin.spin_target);
  }
  EXPECT_EQ(wheel_found, 1);
  EXPECT_EQ(item(popup, menu_tag::spin_collect), nullptr) << "GET waits for the prize to grow";
  key_back();
  EXPECT_EQ(ex_cPopup, menu_popup_id::free_spin) << "the back key waits for the reveal";
  // At 60 frames a second, 43 frames are about 0.717 s, just past the 0.7 s the prize takes to
  // grow.
  frames(43);
  ASSERT_NE(item(popup, menu_tag::spin_collect), nullptr) << "0.7 s later GET shows";
  EXPECT_EQ(ex_nGold, gold_after_go) << "the prize was credited once, at GO";
  EXPECT_EQ(ex_nItem[0] + ex_nItem[1] + ex_nItem[2] + ex_nItem[3], items_after_go);
}

TEST_F(MenuTest, TheBackKeySkipsThenCollectsAFreeSpin) {
  MenuLayer* layer = open_menu();
  ASSERT_TRUE(press(menu_tag::free_spin));
  ASSERT_TRUE(press(menu_tag::spin_go));
  frames(5);
  key_back();
  EXPECT_FALSE(layer->spin->is_spinning()) << "back while turning reveals";
  // Long enough for the reveal to finish; before that the back key does nothing, so the second
  // press would not close the popup.
  frames(60);
  key_back();
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
  EXPECT_NE(ex_lSpinTime, 0) << "leaving a revealed free spin by back starts the cooldown";
  EXPECT_EQ(layer->spin->popup()->get_child_by_tag(kSpinPrizeTag), nullptr) << "the prize picture is gone";
}

TEST_F(MenuTest, ATreasureSpinNeverTouchesTheFreeSpinTime) {
  // Both a zero and a recent time are tried, so the test would notice a treasure spin that sets
  // the time as well as one that clears it.
  for (int64_t spin_time : {int64_t{0}, kClock - 100}) {
    progress_up_to(40);
    ex_lSpinTime = spin_time;
    ex_nTreasureIdx = 40;  // on the current stage, so it can be opened
    ex_lTreasureTime = kClock - 10;
    MenuLayer* layer = open_menu();
    ASSERT_TRUE(press(menu_tag::treasure + 40, layer->map_view)) << spin_time;
    EXPECT_EQ(ex_cPopup, menu_popup_id::treasure_spin);
    // Opening the popup already uses up the treasure: its index and time are cleared before GO is
    // pressed.
    EXPECT_EQ(ex_nTreasureIdx, 0);
    EXPECT_EQ(ex_lTreasureTime, 0);
    ASSERT_TRUE(press(menu_tag::spin_go));
    // No skip here: the wheel has to stop by itself and the prize has to grow before GET can be
    // pressed.
    frames(700);
    ASSERT_TRUE(press(menu_tag::spin_collect));
    EXPECT_EQ(ex_cPopup, menu_popup_id::none);
    EXPECT_EQ(ex_lSpinTime, spin_time);
  }
}

// The game screen's way: its own layer and tags, a treasure spin (4) whose
// reveal tells the host, GET handing the end back to the screen.
TEST_F(MenuTest, OnAnotherScreenTheWheelAnswersItsOwnTagsAndReportsTheTreasure) {
  RecordingHost host;
  // The transport is a pointer to a local, so it has to be taken out again before the test
  // returns.
  set_host_transport(&host);
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* screen = engine::Layer::create();
  scene->add_child(screen);
  engine::Director::instance().run_with_scene(scene);
  std::vector<int> pressed;
  // The callback refers to spin inside spin's own initialiser. That works because it runs only on
  // a press, after construction has finished.
  LuckySpin spin(screen, kGameSpinTags, {360, 640}, [&](engine::Ref* sender) {
    const int tag = static_cast<engine::Node*>(sender)->tag();
    pressed.push_back(tag);
    spin.press(tag);
  });
  int done = 0, revealed = 0;
  spin.on_done = [&](bool collected) {
    EXPECT_TRUE(collected);
    ++done;
  };
  // Counts a reveal only if the prize reported is the one the wheel holds.
  spin.on_revealed = [&](uint8_t prize) { revealed += prize == spin.spin_prize; };
  spin.open(4);
  EXPECT_EQ(ex_cPopup, 4);
  // Called directly, not through the callback above, so this refused tag does not show up in the
  // list of pressed tags compared at the end.
  EXPECT_FALSE(spin.press(menu_tag::spin_go)) << "the menu's tags are not this screen's";
  ASSERT_TRUE(press(kGameSpinTags.go, screen));
  EXPECT_NE(spin.spin_prize, kSpinNoPrize);
  ASSERT_TRUE(press(kGameSpinTags.skip, screen));
  EXPECT_NE(std::find(host.methods.begin(), host.methods.end(), "doFirstTreasureGet"), host.methods.end());
  EXPECT_NE(std::find(host.methods.begin(), host.methods.end(), "doInfoChange"), host.methods.end());
  frames(45);
  EXPECT_EQ(revealed, 1);
  ASSERT_TRUE(press(kGameSpinTags.get, screen));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(pressed, (std::vector<int>{kGameSpinTags.go, kGameSpinTags.skip, kGameSpinTags.get}));
  spin.close();
  EXPECT_FALSE(spin.is_open());
  set_host_transport(nullptr);
}

}  // namespace
