// The desktop host's matchmaking on the world map: it tells the player how to
// ask for a versus match until they have, and asks the other desktop only once
// it is there.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../menu/menu_fixture.h"
#include "engine/user_default.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/versus_opponent.h"
#include "state/host_bridge.h"
#include "state/host_queue.h"

namespace {

class DesktopMatchmakingTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    engine::UserDefault::instance().reload();
  }
  void TearDown() override {
    if (host_) host_->uninstall();
    host_.reset();
    clear_host_messages();
    MenuTest::TearDown();
  }
  // A host started as the game binary starts one, its toasts recorded.
  DesktopHost& start_host() {
    if (host_) host_->uninstall();
    DesktopHostSettings settings;
    settings.locale = {"en_GB", "GB"};
    settings.versus_hint = true;
    host_ = std::make_unique<DesktopHost>(settings);
    host_->set_toast_view([this](const std::string& text) { toasts_.push_back(text); });
    host_->install();
    return *host_;
  }
  void key_v() {
    auto& events = engine::Director::instance().event_dispatcher();
    events.dispatch_key(engine::KeyCode::letter_v, true);
    events.dispatch_key(engine::KeyCode::letter_v, false);
  }
  std::unique_ptr<DesktopHost> host_;
  std::vector<std::string> toasts_;
};

TEST_F(DesktopMatchmakingTest, TheMapTellsHowToAskUntilThePlayerHas) {
  DesktopHost& host = start_host();
  open_menu();
  frames(3);
  EXPECT_EQ(toasts_, std::vector<std::string>{"Press V for a versus match"});
  frames(300);
  EXPECT_EQ(toasts_.size(), 1u) << "once a run";

  // The other desktop has not come yet: the player is told so and the map stays.
  std::string error;
  auto link = VersusLink::host(0, true, &error);
  ASSERT_NE(link, nullptr) << error;
  host.set_versus_link(std::move(link));
  key_v();
  frames(2);
  EXPECT_EQ(toasts_.back(), "Waiting for the other player");
  EXPECT_EQ(getMessageCount(), 0);
  ASSERT_NE(menu(), nullptr);

  // The next run knows the way: no hint.
  toasts_.clear();
  start_host();
  open_menu();
  frames(3);
  EXPECT_TRUE(toasts_.empty());
}

}  // namespace

namespace {

// The computer opponent plays under a flag the game carries, and never the
// player's own: with no flag the versus screen showed the empty picture.
TEST(ComputerOpponentFlag, IsACarriedFlagAndNeverThePlayersOwn) {
  for (const std::string& country : computer_opponent_countries())
    EXPECT_TRUE(std::filesystem::exists(std::string(TESS_ASSET_DIR) + "/flag/" + country + ".webp")) << country;
  for (const std::string own : {"", "GB", "AR", "VN", "XX"}) {
    std::set<std::string> seen;
    for (int64_t seed = -3; seed < 60; ++seed) {
      const std::string flag = computer_opponent_flag(seed, own);
      EXPECT_NE(flag, own);
      seen.insert(flag);
    }
    EXPECT_GE(seen.size(), computer_opponent_countries().size() - 1) << "the seed draws every other flag";
  }
}

}  // namespace
