// A long random run with boosters mixed into the taps: every booster on every
// kind of target (refused ones too), the syringe's colours picked at random.
// After every settled turn the board must hold together, and no booster may
// spend a move. TESS_BOOSTER_RUN_ROUNDS=N runs N rounds instead of 3 (a long
// run by hand, e.g. under the sanitizers).
#include "../blast/random_run.h"

#include <cstdlib>
#include <iterator>

namespace {

class BoosterRandomRunTest : public BlastTest {
 protected:
  // Any cell at all: jewels, specials, obstacles, characters, holes and empty cells are all targets.
  void booster_turn(TapPicker& pick, const std::string& label, int turn) {
    const int item = pick.below(5);
    ex_nItem[item] = 5;
    const int8_t moves = layer->moves_left;
    layer->item_buttons[item]->activate();
    ++boosters_used[item];
    what = "booster " + std::to_string(item) + " on";
    for (int attempt = 0; attempt < 3 && layer->active_item == item && layer->touch_listener->is_enabled(); ++attempt) {
      const int x = pick.below(9), y = 1 + pick.below(9);
      what += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      tap(x, y);
    }
    if (layer->syringe_menu) {
      auto& colours = layer->syringe_menu->children();
      auto it = colours.begin();
      std::advance(it, pick.below(static_cast<int>(colours.size())));
      if (auto* colour = dynamic_cast<engine::MenuItem*>(*it)) colour->activate();
    }
    if (layer->active_item == item && layer->touch_listener->is_enabled()) layer->item_end_proc();  // refused
    if (ex_nItem[item] < 5) ++boosters_applied[item];
    ASSERT_TRUE(settle()) << label << ", turn " << turn << ": booster " << item << " never settled";
    EXPECT_EQ(layer->moves_left, moves) << label << ", turn " << turn << ": booster " << item << " spent a move";
  }

  void tap_turn(TapPicker& pick, const std::string& label, int turn) {
    const auto [x, y] = pick_tap(*layer, pick);
    what = "the tap on (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    tap(x, y);
    ASSERT_TRUE(settle()) << label << ", turn " << turn << ": the tap on (" << x << ", " << y << ") never settled";
  }

  void play(int turns, TapPicker& pick, const std::string& label) {
    for (int turn = 0; turn < turns; ++turn) {
      if (layer->game_state != 0 || layer->moves_left < 1 || ex_cPopup != 0) return;
      if (pick.below(3) == 0)
        booster_turn(pick, label, turn);
      else
        tap_turn(pick, label, turn);
      if (HasFatalFailure()) return;
      const std::string faults = check_board_invariants(*layer);
      ASSERT_TRUE(faults.empty()) << label << ", turn " << turn << ", " << what << ": " << faults;
    }
  }
  std::string what;  // the turn just played
  int boosters_used[5] = {};
  int boosters_applied[5] = {};  // the stock went down: the booster acted
};

TEST_F(BoosterRandomRunTest, BoardsHoldTogetherWithBoostersMixedIn) {
  std::memset(ex_cProb, 0, 31);
  TapPicker pick{777};
  const char* asked = std::getenv("TESS_BOOSTER_RUN_ROUNDS");
  const int rounds = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 3;
  for (int round = 0; round < rounds; ++round) {
    StageBytes plain;
    plain.bytes[261] = 100;
    plain.bytes[263] = 120;
    ASSERT_NE(build(plain), nullptr);
    play(120, pick, "plain board, round " + std::to_string(round));
    if (HasFatalFailure()) return;
    layer->remove_from_parent();

    ASSERT_NE(build(obstacle_stage()), nullptr);
    play(120, pick, "obstacle board, round " + std::to_string(round));
    if (HasFatalFailure()) return;
    layer->remove_from_parent();
    engine::clock::advance(3600);
  }
  for (int item = 0; item < 5; ++item) {
    EXPECT_GT(boosters_used[item], 20) << "booster " << item;
    EXPECT_GT(boosters_applied[item], 10) << "booster " << item;
  }
}

}  // namespace
