// Keyboard play: a player who never touches the mouse moves the focus over
// the board with the arrows and taps with enter, and reaches the buttons of
// the game screen the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "cli/scenario_runner.h"
#include "engine/file_utils.h"
#include "engine/focus_navigator.h"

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
      if (fx < 0)
        run("key down\n");
      else if (fx < x)
        run("key right\n");
      else if (fx > x)
        run("key left\n");
      else if (fy < y)
        run("key up\n");
      else
        run("key down\n");
    }
    ASSERT_EQ(focus_cell(), std::make_pair(x, y));
    run("key enter\n");
  }
  // Arrows until the focus is on the shown button with this tag, then enter.
  // On the map, stage nodes (in the scroll view) share tags with the buttons.
  void press_by_keys(int tag, bool in_scroll_view = false) {
    std::optional<engine::Vec2> where;
    for (const auto& t : engine::FocusNavigator::instance().targets())
      if (t.tag == tag && (t.scroll != nullptr) == in_scroll_view) where = t.centre;
    ASSERT_TRUE(where) << "no pressable button with tag " << tag;
    engine::Vec2 last{-1, -1};
    bool across = false;
    for (int guard = 0; guard < 40; ++guard) {
      auto focus = dump()["focus"];
      if (focus.is_null()) {
        run("key down\n");
        continue;
      }
      const engine::Vec2 at{focus[0].get<float>(), focus[1].get<float>()};
      if (std::fabs(at.x - where->x) < 2 && std::fabs(at.y - where->y) < 2) break;
      // Along the longer way first; when that way is blocked, the other.
      if (at.x == last.x && at.y == last.y) across = !across;
      last = at;
      const float dx = where->x - at.x, dy = where->y - at.y;
      const bool horizontal = (std::fabs(dx) > std::fabs(dy)) != across;
      if (horizontal && std::fabs(dx) >= 2)
        run(dx > 0 ? "key right\n" : "key left\n");
      else if (std::fabs(dy) >= 2)
        run(dy > 0 ? "key up\n" : "key down\n");
      else
        run(dx > 0 ? "key right\n" : "key left\n");
    }
    auto focus = dump()["focus"];
    ASSERT_FALSE(focus.is_null());
    ASSERT_NEAR(focus[0].get<float>(), where->x, 2) << "tag " << tag;
    ASSERT_NEAR(focus[1].get<float>(), where->y, 2) << "tag " << tag;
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
  auto wait_for_popup = [&] {
    for (int i = 0; i < 40 && dump()["popup"].is_null(); ++i) run("frames 30\n");
  };
  wait_for_popup();
  // A lost stage first offers more moves: no, thanks.
  if (dump()["popup"]["id"] == 13) {
    press_by_keys(18);
    run("frames 30\n");
    wait_for_popup();
  }
  ASSERT_EQ(dump()["popup"]["id"], 14) << "the result shows";
  run("frames 300\n");
  // Replay: the same stage with its moves again.
  press_by_keys(35);
  run("settle 600\n");
  EXPECT_EQ(dump()["scene"], "game");
  EXPECT_EQ(dump()["moves_left"], 20);
  EXPECT_EQ(dump()["ex_cPopup"], 0);
  // Back to the map: pause, leave, yes.
  run("key p\nframes 5\n");
  press_by_keys(14);
  run("frames 5\n");
  press_by_keys(17);
  run("frames 60\n");
  EXPECT_EQ(dump()["scene"], "menu");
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

TEST_F(KeyboardPlay, TheMapStartsAStageByKeys) {
  run("clock 1000000\nmenu\nsettle 120\n");
  ASSERT_EQ(dump()["scene"], "menu");
  // The current stage's node (stage 1 on a fresh map) is a button like any other.
  bool stage_one = false;
  for (const auto& t : engine::FocusNavigator::instance().targets()) stage_one |= t.tag == 0 && t.scroll;
  ASSERT_TRUE(stage_one);
  press_by_keys(0, true);
  run("frames 30\n");
  EXPECT_EQ(dump()["scene"], "game");
}

// The board's cells are targets while it takes the player's taps: not while
// the automatic player taps, only the lifted cells of a guided tap, and the
// box alone (not the cells under its picture) while any touch would put it away.
TEST_F(KeyboardPlay, TheBoardIsATargetWhileItTakesTaps) {
  auto cells = [] {
    int n = 0;
    for (const auto& t : engine::FocusNavigator::instance().targets()) n += t.size.width == 76 ? 1 : 0;
    return n;
  };
  auto boxes = [] {
    int n = 0;
    for (const auto& t : engine::FocusNavigator::instance().targets()) n += t.size.width > 300 ? 1 : 0;
    return n;
  };
  run("clock 1000000\nprogress 3 4\nindex 0\nstart\nsettle\n");
  EXPECT_EQ(cells(), 81) << "a replay of stage 1: no tutorial";
  run("auto on\n");
  EXPECT_EQ(cells(), 0) << "the automatic player's board";
  run("auto off\nprogress 4\nstart\nsettle\n");
  EXPECT_EQ(cells(), 0) << "the introduction's first box";
  EXPECT_EQ(boxes(), 1);
  run("key down\nkey enter\nsettle\n");  // the ring finds the box, Enter puts it away
  EXPECT_EQ(cells(), 2) << "the guided tap: the two lifted cells";
}

}  // namespace
