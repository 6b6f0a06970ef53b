// The menu's frame step: one host message a frame, sign-in news, the
// opponent found, and the sound switch of the options slide.
#include "menu_fixture.h"
#include "state/codes.h"
#include "state/host_queue.h"

namespace {

// Builds host messages by hand, queues them and steps the menu frame by frame, then checks the
// global state and which items show. A message carries its code in the first char and its payload
// in the second, with the rest zero. Queuing alone changes nothing: the effect appears once a
// frame has run. Each test first opens the menu through the fixture, and the state the tests read
// is global.
HostMessage message(char code, char payload = 0) {
  HostMessage m{};
  m[0] = code;
  m[1] = payload;
  return m;
}

TEST_F(MenuTest, OneHostMessageAFrameAndSignInNewsShowsTheSignOutItem) {
  MenuLayer* layer = open_menu();
  EXPECT_TRUE(layer->sign_in_item->is_visible());
  ASSERT_TRUE(queue_host_message(message('b')));
  ASSERT_TRUE(queue_host_message(message('g', 1)));
  frames(1);
  EXPECT_EQ(ex_cLogin, 0) << "the second message waits for the next frame";
  frames(1);
  EXPECT_EQ(ex_cLogin, 1);
  EXPECT_FALSE(layer->sign_in_item->is_visible());
  EXPECT_TRUE(layer->sign_out_item->is_visible());
  // Reading the save file back shows that the 100 was stored, not just set in memory.
  ASSERT_TRUE(infoRead());
  EXPECT_EQ(ex_cInfo[3], 100);
  ASSERT_TRUE(press(menu_tag::game_service));
  // The slide gets 25 frames to finish moving before its item is pressed.
  frames(25);
  ASSERT_TRUE(press(menu_tag::sign_out));
  EXPECT_EQ(ex_cLogin, 0);
  EXPECT_TRUE(layer->sign_in_item->is_visible());
}

TEST_F(MenuTest, AnOpponentFoundTakesThePlayerToTheVersusGame) {
  open_menu();
  ASSERT_TRUE(queue_host_message(message('c')));
  frames(1);
  EXPECT_EQ(ex_cPlaytype, 2);
  EXPECT_NE(engine::Director::instance().next_scene(), nullptr);
  EXPECT_FALSE(engine::SpriteFrameCache::instance().is_sheet_loaded("gfx/mainmenu.plist"));
}

TEST_F(MenuTest, TheOptionsSlideSwitchesTheSoundAndShowsTheOtherItem) {
  MenuLayer* layer = open_menu();
  ASSERT_TRUE(press(menu_tag::options));
  frames(25);
  EXPECT_TRUE(layer->sound_on_item->is_visible());
  ASSERT_TRUE(press(menu_tag::sound_on));
  EXPECT_EQ(ex_cInfo[1], 0);
  EXPECT_FALSE(layer->sound_on_item->is_visible());
  EXPECT_TRUE(layer->sound_off_item->is_visible());
  ASSERT_TRUE(press(menu_tag::sound_off));
  EXPECT_EQ(ex_cInfo[1], 1);
  ASSERT_TRUE(infoRead());
  EXPECT_EQ(ex_cInfo[1], 1);
}

TEST_F(MenuTest, TheVideoAndSocialItemTakeTurns) {
  ex_cYoutube = 0;
  MenuLayer* layer = open_menu();
  EXPECT_NE(item(layer->option_slide, menu_tag::video_channel), nullptr);
  EXPECT_EQ(ex_cYoutube, 1);
  layer = open_menu();
  EXPECT_NE(item(layer->option_slide, menu_tag::social_page), nullptr);
  // At 120 the next build puts the counter back to 0 instead of counting on to 121.
  ex_cYoutube = 120;
  open_menu();
  EXPECT_EQ(ex_cYoutube, 0);
}

}  // namespace
