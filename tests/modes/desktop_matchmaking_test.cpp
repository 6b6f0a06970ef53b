// The desktop host's matchmaking on the world map: it tells the player how to
// ask for a versus match until they have; with a match service, V asks it
// again and again, and what the service says reaches the game only while the
// screen it is for runs.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../menu/menu_fixture.h"
#include "app/scenes.h"
#include "autoplay/versus_opponent.h"
#include "board/game_layer.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "engine/user_default.h"
#include "modes/versus_mode.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/leaderboard_popup.h"
#include "screens/game_popups.h"
#include "screens/popups/result_popup.h"
#include "state/host_bridge.h"
#include "state/host_calls.h"
#include "state/host_queue.h"
#include "state/save_files.h"

namespace {

// The service as the host sees it: what the host asked, and events the test sends.
class FakeVersus : public VersusConnection {
 public:
  struct Log {
    int wants = 0, leaves = 0, tops = 0;
    std::vector<int32_t> reports, records;
  };
  explicit FakeVersus(Log& log, std::vector<VersusEvent>& inbox) : log_(log), inbox_(inbox) {}
  void want() override { ++log_.wants; }
  void leave() override { ++log_.leaves; }
  void report(int32_t score) override { log_.reports.push_back(score); }
  void record(int32_t best) override { log_.records.push_back(best); }
  void ask_top() override { ++log_.tops; }
  std::vector<VersusEvent> take() override {
    std::vector<VersusEvent> out;
    out.swap(inbox_);
    return out;
  }

 private:
  Log& log_;
  std::vector<VersusEvent>& inbox_;
};

VersusEvent found(const std::string& id, int board, const std::string& flag, int side = 0) {
  VersusEvent e;
  e.kind = VersusEvent::Kind::found;
  e.match.match = id;
  e.match.board = board;
  e.match.opp_flag = flag;
  e.match.opp_name = "Rival";
  e.match.side = side;
  return e;
}

VersusEvent score_of(int32_t score) {
  VersusEvent e;
  e.kind = VersusEvent::Kind::score;
  e.score = score;
  return e;
}

VersusEvent result_of(int winner, versus::MatchEnd end) {
  VersusEvent e;
  e.kind = VersusEvent::Kind::result;
  e.result.winner = winner;
  e.result.end = end;
  return e;
}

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
  // The host with a fake service.
  DesktopHost& start_service_host() {
    DesktopHost& host = start_host();
    host.set_versus_connection(std::make_unique<FakeVersus>(log_, inbox_));
    return host;
  }
  GameLayer* game() const {
    engine::Scene* scene = engine::Director::instance().running_scene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->children())
      if (auto* layer = dynamic_cast<GameLayer*>(child)) return layer;
    return nullptr;
  }
  // Frames until the versus screen runs (at most `limit`).
  GameLayer* until_game(int limit = 600) {
    for (int i = 0; i < limit && !game(); ++i) frames(1);
    frames(2);
    return game();
  }
  std::unique_ptr<DesktopHost> host_;
  std::vector<std::string> toasts_;
  FakeVersus::Log log_;
  std::vector<VersusEvent> inbox_;
};

TEST_F(DesktopMatchmakingTest, TheMapTellsHowToAskUntilThePlayerHas) {
  DesktopHost& host = start_host();
  open_menu();
  frames(3);
  EXPECT_EQ(toasts_, std::vector<std::string>{"Press V for a versus match"});
  frames(300);
  EXPECT_EQ(toasts_.size(), 1u) << "once a run";

  // With a service the player is told the request is out, and the map stays until an opponent comes.
  host.set_versus_connection(std::make_unique<FakeVersus>(log_, inbox_));
  key_v();
  frames(2);
  EXPECT_EQ(toasts_.back(), "Waiting for the other player");
  EXPECT_EQ(log_.wants, 1);
  EXPECT_EQ(getMessageCount(), 0);
  ASSERT_NE(menu(), nullptr);

  // The next run knows the way: no hint.
  toasts_.clear();
  start_host();
  open_menu();
  frames(3);
  EXPECT_TRUE(toasts_.empty());
}

// V on the map asks the service; the match found opens the versus screen on its board under the
// opponent's flag, starts when the screen is ready, relays the opponent's score, and ends with the
// service's result. Leaving sends the leave at once, and V asks again, as often as the player likes.
TEST_F(DesktopMatchmakingTest, VAsksTheServiceAgainAndAgainAndTheMatchShowsItsResult) {
  start_service_host();
  open_menu();
  frames(3);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NE(menu(), nullptr);
    key_v();
    frames(2);
    EXPECT_EQ(log_.wants, round);
    inbox_.push_back(found("m" + std::to_string(round), 7, "BR"));
    GameLayer* layer = until_game();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(ex_cPlaytype, play_type::versus);
    EXPECT_EQ(std::string(ex_szPlayer2Flag), "BR");
    EXPECT_EQ(ex_cEtcProbIdx, 6) << "board 7 is data/multi07.dat";
    EXPECT_EQ(toasts_.back(), "Your opponent: Rival");
    frames(10);
    EXPECT_EQ(layer->versus().last_versus_code(), 115) << "the match started";
    EXPECT_EQ(log_.wants, round) << "the screen's start asks for nothing more";
    inbox_.push_back(score_of(1200));
    frames(3);
    EXPECT_EQ(layer->versus().opp_score(), 1200);
    // The opponent leaves: the service says this side won.
    inbox_.push_back(result_of(0, versus::MatchEnd::left));
    frames(3);
    EXPECT_EQ(layer->turn().game_state(), 7);
    const int leaves = log_.leaves;
    layer->pre_replaceScene();
    EXPECT_EQ(log_.leaves, leaves + 1) << "the leave goes at once";
    for (int i = 0; i < 120 && !menu(); ++i) frames(1);
    frames(130);  // V waits a moment after the last one
  }
}

// What the service says for a screen that is not running is dropped, never kept: a match found while the
// player is in a stage game opens nothing later, and its scores never reach another game.
TEST_F(DesktopMatchmakingTest, MessagesForAnotherSceneAreDroppedNotKept) {
  start_service_host();
  open_menu();
  frames(3);
  key_v();
  frames(2);
  ASSERT_EQ(log_.wants, 1);
  // The player goes into a stage before anybody is found.
  ex_cPlaytype = play_type::stage;
  engine::Director::instance().replace_scene(create_game_scene());
  frames(5);
  ASSERT_NE(game(), nullptr);
  clear_host_messages();
  inbox_.push_back(found("m1", 3, "US"));
  inbox_.push_back(score_of(2600));
  inbox_.push_back(result_of(1, versus::MatchEnd::score));
  frames(3);
  EXPECT_EQ(getMessageCount(), 0);
  EXPECT_EQ(log_.leaves, 1) << "the match nobody will play is left at once";
  EXPECT_EQ(game()->turn().game_state(), 0);
  // Back on the map nothing opens by itself.
  open_menu();
  frames(120);
  EXPECT_NE(menu(), nullptr);
  EXPECT_EQ(game(), nullptr);
  EXPECT_EQ(ex_cPlaytype, play_type::stage);
}

// Both games reached 2500 in the same moment; the service had the opponent's first: this side, which had
// already counted its own win, shows the loss, so the two screens agree.
TEST_F(DesktopMatchmakingTest, TheServicesWinnerIsTheOnlyWinnerOnScreen) {
  start_service_host();
  open_menu();
  frames(3);
  key_v();
  frames(2);
  inbox_.push_back(found("m1", 2, "FR", 0));
  GameLayer* layer = until_game();
  ASSERT_NE(layer, nullptr);
  frames(10);
  const int32_t gold = ex_nGold;
  layer->score_goals().score_proc(-1, -1, 2500);
  ASSERT_EQ(layer->turn().game_state(), 7);
  EXPECT_EQ(log_.reports.back(), 2500);
  inbox_.push_back(score_of(2510));
  inbox_.push_back(result_of(1, versus::MatchEnd::score));
  frames(4);
  EXPECT_EQ(layer->turn().game_state(), 8);
  EXPECT_EQ(ex_nGold, gold) << "the 2 gold of the withdrawn win went back";
  EXPECT_TRUE(layer->popups().result_popup()->is_visible());
}

// The leaderboard asks the service; without an answer (or without a service) it shows the player's own
// best scores. A challenge result records the best score.
TEST_F(DesktopMatchmakingTest, TheLeaderboardShowsTheTopAndTheOwnRankOrTheOwnBests) {
  start_service_host();
  open_menu();
  frames(3);
  doLeaderboards();
  frames(1);
  EXPECT_EQ(log_.tops, 1);
  VersusEvent top;
  top.kind = VersusEvent::Kind::top;
  top.top_ok = true;
  for (int i = 0; i < 50; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "P%d", i);
    top.top.top.push_back({name, 9000 - i});
  }
  top.top.rank = 73;
  top.top.best = 4200;
  inbox_.push_back(top);
  frames(1);
  auto texts = leaderboard_popup_texts();
  ASSERT_EQ(texts.size(), 52u);
  EXPECT_EQ(texts[0], "Leaderboard");
  EXPECT_EQ(texts[1], "1. P0  9,000");
  EXPECT_EQ(texts[50], "50. P49  8,951");
  EXPECT_EQ(texts[51], "Your rank: 73  (4,200)");
  // No answer: the player's own records, as without a service.
  VersusEvent none;
  none.kind = VersusEvent::Kind::top;
  inbox_.push_back(none);
  ex_nArcdScore = 3100;
  doInfoChange();
  frames(1);
  ASSERT_FALSE(toasts_.empty());
  EXPECT_EQ(toasts_.back().substr(0, toasts_.back().find('\n')), "Offline: your own best scores");
  EXPECT_NE(toasts_.back().find("Best challenge score: 3,100"), std::string::npos) << toasts_.back();
  doArcdPlayResult();
  EXPECT_EQ(log_.records, std::vector<int32_t>{3100});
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

namespace {

// Every computer-opponent match used to leave its child's save folder in the temporary directory: the
// child was stopped before it could remove it.
TEST(ComputerOpponent, LeavesNoFolderBehind) {
  const auto tmp = std::filesystem::temp_directory_path() / ("tess-bot-tmp-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp);
  const char* old = std::getenv("TMPDIR");
  const std::string kept = old ? old : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  clear_host_messages();
  {
    ComputerOpponent opponent;
    opponent.set_patient(true);
    for (int match = 0; match < 2; ++match) {
      ASSERT_TRUE(opponent.start(TESS_GAME_BINARY, TESS_ASSET_DIR, 1000 + match, 4));
      // Until the child has played (its folder exists by then), then the match ends.
      for (int frame = 0; frame < 60 * 4 && opponent.last_score() == 0; ++frame) opponent.tick(1.0f / 60);
      EXPECT_GT(opponent.last_score(), 0);
      opponent.stop();
    }
  }
  clear_host_messages();
  if (old)
    setenv("TMPDIR", kept.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "a folder is left in " << tmp;
  std::filesystem::remove_all(tmp);
}

}  // namespace
