// The shuffle and the hint on a real game scene: what a shuffle may move and
// what it must keep, the input held while it runs, and the pulse of the hint.
#include <map>

#include "../blast/blast_fixture.h"
#include "board/hint_shuffle.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "hud/hud.h"
#include "screens/game_popups.h"

namespace {

// No group and no special among obstacles the shuffle must leave alone: ice, dice, a 2x2 block, a character,
// jewels under a web and a spider, a bubble over a jewel.
StageBytes stuck_stage() {
  StageBytes stage = quiet_stage();
  stage.bytes[262] = 21;  // white dice: none on the board
  stage.cell(1, 3) = 31;
  stage.cell(5, 5) = 22, stage.param(5, 5) = 3;
  stage.cell(6, 6) = stage.cell(7, 6) = stage.cell(6, 7) = stage.cell(7, 7) = 28;
  stage.cell(3, 8) = 7;
  stage.bytes[282] = 7, stage.bytes[283] = 30;
  stage.overlay(0, 6) = 62;
  stage.overlay(8, 2) = 61;
  stage.overlay(3, 3) = 63;
  return stage;
}

class ShuffleTest : public BlastTest {
 protected:
  // Each cell's object and kind, and the count of each jewel colour, as the board holds them now.
  struct Picture {
    std::map<int, const GridObjSprite*> fixed;  // cell key -> object that must stay
    std::map<int, int> colours;
    bool operator==(const Picture&) const = default;
  };
  Picture picture() const {
    Picture p;
    for (int x = 0; x < 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        const GridObjSprite* o = at(x, y);
        if (o && kind::is_jewel(o->kind) && o->overlay_kind == 0)
          ++p.colours[o->kind];
        else
          p.fixed[cell_key(x, y)] = o;
      }
    }
    return p;
  }
  // Frames until the shuffle has started, then until it is over.
  bool run_shuffle() {
    for (int i = 0; i < 120 && layer->hint_shuffle().shuffle_state() == 0; ++i) frames(1);
    if (layer->hint_shuffle().shuffle_state() == 0) return false;
    for (int i = 0; i < 600 && layer->hint_shuffle().shuffle_state() != 0; ++i) {
      EXPECT_FALSE(layer->popups().touch_listener()->is_enabled())
          << "in shuffle state " << int(layer->hint_shuffle().shuffle_state());
      EXPECT_FALSE(layer->hud().hud_menu()->is_enabled());
      frames(1);
    }
    return layer->hint_shuffle().shuffle_state() == 0;
  }
};

TEST_F(ShuffleTest, ShuffleMovesOnlyFreeJewelsKeepsTheColoursAndLeavesAPair) {
  for (int round = 0; round < 6; ++round) {
    ASSERT_NE(build(stuck_stage()), nullptr);
    ASSERT_TRUE(layer->board().group_list().empty());
    const Picture before = picture();
    ASSERT_TRUE(run_shuffle()) << "round " << round;
    EXPECT_TRUE(picture() == before) << "round " << round;
    EXPECT_FALSE(layer->board().group_list().empty()) << "round " << round;
    EXPECT_TRUE(layer->popups().touch_listener()->is_enabled());
    EXPECT_TRUE(layer->hud().hud_menu()->is_enabled());
    expect_sound_board();
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y)
        if (at(x, y)) {
          EXPECT_EQ(at(x, y)->opacity(), 255) << x << ", " << y;
        }
    // The pair stays: nothing starts again.
    frames(200);
    EXPECT_EQ(layer->hint_shuffle().shuffle_state(), 0);
    layer->remove_from_parent();
    engine::clock::advance(1);  // another seed for the next shuffle
  }
}

TEST_F(ShuffleTest, InputComesBackOnlyAFifthOfASecondAfterTheFadeIn) {
  ASSERT_NE(build(stuck_stage()), nullptr);
  for (int i = 0; i < 400 && layer->hint_shuffle().shuffle_state() != 4; ++i) frames(1);
  ASSERT_EQ(layer->hint_shuffle().shuffle_state(), 4);
  frames(11);
  EXPECT_FALSE(layer->popups().touch_listener()->is_enabled());
  frames(2);
  EXPECT_EQ(layer->hint_shuffle().shuffle_state(), 0);
  EXPECT_TRUE(layer->popups().touch_listener()->is_enabled());
}

TEST_F(ShuffleTest, HintLiftsAGroupWithAGlowAndATapStopsIt) {
  StageBytes stage = quiet_stage();
  stage.cell(2, 2) = stage.cell(3, 2) = 6;  // the only group
  ASSERT_NE(build(stage), nullptr);
  frames(300);
  ASSERT_EQ(layer->hint_shuffle().hint_list(), (std::list<int8_t>{22, 32}));
  frames(6);
  EXPECT_GT(at(2, 2)->scale_x(), 1.0f) << "the group lifts towards the player";
  EXPECT_GT(at(3, 2)->scale_x(), 1.0f);
  auto glows = [&](int x, int y) {
    int n = 0;
    for (engine::Node* child : at(x, y)->children()) n += child->local_z_order() < 0;
    return n;
  };
  EXPECT_EQ(glows(2, 2), 1) << "a glow behind each hinted piece";
  EXPECT_EQ(glows(4, 5), 0);
  tap(4, 5);  // a lone jewel: the tap still counts
  EXPECT_TRUE(layer->hint_shuffle().hint_list().empty());
  EXPECT_EQ(layer->hint_shuffle().hint_counter(), 0);
  EXPECT_EQ(at(2, 2)->scale_x(), 1.0f);
  EXPECT_EQ(at(2, 2)->number_of_running_actions(), 0);
  EXPECT_EQ(glows(2, 2), 0);
}

}  // namespace

namespace {

// In versus no pair may form again on a board that came to it in play: the race goes on on a fresh board laid
// out from its stage, its score kept, instead of shuffling for ever with the input off.
TEST_F(ShuffleTest, AVersusBoardOnWhichNoPairCanFormIsLaidOutAfresh) {
  ex_cPlaytype = play_type::versus;
  ASSERT_NE(build(quiet_stage()), nullptr);
  for (int8_t x = 0; x < 9; ++x)
    for (int8_t y = 1; y <= 9; ++y)
      if (!((x == 0 && y == 1) || (x == 8 && y == 9))) layer->board().remove_object(x, y);
  ASSERT_NE(at(0, 1)->kind, at(8, 9)->kind);
  layer->score_goals().set_score(1234);
  layer->hint_shuffle().jewelry_shuffle();
  EXPECT_EQ(layer->hint_shuffle().shuffle_state(), shuffle_step::none);
  EXPECT_EQ(layer->score_goals().score(), 1234);
  EXPECT_EQ(layer->turn().game_state(), turn::play);
  for (int x = 0; x < 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      ASSERT_NE(at(x, y), nullptr) << x << "," << y;
      EXPECT_EQ(kind_at(x, y), 1 + (x + 2 * y) % 5);
    }
}

}  // namespace
