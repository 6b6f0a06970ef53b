// What opens over the map: the package and sign-in offers, the reward, the
// challenge start, the shop, and the treasure chest with its timer.
#include <cstdlib>
#include <fstream>

#include "engine/label.h"
#include "menu/popups/challenge_popup.h"
#include "menu/popups/package_popup.h"
#include "menu/popups/reward_popup.h"
#include "menu/popups/shop_popup.h"
#include "menu_fixture.h"
#include "state/codes.h"
#include "state/host_entry.h"

namespace {

// The menu's gold display, read from its digit pictures.
int64_t gold_shown(const MenuLayer& menu) {
  // Digits are taken in array order: 3, 2, 0 gives 3, then 32, then 320. Empty places are skipped.
  // The result is -1 when no digit is shown, which keeps an empty display apart from a 0, and -2
  // when a picture is from another set.
  int64_t value = 0;
  bool any = false;
  for (const engine::Sprite* digit : menu.gold_digits) {
    if (!digit) continue;
    const std::string name = MenuTest::frame_name(digit);
    if (name.rfind("num_coin", 0) != 0) return -2;
    // The prefix "num_coin" is 8 characters long, so the digit is at index 8.
    value = value * 10 + (name[8] - '0');
    any = true;
  }
  return any ? value : -1;
}

TEST_F(MenuTest, AFirstRunOffersNeitherAPackageNorSignIn) {
  ASSERT_TRUE(ex_bFirst);
  open_menu();
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
  EXPECT_EQ(ex_cInfo[3], 1);
}

TEST_F(MenuTest, TheTenthStartOffersSignInOnce) {
  {
    std::ofstream info(dir_ / "vantorInfo.dat", std::ios::binary);
    // The start counter is the byte at index 3. It is written as 9, and loading the state counts
    // this start, which makes it 10.
    const char bytes[5] = {1, 1, 0, 9, 0};
    info.write(bytes, 5);
  }
  reset_globals();
  load_global_state();
  ASSERT_EQ(ex_cInfo[3], 10);
  MenuLayer* layer = open_menu();
  EXPECT_EQ(ex_cPopup, menu_popup_id::sign_in_offer);
  EXPECT_FALSE(layer->map_view->is_touch_enabled());
  ASSERT_TRUE(infoRead());
  EXPECT_EQ(ex_cInfo[3], 100) << "saved at once";
  ASSERT_TRUE(press(menu_tag::close));
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
  // Resetting and loading again stands for another start of the program, with only the save file
  // carried over.
  reset_globals();
  load_global_state();
  open_menu();
  EXPECT_EQ(ex_cPopup, menu_popup_id::none) << "the counter is 100 now";
}

TEST_F(MenuTest, ThePackageOfferFollowsTheBoughtPackagesAndItsChance) {
  EXPECT_EQ(PackagePopup::offer_for(0), PackagePopup::Offer::both);
  // Each half of the byte marks one package as bought: 0x10 is the second, which leaves the first
  // on offer, and 0x01 is the first. With 0x11 both are bought and nothing is left to offer.
  EXPECT_EQ(PackagePopup::offer_for(0x10), PackagePopup::Offer::first_only);
  EXPECT_EQ(PackagePopup::offer_for(0x01), PackagePopup::Offer::second_only);
  int offered = 0;
  for (int64_t clock = kClock; clock < kClock + 40; ++clock) {
    for (int8_t bought : {0, 0x11}) {
      progress_up_to(30);
      ex_cInfo[4] = bought;
      engine::clock::set_fixed(clock);
      std::srand(static_cast<unsigned>(clock));
      // The expected draw is worked out here from the same clock. This uses up the first number,
      // so the menu agrees only if it seeds from the clock again when it opens. Draws 0 to 29 of
      // 100 make the offer.
      const bool chance = std::rand() % 100 < 30;
      open_menu();
      const bool expected = bought == 0 && chance;
      EXPECT_EQ(ex_cPopup == menu_popup_id::package_offer, expected) << "clock " << clock << " bought " << int(bought);
      offered += ex_cPopup == menu_popup_id::package_offer;
      if (ex_cPopup == menu_popup_id::package_offer) {
        ASSERT_TRUE(press(menu_tag::close));
      }
    }
  }
  // Without at least one offer, the loop would have checked only the cases where nothing opens.
  EXPECT_GT(offered, 0);
  // Index 29 is the last one without offers. Many clocks are tried so that a single unlucky draw
  // cannot pass for the rule.
  progress_up_to(29);
  ex_cInfo[4] = 0;
  for (int64_t clock = kClock; clock < kClock + 20; ++clock) {
    engine::clock::set_fixed(clock);
    open_menu();
    EXPECT_EQ(ex_cPopup, menu_popup_id::none) << "below stage index 30";
  }
}

TEST_F(MenuTest, ARewardOfMoreThanFiveDigitsShows99999AndCreditsAll) {
  MenuLayer* layer = open_menu();
  ASSERT_TRUE(press(menu_tag::shop));
  host_entry::setReward(123456);
  // The reward is taken up by the next frame, which has to close the open shop before it can show
  // its own popup.
  frames(1);
  EXPECT_EQ(ex_cPopup, menu_popup_id::reward) << "the shop was closed first";
  EXPECT_FALSE(layer->shop_popup->is_shown());
  EXPECT_EQ(ex_nGold, 20 + 123456);
  // The pending amount is cleared once credited, so a later frame does not add it again.
  EXPECT_EQ(ex_nRewardGold, 0);
  EXPECT_EQ(digits_shown(layer->reward_popup->node(), "num_move"), 99999);
  EXPECT_EQ(gold_shown(*layer), 99999) << "the gold display is capped too";
  ASSERT_TRUE(press(menu_tag::close));
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
}

TEST_F(MenuTest, ARewardOverTheOptionsSlideReturnsToTheSlide) {
  MenuLayer* layer = open_menu();
  ASSERT_TRUE(press(menu_tag::options));
  frames(25);
  ASSERT_TRUE(layer->option_items->is_enabled());
  host_entry::setReward(50);
  frames(1);
  EXPECT_EQ(ex_cPopup, menu_popup_id::reward);
  EXPECT_FALSE(layer->option_items->is_enabled()) << "only the slide's items are disabled";
  ASSERT_TRUE(press(menu_tag::close));
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
  EXPECT_TRUE(layer->option_items->is_enabled());
  EXPECT_TRUE(layer->dim->is_visible()) << "back to the open slide";
  EXPECT_FALSE(layer->map_view->is_touch_enabled());
  key_back();
  frames(25);
  EXPECT_FALSE(layer->dim->is_visible());
  EXPECT_TRUE(layer->map_view->is_touch_enabled());
}

TEST_F(MenuTest, TheChallengePopupShowsAtLeast5000AndStartsTheChallenge) {
  // The shown score has a floor of 5000 and a cap of eight digits: 1200 shows as 5000, and
  // 200000000 as 99999999.
  const std::pair<int32_t, int64_t> cases[] = {{1200, 5000}, {5000, 5000}, {123456, 123456}, {200000000, 99999999}};
  for (const auto& [best, shown] : cases) {
    ex_nArcdScore = best;
    MenuLayer* layer = open_menu();
    ASSERT_TRUE(press(menu_tag::challenge));
    EXPECT_EQ(ex_cPopup, menu_popup_id::challenge);
    EXPECT_EQ(digits_shown(layer->challenge_popup->node(), "num_playtime"), shown) << best;
  }
  // The popup of the last round is still open, and its yes button is the one pressed.
  ASSERT_TRUE(press(menu_tag::yes));
  EXPECT_EQ(ex_cPlaytype, 1);
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
  EXPECT_NE(engine::Director::instance().next_scene(), nullptr) << "the game screen takes over";
}

TEST_F(MenuTest, TheShopBuysThroughTheHostAndShowsGoldAfterAPurchase) {
  MenuLayer* layer = open_menu();
  EXPECT_EQ(gold_shown(*layer), 20);
  ASSERT_TRUE(press(menu_tag::shop));
  EXPECT_EQ(digits_shown(layer->shop_popup->node(), "num_coin"), 20);
  host_entry::setCharge(300);
  frames(1);
  // The purchase adds to the starting gold, 20 + 300 = 320, and both displays must follow while
  // the shop stays open.
  EXPECT_EQ(digits_shown(layer->shop_popup->node(), "num_coin"), 320);
  EXPECT_EQ(gold_shown(*layer), 320);
  EXPECT_FALSE(press(menu_tag::free_spin)) << "the menu under the shop is disabled";
  key_back();
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
  EXPECT_FALSE(layer->shop_popup->is_shown());
}

// A long price from the host (the sandbox store's word, a currency with its
// code) is drawn smaller rather than past its button's end.
TEST_F(MenuTest, AShopPriceFitsItsEndOfTheButton) {
  for (auto& price : ex_szChargeMoney) std::snprintf(price, sizeof price, "%s", "SANDBOX 1,234.56 EUR");
  MenuLayer* layer = open_menu();
  ASSERT_TRUE(press(menu_tag::shop));
  int prices = 0;
  for (engine::Node* child : layer->shop_popup->node()->children()) {
    auto* label = dynamic_cast<engine::Label*>(child);
    if (!label || label->string().rfind("SANDBOX", 0) != 0) continue;
    ++prices;
    // The drawn width is the label's own width times its scale, so a long text passes only if it
    // was scaled down.
    EXPECT_LE(label->content_size().width * label->scale_x(), 124.5f);
  }
  EXPECT_EQ(prices, 6);
  // The prices are global, so they are emptied again for the tests that follow.
  for (auto& price : ex_szChargeMoney) price[0] = '\0';
}

TEST_F(MenuTest, FifteenStarsPlaceAChestFifteenStagesAheadWithItsChance) {
  int placed = 0;
  for (int64_t clock = kClock; clock < kClock + 20; ++clock) {
    progress_up_to(40);
    ex_cTreasureStar = 15;
    ex_nTreasureIdx = 0;
    ex_lTreasureTime = 0;
    engine::clock::set_fixed(clock);
    std::srand(static_cast<unsigned>(clock));
    // The same draw as the menu's, taken from the clock as the seed: 0 to 5 of 10 place a chest.
    const bool chance = std::rand() % 10 < 6;
    MenuLayer* layer = open_menu();
    // The stars are spent whether or not the draw places a chest.
    EXPECT_EQ(ex_cTreasureStar, 0);
    // The chest goes 15 stages past the current one, 40 + 15 = 55. Without a chest both the index
    // and the time stay 0.
    EXPECT_EQ(ex_nTreasureIdx, chance ? 55 : 0) << clock;
    EXPECT_EQ(ex_lTreasureTime, chance ? clock : 0);
    EXPECT_EQ(layer->treasure_button != nullptr, chance);
    placed += chance;
    if (chance) {
      EXPECT_TRUE(layer->treasure_button->is_visible());
      EXPECT_FLOAT_EQ(layer->treasure_button->position_y(), stage_map_y(55));
      // The tag carries the stage index on top of a base value, which is how the button of a given
      // stage is found.
      EXPECT_EQ(layer->treasure_button->tag(), menu_tag::treasure + 55);
    }
    ASSERT_TRUE(timeRead());
    EXPECT_EQ(ex_cTreasureStar, 0) << "saved";
  }
  EXPECT_GT(placed, 0);
}

TEST_F(MenuTest, AChestCountsDownIgnoresTapsWhileLockedAndExpiresAtTwelveHours) {
  progress_up_to(40);
  ex_nTreasureIdx = 55;
  ex_lTreasureTime = kClock;
  MenuLayer* layer = open_menu();
  ASSERT_NE(layer->treasure_label, nullptr);
  EXPECT_EQ(layer->treasure_label->string(), "12:00:00");
  // One frame more than a second at 60 frames a second, so the label has counted down once.
  frames(61);
  EXPECT_EQ(layer->treasure_label->string(), "11:59:59");
  // The press itself succeeds, since the button can be pressed. With progress at 40, stage index
  // 55 is locked, so nothing opens and the chest stays.
  ASSERT_TRUE(press(menu_tag::treasure + 55, layer->map_view));
  EXPECT_EQ(ex_cPopup, menu_popup_id::none) << "its stage is still locked";
  EXPECT_EQ(ex_nTreasureIdx, 55);
  // Twelve hours are 43200 seconds, so one second is left here. At exactly 43200 the chest is
  // removed and its index and time are cleared.
  engine::clock::set_fixed(kClock + 43199);
  frames(1);
  EXPECT_EQ(layer->treasure_label->string(), "00:00:01");
  engine::clock::set_fixed(kClock + 43200);
  frames(1);
  EXPECT_EQ(layer->treasure_button, nullptr);
  EXPECT_EQ(item(layer->map_view, menu_tag::treasure + 55), nullptr);
  EXPECT_EQ(ex_nTreasureIdx, 0);
  EXPECT_EQ(ex_lTreasureTime, 0);
  EXPECT_EQ(ex_cTreasureStar, 0);
}

TEST_F(MenuTest, TheSpinButtonDoesNothingDuringTheCooldown) {
  ex_lSpinTime = kClock - 60;
  MenuLayer* layer = open_menu();
  EXPECT_FALSE(layer->free_spin_ready);
  // The cooldown is 21600 seconds, six hours. After 60 of them 21540 are left, which is 05:59:00.
  EXPECT_EQ(layer->spin_label->string(), "05:59:00");
  ASSERT_TRUE(press(menu_tag::free_spin));
  EXPECT_EQ(ex_cPopup, menu_popup_id::none);
  // Exactly six hours ago already counts as run out.
  ex_lSpinTime = kClock - 21600;
  layer = open_menu();
  EXPECT_EQ(ex_lSpinTime, 0) << "a cooldown that ran out while away ends at the build";
  EXPECT_TRUE(layer->free_spin_ready);
}

}  // namespace
