// Long runs of random taps: after every settled turn the board must hold
// together. One picker and one play loop serve the random runs of every
// folder; each folder's fixture says when its turns are over.
#pragma once

#include <iterator>
#include <string>

#include "blast_fixture.h"
#include "board/turn.h"
#include "effects/score_goals.h"

// The run's own generator, so the taps do not disturb the game's draws.
struct TapPicker {
  uint32_t state;
  int below(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

// Every cell code the board knows, on one stage: pass cells and holes, ice,
// dice, a 2x2 block, characters, bubbles, spiders and webs, two warps and specials.
inline StageBytes obstacle_stage() {
  StageBytes stage;
  stage.bytes[261] = 100;
  stage.bytes[262] = 21;  // white dice: none on the board, so the run never ends by its goal
  stage.bytes[263] = 50;
  stage.cell(2, 5) = 'R';
  stage.cell(6, 3) = 'R';
  stage.cell(4, 1) = stage.cell(4, 2) = 'Q';
  stage.cell(7, 9) = 'Q';
  stage.cell(1, 3) = 31;
  stage.cell(5, 5) = 22;
  stage.param(5, 5) = 3;
  stage.cell(6, 6) = stage.cell(7, 6) = stage.cell(6, 7) = stage.cell(7, 7) = 28;
  stage.overlay(3, 3) = 63;
  stage.overlay(0, 6) = 62;
  stage.overlay(8, 2) = 61;
  stage.bytes[282] = 7, stage.bytes[283] = 30;
  stage.bytes[284] = 8, stage.bytes[285] = 30;
  stage.cell(3, 8) = 7;
  stage.bytes[1] = 'G', stage.bytes[90 + 5] = 'G';  // column 1 feeds column 5
  stage.bytes[8] = 'H', stage.bytes[90 + 0] = 'H';  // column 8 feeds column 0
  stage.cell(0, 9) = 43;
  stage.cell(8, 9) = 41;
  stage.cell(4, 9) = 45;
  return stage;
}

struct PickedTap {
  int x, y;
};

// Three times in four a cell of one of the groups; otherwise, one time in `special_odds`, the special on the board;
// otherwise any cell.
inline PickedTap pick_tap(const GameLayer& layer, TapPicker& pick, int special_odds) {
  PickedTap t{pick.below(9), 1 + pick.below(9)};
  if (pick.below(4) != 0 && !layer.board().group_list().empty()) {
    auto group = layer.board().group_list().begin();
    std::advance(group, pick.below(static_cast<int>(layer.board().group_list().size())));
    auto key = group->begin();
    std::advance(key, pick.below(static_cast<int>(group->size())));
    t = {key_x(*key), key_y(*key)};
  } else if (pick.below(special_odds) == 0 && layer.board().special_key() != kNoKey) {
    t = {key_x(layer.board().special_key()), key_y(layer.board().special_key())};
  }
  return t;
}

// `Base` is the folder's game-scene fixture.
template <class Base>
class RandomRunTest : public Base {
 protected:
  // Up to `taps` taps picked by `pick_tap`, stopping when the game does; each turn must end whole.
  void play(int taps, TapPicker& pick, const std::string& label, int special_odds) {
    for (int i = 0; i < taps; ++i) {
      GameLayer* layer = this->layer;
      if (layer->turn().game_state() != turn::play || layer->score_goals().moves_left() < 1 ||
          ex_cPopup != popup_id::none)
        return;
      const PickedTap t = pick_tap(*layer, pick, special_odds);
      const int8_t moves = layer->score_goals().moves_left();
      this->tap(t.x, t.y);
      if (layer->score_goals().moves_left() != moves) ++moves_played;
      finish_turn(
          label + ", tap " + std::to_string(i) + " on (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")",
          label + " tap " + std::to_string(i));
      if (this->HasFatalFailure()) return;
    }
  }

  // The turn just played comes to rest (`settle_turn`), goes into the trace as `trace_label`, and leaves the board
  // whole; `check_turn` may look further.
  void finish_turn(const std::string& where, const std::string& trace_label) {
    ASSERT_TRUE(settle_turn()) << where << ": the board never settled";
    this->trace_turn(trace_label);
    const std::string faults = check_board_invariants(*this->layer);
    ASSERT_TRUE(faults.empty()) << where << ": " << faults;
    check_turn(where);
  }

  virtual bool settle_turn() { return this->settle(); }
  virtual void check_turn(const std::string& where) { (void)where; }

  int moves_played = 0;
};
