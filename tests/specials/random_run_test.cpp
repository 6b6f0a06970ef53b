// Hundreds of random combinations on boards full of specials and obstacles:
// after every settled turn the board must hold together.
#include <array>

#include "../blast/random_run_fixture.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "screens/game_popups.h"
#include "specials_fixture.h"

namespace {

constexpr std::array<int8_t, 9> kSpecials = {41, 42, 43, 44, 45, 46, 47, 48, 49};

// Specials everywhere among obstacles: dice, ice, a 2x2 block, webs, spiders, bubbles, a character.
StageBytes special_stage() {
  StageBytes stage = quiet_stage();
  stage.bytes[261] = 100;
  stage.bytes[262] = 21;  // white dice: none on the board, so the run never ends by its goal
  stage.bytes[263] = 50;
  const int specials[][3] = {{0, 9, 43}, {1, 9, 41}, {4, 9, 45}, {8, 9, 44}, {2, 6, 43}, {6, 2, 41}, {7, 5, 49}};
  for (const auto& s : specials) stage.cell(s[0], s[1]) = static_cast<uint8_t>(s[2]);
  stage.cell(3, 3) = 22, stage.param(3, 3) = 4;
  stage.cell(5, 7) = 25, stage.param(5, 7) = 5;
  stage.cell(1, 2) = 31;
  stage.cell(6, 6) = stage.cell(7, 6) = stage.cell(6, 7) = stage.cell(7, 7) = 28;
  stage.overlay(2, 2) = 61;
  stage.overlay(4, 4) = 62;
  stage.overlay(5, 1) = 63;
  stage.overlay(0, 5) = 63;
  stage.cell(3, 8) = 7;
  stage.bytes[282] = 7, stage.bytes[283] = 40;
  return stage;
}

class SpecialsRandomRunTest : public RandomRunTest<SpecialsTest> {
 protected:
  bool settle_turn() override { return settle_all(); }
  // A jewel or special at rest, without overlay: room for a special the run puts down.
  bool free_cell(int x, int y) const {
    const GridObjSprite* o = at(x, y);
    return o && o->move_state == 0 && o->overlay_kind == 0 && (kind::is_jewel(o->kind) || kind::is_special(o->kind));
  }
  int8_t any_special(TapPicker& pick) { return kSpecials[static_cast<size_t>(pick.below(kSpecials.size()))]; }

  // One turn: mostly a pair of specials put side by side and tapped (a combination), else a lone special or a
  // group of the board.
  void play_turn(TapPicker& pick) {
    const int x = pick.below(8), y = 1 + pick.below(8);
    const bool across = pick.below(2) == 0;
    const int x2 = across ? x + 1 : x, y2 = across ? y : y + 1;
    const int what = pick.below(10);
    if (what < 6 && free_cell(x, y) && free_cell(x2, y2)) {
      put(x, y, any_special(pick));
      put(x2, y2, any_special(pick));
      ++combinations;
    } else if (what < 8 && free_cell(x, y)) {
      put(x, y, any_special(pick));
    } else if (!layer->board().group_list().empty()) {
      const int8_t key = *layer->board().group_list().front().begin();
      tap(key_x(key), key_y(key));
      return;
    }
    tap(x, y);
  }
  int combinations = 0;
};

TEST_F(SpecialsRandomRunTest, EveryChainLeavesTheBoardWhole) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ASSERT_NE(build(special_stage()), nullptr);
    TapPicker pick{seed};
    for (int turn = 0; turn < 150; ++turn) {
      layer->score_goals().set_moves_left(100);
      layer->score_goals().set_goal_left(50);
      play_turn(pick);
      finish_turn("turn " + std::to_string(turn), "seed " + std::to_string(seed) + " turn " + std::to_string(turn));
      if (HasFatalFailure()) return;
      ASSERT_EQ(layer->turn().game_state(), turn::play);
      ASSERT_TRUE(layer->popups().touch_listener()->is_enabled()) << "turn " << turn << ": the input stayed off";
    }
    layer->remove_from_parent();
  }
  EXPECT_GT(combinations, 200);
}

}  // namespace
