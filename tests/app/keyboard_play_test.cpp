// Keyboard play: a player who never touches the mouse moves the focus over
// the board with the arrows and taps with enter, and reaches the buttons of
// the game screen the same way.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/scenario_runner.h"
#include "engine/file_utils.h"
#include "engine/focus_navigator.h"

#include <cmath>

namespace {

class KeyboardPlay : public ::testing::Test {
 protected:
  void SetUp() override { engine::FileUtils::instance().set_assets_root(TESS_ASSET_DIR); }
  void run(const std::string& lines) {
    std::istringstream script(lines);
    ASSERT_EQ(runner_.run(script, "keys.scn"), 0) << err_.str();
  }
  nlohmann::ordered_json dump() { return runner_.dump(); }
  // The board cell under the focus, as (x, y); (-1, -1) when the focus is elsewhere.
  std::pair<int, int> focus_cell() {
    auto focus = dump()["focus"];
    if (focus.is_null()) return {-1, -1};
    const int x = (focus[0].get<int>() - 18 - 38) / 76, y = (focus[1].get<int>() - 120 - 38) / 76;
    return {x, y};
  }
  // Arrows until the focus is on (x, y), then enter.
  void tap_by_keys(int x, int y) {
    for (int guard = 0; guard < 40; ++guard) {
      auto [fx, fy] = focus_cell();
      if (fx == x && fy == y) break;
      if (fx < 0) run("key down\n");
      else if (fx < x) run("key right\n");
      else if (fx > x) run("key left\n");
      else if (fy < y) run("key up\n");
      else run("key down\n");
    }
    ASSERT_EQ(focus_cell(), std::make_pair(x, y));
    run("key enter\n");
  }
  std::ostringstream out_, err_;
  ScenarioRunner runner_{ScenarioOptions{}, out_, err_};
};

// Stage 1 as a replay: its first play opens with the introduction, which takes the first touches.
TEST_F(KeyboardPlay, StageOnePlaysToItsEndByKeysAlone) {
  run("clock 1000000\nprogress 3\nindex 0\nstart\nsettle\n");
  EXPECT_TRUE(dump()["focus"].is_null()) << "no focus is drawn before a key is used";
  run("key up\n");
  ASSERT_FALSE(dump()["focus"].is_null());
  int turns = 0;
  while (dump()["game_state"] == 0 && dump()["moves_left"].get<int>() > 0 && turns < 60) {
    auto groups = dump()["group_list"];
    ASSERT_FALSE(groups.empty()) << "a board without a group at turn " << turns;
    size_t biggest = 0;
    for (size_t g = 1; g < groups.size(); ++g)
      if (groups[g].size() > groups[biggest].size()) biggest = g;
    const int key = groups[biggest][0].get<int>();
    const int moves = dump()["moves_left"].get<int>();
    tap_by_keys(key / 10, key % 10);
    run("settle\n");
    EXPECT_EQ(dump()["moves_left"].get<int>(), moves - 1) << "the enter key made a move at turn " << turns;
    ++turns;
  }
  run("settle 1200\n");
  EXPECT_TRUE(dump()["goal_left"] == 0 || dump()["moves_left"] == 0) << "the stage came to its end";
  EXPECT_GT(turns, 0);
}

TEST_F(KeyboardPlay, ShortcutsPressTheGameButtons) {
  run("clock 1000000\nprogress 3\nindex 0\nstart\nsettle\nexpect ex_cPopup 0\nkey p\nframes 2\n");
  EXPECT_NE(dump()["ex_cPopup"], 0) << "P opens the pause popup";
  // With the popup open the board takes no focus: only the popup's buttons do.
  auto board_targets = [] {
    int cells = 0;
    for (const auto& t : engine::FocusNavigator::instance().targets()) {
      const float fx = (t.centre.x - 18 - 38) / 76, fy = (t.centre.y - 120 - 38) / 76;
      if (std::fabs(fx - std::round(fx)) < 0.01f && std::fabs(fy - std::round(fy)) < 0.01f && t.size.width == 76)
        ++cells;
    }
    return cells;
  };
  EXPECT_EQ(board_targets(), 0);
  EXPECT_FALSE(engine::FocusNavigator::instance().targets().empty()) << "the popup's buttons";
  // Enter on the button the focus lands on presses it as a finger would.
  run("key down\nkey enter\nframes 30\n");
  EXPECT_NE(dump()["ex_cPopup"], 11) << "a pause button was pressed";
}

TEST_F(KeyboardPlay, TheBoardIsATargetWhileItTakesTaps) {
  run("clock 1000000\nindex 0\nstart\nsettle\n");
  int cells = 0;
  for (const auto& t : engine::FocusNavigator::instance().targets()) cells += t.size.width == 76 ? 1 : 0;
  EXPECT_EQ(cells, 81);
}

}  // namespace
