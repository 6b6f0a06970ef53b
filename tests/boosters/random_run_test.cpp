// A long random run with boosters mixed into the taps: every booster on every
// kind of target (refused ones too), the syringe's colours picked at random.
// After every settled turn the board must hold together, and no booster may
// spend a move. TESS_BOOSTER_RUN_ROUNDS=N runs N rounds instead of 3 (a long
// run by hand, e.g. under the sanitizers).
#include <cstdlib>
#include <iterator>

#include "../blast/random_run_fixture.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "hud/hud.h"
#include "screens/game_popups.h"

namespace {

class BoosterRandomRun : public RandomRunTest<BlastTest> {
 protected:
  // Any cell at all: jewels, specials, obstacles, characters, holes and empty cells are all targets.
  void booster_turn(TapPicker& pick, const std::string& label, int turn) {
    const int item = pick.below(5);
    ex_nItem[item] = 5;
    const int8_t moves = layer->score_goals().moves_left();
    layer->hud().item_buttons()[item]->activate();
    ++boosters_used[item];
    std::string what = label + ", turn " + std::to_string(turn) + ", booster " + std::to_string(item) + " on";
    for (int attempt = 0;
         attempt < 3 && layer->boosters().active_item() == item && layer->popups().touch_listener()->is_enabled();
         ++attempt) {
      const int x = pick.below(9), y = 1 + pick.below(9);
      what += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      tap(x, y);
    }
    if (layer->boosters().syringe_menu()) {
      auto& colours = layer->boosters().syringe_menu()->children();
      auto it = colours.begin();
      std::advance(it, pick.below(static_cast<int>(colours.size())));
      if (auto* colour = dynamic_cast<engine::MenuItem*>(*it)) colour->activate();
    }
    if (layer->boosters().active_item() == item && layer->popups().touch_listener()->is_enabled())
      layer->boosters().item_end_proc();  // refused
    if (ex_nItem[item] < 5) ++boosters_applied[item];
    finish_turn(what, label + " turn " + std::to_string(turn));
    EXPECT_EQ(layer->score_goals().moves_left(), moves) << what << ": a booster spent a move";
  }

  void tap_turn(TapPicker& pick, const std::string& label, int turn) {
    const PickedTap t = pick_tap(*layer, pick, 2);
    tap(t.x, t.y);
    finish_turn(label + ", turn " + std::to_string(turn) + ", the tap on (" + std::to_string(t.x) + ", " +
                    std::to_string(t.y) + ")",
                label + " turn " + std::to_string(turn));
  }

  // One turn in three a booster, the others a tap picked as in every random run.
  void play_with_boosters(int turns, TapPicker& pick, const std::string& label) {
    for (int turn = 0; turn < turns; ++turn) {
      if (layer->turn().game_state() != turn::play || layer->score_goals().moves_left() < 1 ||
          ex_cPopup != popup_id::none)
        return;
      if (pick.below(3) == 0)
        booster_turn(pick, label, turn);
      else
        tap_turn(pick, label, turn);
      if (HasFatalFailure()) return;
    }
  }
  int boosters_used[5] = {};
  int boosters_applied[5] = {};  // the stock went down: the booster acted
};

TEST_F(BoosterRandomRun, BoardsHoldTogetherWithBoostersMixedIn) {
  std::memset(ex_cProb, 0, 31);
  TapPicker pick{777};
  const char* asked = std::getenv("TESS_BOOSTER_RUN_ROUNDS");
  const int rounds = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 3;
  for (int round = 0; round < rounds; ++round) {
    StageBytes plain;
    plain.bytes[261] = 100;
    plain.bytes[263] = 120;
    ASSERT_NE(build(plain), nullptr);
    play_with_boosters(120, pick, "plain board, round " + std::to_string(round));
    if (HasFatalFailure()) return;
    layer->remove_from_parent();

    ASSERT_NE(build(obstacle_stage()), nullptr);
    play_with_boosters(120, pick, "obstacle board, round " + std::to_string(round));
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
