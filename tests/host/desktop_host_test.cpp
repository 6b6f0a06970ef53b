// The desktop host: it answers every method the game calls by the same
// descriptor a phone host has, reports the start through the language entry
// point, and replies between frames, never inside the call.
#include "platform/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/user_default.h"
#include "platform/desktop/options.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/host_queue.h"
#include "state/save_files.h"
#include "state/state_fixture.h"

namespace {

// Drives a desktop host through the free functions the game itself calls, such as doCharge, and
// checks what comes back in the globals, the toasts and the links. make_host puts a host behind
// those functions as their transport. An answer such as a purchase waits in the host until
// deliver_answers runs, or until the next frame once install has been called, so a test calls,
// delivers and only then reads the globals. The globals, the stored settings and the Director are
// shared by the whole process, which is why they are refreshed around each test.
class DesktopHostTest : public StateTest {
 protected:
  // The base set-up comes first; the settings and the globals are then read afresh, so values a
  // previous test left in memory do not carry over.
  void SetUp() override {
    StateTest::SetUp();
    engine::UserDefault::instance().reload();
    load_global_state();
  }
  // Tests leave a running scene or an ended application in the Director. It is reset while
  // desktop_ still exists, since the fixture's members are destroyed only after TearDown.
  void TearDown() override {
    engine::Director::instance().reset();
    StateTest::TearDown();
  }
  // A host whose links and toasts are recorded instead of shown.
  DesktopHost& make_host(DesktopHostSettings settings = {}) {
    // A test that sets only the store or the browser still gets British English, so the expected
    // toast texts do not depend on the machine's own locale.
    if (settings.locale.language.empty()) settings.locale = {"en_GB", "GB"};
    // A second call destroys the host an earlier call returned, so the old reference must not be
    // used again. The recorded links and toasts stay.
    desktop_.reset(new DesktopHost(settings));
    desktop_->set_link_opener(
        [this](const std::string& browser, const std::string& url) { links_.push_back(browser + " " + url); });
    desktop_->set_toast_view([this](const std::string& text) { toasts_.push_back(text); });
    // The transport holds a plain pointer, so it has to be set again after each reset or it would
    // still name the destroyed host.
    set_host_transport(desktop_.get());
    return *desktop_;
  }
  std::unique_ptr<DesktopHost> desktop_;
  // Both lists grow over the whole test, across all its hosts, so later indexes count on from the
  // earlier entries.
  std::vector<std::string> links_, toasts_;
};

TEST(DesktopLocaleTest, SystemLocaleInThePhonesForm) {
  struct Case {
    const char* posix;
    const char* language;
    const char* country;
  };
  // The encoding after a dot and the modifier after @ are dropped, and a hyphen becomes an
  // underscore. Indonesian turns from id into in, the older code Java uses. A country that is not
  // two letters is dropped alone, so en_1X leaves en, while an unusable language falls back to en.
  // Only the language is put in lower case: EN_us gives en_us with the country still us.
  const Case cases[] = {
      {"ko_KR.UTF-8", "ko_KR", "KR"},
      {"zh_TW.UTF-8", "zh_TW", "TW"},
      {"zh-TW", "zh_TW", "TW"},
      {"pt_BR", "pt_BR", "BR"},
      {"id_ID.UTF-8", "in_ID", "ID"},
      {"de_DE@euro", "de_DE", "DE"},
      {"fr", "fr", ""},
      {"C", "en", ""},
      {"C.UTF-8", "en", ""},
      {"POSIX", "en", ""},
      {"", "en", ""},
      {"sr_RS@latin", "sr_RS", "RS"},
      {"en_1X", "en", ""},
      {"EN_us", "en_us", "us"},
      {"x", "en", ""},
  };
  for (const Case& c : cases) {
    DesktopLocale locale = parse_posix_locale(c.posix);
    EXPECT_EQ(locale.language, c.language) << c.posix;
    EXPECT_EQ(locale.country, c.country) << c.posix;
  }
}

TEST(DesktopOptionsTest, LanguageAndCountryMustBeCodes) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--lang", "zh_TW", "--country", "TW"}, true},
      {{"--lang", "ko"}, true},
      {{"--lang", "pt-BR"}, true},
      {{"--lang", "ko;rm -rf"}, false},
      {{"--lang", "abcdefghijklmnop"}, false},  // 16 characters
      {{"--country", "KORE"}, false},
      {{"--country", "K1"}, false},
      {{"--country"}, false},
      {{"--sandbox-store", "on"}, true},
      {{"--sandbox-store", "yes"}, false},
      {{"--browser", "xdg-open"}, true},
      {{"--browser", ""}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto options = parse_game_options(c.args, error);
    EXPECT_EQ(options.has_value(), c.ok) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    // A refusal has to name the option at fault, so the message for a bad country must contain
    // --country.
    if (!c.ok) {
      EXPECT_NE(error.find(c.args[0]), std::string::npos) << error;
    }
  }
  std::string error;
  auto options = parse_game_options({"--lang", "ja", "--country", "JP", "--sandbox-store", "off"}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->language, "ja");
  EXPECT_EQ(options->country, "JP");
  EXPECT_EQ(options->sandbox_store, false);
}

TEST_F(DesktopHostTest, EveryMethodTheGameCallsResolves) {
  DesktopHost& host = make_host();
  for (int i = 0; i < kHostMethodCount; ++i) {
    const HostMethod& m = kHostMethods[i];
    auto shape = parse_descriptor(m.descriptor);
    ASSERT_TRUE(shape) << m.name;
    std::vector<HostArg> args;
    // The arguments are made from the descriptor alone: ([I[B)V parses to the kinds i and b and so
    // gets 7 integers and 5003 bytes, the sizes of a progress snapshot. A new kind needs a branch
    // here, or its method is called with too few arguments.
    for (char kind : shape->params) {
      if (kind == 'I') args.emplace_back(int32_t{0});
      if (kind == 'S') args.emplace_back(std::string("x"));
      if (kind == 'i') args.emplace_back(std::vector<int32_t>(7));
      if (kind == 'b') args.emplace_back(std::vector<int8_t>(5003));
    }
    if (shape->result == 'V') {
      if (std::strcmp(m.name, "doExit") == 0) continue;  // checked on its own below
      EXPECT_TRUE(host.call_static(m.class_name, m.name, m.descriptor, args)) << m.name;
    } else {
      EXPECT_TRUE(host.call_static_string(m.class_name, m.name, m.descriptor, args)) << m.name;
    }
  }
  // The wrong descriptor, class or arguments resolve to nothing, as on a phone.
  EXPECT_FALSE(host.call_static(kHostClass, "doCharge", "(J)V", {int32_t{1}}));
  // From here each call has a single mismatch: a string where the descriptor wants an integer, the
  // wrong class, an unknown method, and a void descriptor for a method that returns a string.
  EXPECT_FALSE(host.call_static(kHostClass, "doCharge", "(I)V", {std::string("1")}));
  EXPECT_FALSE(host.call_static(kGdprHostClass, "doCharge", "(I)V", {int32_t{1}}));
  EXPECT_FALSE(host.call_static(kHostClass, "doNothing", "()V", {}));
  EXPECT_FALSE(host.call_static_string(kGdprHostClass, "gdpr_getCountry", "()V", {}));
}

TEST_F(DesktopHostTest, StartReportsLanguageCountryAndVersion) {
  DesktopHostSettings settings;
  settings.locale = {"zh_TW", "TW"};
  settings.version = "0.1.0";
  make_host(settings).report_start();
  EXPECT_EQ(ex_cLanguage, 3);
  EXPECT_STREQ(ex_szPlayer1Flag, "TW");
  EXPECT_STREQ(ex_cVername, "0.1.0");
  EXPECT_EQ(ex_szChargeMoney[0][0], 0) << "no prices without the sandbox store";
  // These two get their string back within the call itself, so no delivery is needed first. The
  // country is TW and the language only the part before the underscore, zh.
  EXPECT_EQ(gdpr_getDeviceCountry(), "TW");
  EXPECT_EQ(gdpr_getDeviceLanguage(), "zh");
}

TEST_F(DesktopHostTest, SignInAnswersWithMessageGBetweenFrames) {
  DesktopHost& host = make_host();
  doMultiPlayLogin();
  EXPECT_EQ(getMessageCount(), 0) << "the answer never arrives inside the call";
  host.deliver_answers();
  ASSERT_TRUE(take_frame_message());
  // The length is given because the message contains zero bytes; without it the expected string
  // would end after the second byte. Byte 0 is the letter and byte 1 is 1 for signed in, 0 for
  // signed out.
  EXPECT_EQ(std::string(ex_cMultiPlayMsg, 8), std::string("g\x01\0\0\0\0\0\0", 8));
  EXPECT_TRUE(host.signed_in());

  // A new start remembers the sign-in and reports it after the language call.
  DesktopHost& again = make_host();
  // The first host is already destroyed, so the sign-in reported here can only come from what was
  // stored outside it.
  again.report_start();
  again.deliver_answers();
  ASSERT_TRUE(take_frame_message());
  EXPECT_EQ(ex_cMultiPlayMsg[0], 'g');
  EXPECT_EQ(ex_cMultiPlayMsg[1], 1);

  doMultiPlayLogout();
  again.deliver_answers();
  ASSERT_TRUE(take_frame_message());
  EXPECT_EQ(ex_cMultiPlayMsg[1], 0);
  EXPECT_FALSE(again.signed_in());
}

TEST_F(DesktopHostTest, InstalledHostRepliesWithTheNextFrame) {
  DesktopHostSettings settings;
  settings.sandbox_store = true;
  DesktopHost& host = make_host(settings);
  host.install();
  EXPECT_EQ(host_transport(), &host);
  doCharge(0);
  EXPECT_EQ(ex_nGold, 20);
  auto& director = engine::Director::instance();
  director.run_with_scene(engine::Scene::create());
  // The frame takes the place of deliver_answers: install has tied the host to the Director, and
  // the gold rises from 20 only now.
  director.step_frame();
  EXPECT_EQ(ex_nGold, 20 + kSandboxProductAmounts[0]);
  host.uninstall();
  EXPECT_EQ(host_transport(), nullptr);
  // Uninstalling also removed the transport. It is put back by hand so that the charge does reach
  // the host, and the unchanged gold then shows that only the reply with the frame is gone.
  set_host_transport(&host);
  doCharge(0);
  director.step_frame();
  EXPECT_EQ(ex_nGold, 20 + kSandboxProductAmounts[0]) << "an uninstalled host no longer replies by itself";
}

TEST_F(DesktopHostTest, SignInRestoresTheKeptProgress) {
  DesktopHost& host = make_host();
  ex_cProb[0] = 3, ex_cProb[1] = 2, ex_cProb[2] = 4;
  ex_nGold = 777;
  doInfoChange();  // the service keeps what the game sends
  reset_globals();
  load_global_state();  // as after deleting the game's own files
  // The 4 proves that the local progress is really lost, so the 3 seen after signing in must come
  // from the kept copy.
  EXPECT_EQ(ex_cProb[0], 4);
  doMultiPlayLogin();
  host.deliver_answers();
  EXPECT_EQ(ex_cProb[0], 3);
  EXPECT_EQ(ex_cProb[1], 2);
  EXPECT_EQ(ex_cProb[2], 4);
  EXPECT_EQ(ex_nGold, 777);
}

TEST_F(DesktopHostTest, SandboxStoreIsOffUnlessTurnedOn) {
  DesktopHost& off = make_host();
  doCharge(0);
  doReward();
  // Delivering shows that nothing was queued either: the gold is still 20 afterwards.
  off.deliver_answers();
  EXPECT_EQ(ex_nGold, 20);
  EXPECT_EQ(ex_cCharge, 0);
  EXPECT_EQ(toasts_, (std::vector<std::string>{"Not available on this computer", "Not available on this computer"}))
      << "BUY and FREE GOLD say why nothing happens";

  DesktopHostSettings settings;
  settings.sandbox_store = true;
  DesktopHost& on = make_host(settings);
  on.report_start();
  EXPECT_STREQ(ex_szChargeMoney[0], "SANDBOX");
  EXPECT_STREQ(ex_szChargeMoney[7], "SANDBOX");
  doCharge(1);
  EXPECT_EQ(ex_nGold, 20) << "credited between frames, like a store's reply";
  on.deliver_answers();
  EXPECT_EQ(ex_nGold, 20 + kSandboxProductAmounts[1]);
  EXPECT_EQ(ex_cCharge, 1);
  // Both charges wait for one delivery, so the unknown product must not keep the valid one from
  // being credited.
  doCharge(6);
  doCharge(8);  // no such product
  on.deliver_answers();
  EXPECT_EQ(ex_cInfo[4] & 0x01, 0x01);
  EXPECT_EQ(ex_nItem[0], 5);
  doReward();
  on.deliver_answers();
  EXPECT_EQ(ex_nRewardGold, kSandboxRewardGold);
}

TEST_F(DesktopHostTest, LinksOpenOnlyWithABrowserAndOnlyAsAddresses) {
  make_host();
  doHomepageCall();
  doGameCall("com.quorvan.pelarind");
  EXPECT_TRUE(links_.empty()) << "no browser configured: no link opens";
  EXPECT_EQ(toasts_, (std::vector<std::string>{"Not available on this computer", "Not available on this computer"}));
  // The host was made for English, yet the toast turns German: its text follows the game's current
  // language, not the locale the host was given.
  ex_cLanguage = 8;
  doHelp();
  EXPECT_EQ(toasts_.back(), "Auf diesem Computer nicht verfügbar");
  ex_cLanguage = 1;

  DesktopHostSettings settings;
  settings.browser = "xdg-open";
  make_host(settings);
  doGameCall("com.quorvan.pelarind");
  doGameCall("x&id=evil y");
  doHelp();
  gdpr_openUrl("https://consent.example/GdprServer/aosdesc.html");
  gdpr_openUrl("file:///etc/passwd");
  gdpr_openUrl("https://a b");
  doGameCall("com.quorvan.other");
  // Seven calls give four links. The identifier with an ampersand and a space, the file address
  // and the address with a space are dropped; doHelp supplies link 1.
  ASSERT_EQ(links_.size(), 4u);
  EXPECT_EQ(links_[0], "xdg-open https://www.quorvan.com/tessolvane") << "rating the game opens the project's page";
  EXPECT_EQ(links_[2], "xdg-open https://consent.example/GdprServer/aosdesc.html");
  EXPECT_EQ(links_[3], "xdg-open https://play.google.com/store/apps/details?id=com.quorvan.other");
  // The project's page is a setting; anything but a web address keeps the default.
  engine::UserDefault::instance().set_string_for_key("HOMEPAGE", "https://example.org/tessolvane");
  // The same host picks up each change, so the setting is read at the time of the call and not
  // when the host is made.
  doGameCall("com.quorvan.pelarind");
  engine::UserDefault::instance().set_string_for_key("HOMEPAGE", "file:///etc/passwd");
  doGameCall("com.quorvan.pelarind");
  ASSERT_EQ(links_.size(), 6u);
  EXPECT_EQ(links_[4], "xdg-open https://example.org/tessolvane");
  EXPECT_EQ(links_[5], "xdg-open https://www.quorvan.com/tessolvane");
  engine::UserDefault::instance().set_string_for_key("HOMEPAGE", "");
}

TEST_F(DesktopHostTest, ToastsLeaderboardsAndAchievements) {
  make_host();
  doToastMessage("The other player left the room.");
  ex_nArcdScore = 54321;
  // Progress values 3 and 1 count as two cleared stages with 3 + 1 = 4 stars; the 4 in the third
  // place adds neither a stage nor stars.
  ex_cProb[0] = 3, ex_cProb[1] = 1, ex_cProb[2] = 4;
  doInfoChange();
  doLeaderboards();
  doAchievement();
  ASSERT_EQ(toasts_.size(), 3u);
  EXPECT_EQ(toasts_[0], "The other player left the room.");
  EXPECT_NE(toasts_[1].find("54,321"), std::string::npos) << "grouped as English writes it";
  EXPECT_NE(toasts_[1].find("Stages cleared: 2"), std::string::npos);
  EXPECT_NE(toasts_[2].find("First stage cleared"), std::string::npos);
  EXPECT_NE(toasts_[2].find("50,000 points"), std::string::npos);

  // In the device's language, numbers where that language puts them.
  DesktopHostSettings japanese;
  japanese.locale = {"ja_JP", "JP"};
  // report_start is needed here because it sets the game's language, which the toast texts follow.
  // The totals stay the same without another doInfoChange.
  make_host(japanese).report_start();
  doLeaderboards();
  doAchievement();
  ASSERT_EQ(toasts_.size(), 5u);
  EXPECT_EQ(toasts_[3], "ランキング\nチャレンジのベストスコア：54,321\nクリアしたステージ：2\n星：4");
  // Only the heading is compared, up to the first line break. Its two of six are the first cleared
  // stage and the 50,000 points that 54,321 exceeds.
  EXPECT_EQ(toasts_[4].substr(0, toasts_[4].find('\n')), "実績：6個中2個");
}

TEST_F(DesktopHostTest, ToastIsDrawnOverTheRunningScene) {
  auto& director = engine::Director::instance();
  director.run_with_scene(engine::Scene::create());
  show_desktop_toast("Please wait...");
  engine::Scene* scene = director.running_scene();
  ASSERT_EQ(scene->children().size(), 1u);
  // At sixty frames a second this is three seconds, by which time the toast must have removed
  // itself from the scene.
  for (int frame = 0; frame < 60 * 3; ++frame) director.step_frame();
  EXPECT_TRUE(scene->children().empty()) << "the toast goes after a few seconds";
}

TEST_F(DesktopHostTest, ExitEndsTheApplicationAndAdvertsDoNothing) {
  make_host();
  doBannerAdOn();
  doFullAdOn();
  // Checked before doExit, so that the end seen afterwards can be put down to that call alone.
  EXPECT_FALSE(engine::Director::instance().has_ended());
  doExit();
  EXPECT_TRUE(engine::Director::instance().has_ended());
}

}  // namespace
