// The colour marble alone, with a missile or a bomb, and with another marble.
#include <algorithm>
#include <vector>

#include "board/turn.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "screens/game_popups.h"
#include "specials_fixture.h"

namespace {

class MarbleTest : public SpecialsTest {
 protected:
  std::vector<GridObjSprite*> cells_of(int8_t colour) const {
    std::vector<GridObjSprite*> found;
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y)
        if (kind_at(x, y) == colour) found.push_back(at(x, y));
    return found;
  }
};

TEST_F(MarbleTest, AMarbleStrikesEveryJewelAndDiceOfItsColourAndNothingElse) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 9) = 22;  // red dice
  stage.param(0, 9) = 3;
  stage.cell(8, 9) = kind::white_dice;
  stage.param(8, 9) = 3;
  stage.overlay(2, 4) = kind::web;  // on a red jewel
  stage.cell(4, 5) = 44;            // the red marble
  ASSERT_NE(build(stage), nullptr);
  std::vector<GridObjSprite*> others;
  int red_free = 0;
  for (int x = 0; x < 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (kind_at(x, y) == kind::red && at(x, y)->overlay_kind == 0)
        ++red_free;
      else if (kind_at(x, y) != 22 && !(x == 4 && y == 5) && !(x == 2 && y == 4))
        others.push_back(at(x, y));
    }
  }
  ASSERT_GT(red_free, 10);
  tap(4, 5);
  // Every target is struck; only the origin light still turns.
  ASSERT_TRUE(run_until([&] { return layer->specials().lights_shining() == 1; }));
  EXPECT_EQ(static_cast<int>(cells_of(kind::red).size()), 1) << "only the red jewel under the web stays";
  EXPECT_EQ(at(2, 4)->overlay_kind, 0) << "it lost its web";
  EXPECT_EQ(at(0, 9)->obj_param, 2);
  EXPECT_EQ(at(8, 9)->obj_param, 3) << "the white dice is never a target";
  int untouched = 0;
  for (int x = 0; x < 9; ++x)
    for (int y = 1; y <= 9; ++y) untouched += std::count(others.begin(), others.end(), at(x, y)) > 0;
  EXPECT_EQ(untouched, static_cast<int>(others.size()));
  EXPECT_EQ(layer->score_goals().score(), 300 + (red_free + 1) * 10) << "the tap, each jewel and the web at int(5 * 2)";
  EXPECT_EQ(kind_at(4, 5), 44) << "the marble goes with its light";
  ASSERT_TRUE(settle_all());
  EXPECT_NE(kind_at(4, 5), 44);
  expect_sound_board();
}

// Another path takes a target away while its light turns and a jewel takes the cell: the light strikes nothing.
TEST_F(MarbleTest, ALightStrikesOnlyTheTargetItWasSentTo) {
  StageBytes stage = quiet_stage();
  stage.cell(4, 5) = 44;  // the red marble
  ASSERT_NE(build(stage), nullptr);
  tap(4, 5);
  ASSERT_TRUE(run_until([&] { return !layer->specials().lightning_list().empty(); }));
  const int tx = layer->specials().lightning_list().front().target->grid_x,
            ty = layer->specials().lightning_list().front().target->grid_y;
  GridObjSprite* newcomer = put(tx, ty, kind::red);
  ASSERT_TRUE(run_until([&] { return layer->specials().lights_shining() == 1; }));
  EXPECT_EQ(at(tx, ty), newcomer) << "the jewel that came after the light was sent stays";
  EXPECT_TRUE(layer->specials().lightning_list().empty());
  ASSERT_TRUE(settle_all());
  expect_sound_board();
}

// A dice still rolling from an earlier hit when the lightning reaches it: the
// roll's end shows its new face on the same piece, so the light still strikes
// it and the board comes to rest (it used to stay held for good).
TEST_F(MarbleTest, ADiceRollingWhenTheLightningComesIsStillStruck) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 9) = 22;  // red dice
  stage.param(0, 9) = 3;
  stage.cell(4, 5) = 44;  // the red marble
  ASSERT_NE(build(stage), nullptr);
  GridObjSprite* dice = at(0, 9);
  layer->obstacles().obstacle_blast_hit(0, 9, 1);
  ASSERT_EQ(dice->obj_param, 2);
  tap(4, 5);
  ASSERT_TRUE(run_until([&] { return layer->specials().lights_shining() == 1; }));
  ASSERT_TRUE(settle_all()) << "a piece was left held";
  EXPECT_EQ(at(0, 9), dice);
  EXPECT_EQ(dice->obj_param, 1) << "rolled once by the hit and once by the lightning";
  EXPECT_EQ(dice->move_state, motion::at_rest);
  EXPECT_TRUE(dice->is_visible());
  expect_sound_board();
}

TEST_F(MarbleTest, WithAMissileOrABombItsLightningMakesThemAndTheyFireZoneByZone) {
  struct Case {
    int8_t tapped, partner;  // the red marble and a missile or a bomb, either way round
    int bonus;
  };
  for (const Case c : {Case{41, 44, 700}, Case{44, 42, 700}, Case{43, 44, 800}, Case{44, 43, 800}}) {
    SCOPED_TRACE(testing::Message() << int(c.tapped) << " with " << int(c.partner));
    ASSERT_NE(build(quiet_stage()), nullptr);
    put(3, 5, c.tapped);
    put(4, 5, c.partner);
    const bool bombs = c.tapped == kind::bomb || c.partner == kind::bomb;
    if (bombs) put(7, 1, kind::bomb);  // one that stood there before fires in its zone's turn too
    const std::vector<GridObjSprite*> red = cells_of(kind::red);
    tap(3, 5);
    EXPECT_EQ(layer->score_goals().score(), c.bonus + 10);
    ASSERT_TRUE(run_until([&] { return layer->specials().colour_combo_active() == 1; }));
    EXPECT_FALSE(layer->popups().touch_listener()->is_enabled()) << "no touches while the combination runs";
    EXPECT_EQ(cells_of(kind::red).size(), 0u);
    const int made = bombs ? count_kind(kind::bomb) : count_kind(kind::row_missile) + count_kind(kind::column_missile);
    EXPECT_EQ(made, static_cast<int>(red.size()) + bombs) << "a special for every red jewel";
    // The top-left zone fires first, alone.
    ASSERT_TRUE(run_until([&] { return layer->specials().combo_zone() > 0; }));
    if (bombs) {
      const int standing = count_kind(kind::bomb);
      EXPECT_GT(standing, 0);
      EXPECT_LT(standing, made);
    } else {
      for (int x = 0; x < 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
          if (at(x, y) && at(x, y)->move_state == 2) {
            EXPECT_TRUE(x <= 2 && y >= 7) << "(" << x << ", " << y << ") went before its zone";
          }
        }
      }
    }
    ASSERT_TRUE(settle_all());
    EXPECT_EQ(count_specials(), 0) << "the last sweep fires what the zones left";
    EXPECT_TRUE(layer->popups().touch_listener()->is_enabled());
    expect_sound_board();
    layer->remove_from_parent();
  }
}

// The combination reaches the stage's goal (the marble counts as it merges)
// and its lightning finds no jewel of its colour: the stage's own ending takes
// over, but the board is still settled when the combination ends, so nothing
// is left hanging over the two cells the merge emptied.
TEST_F(MarbleTest, ACombinationThatReachesTheGoalStillSettlesTheBoard) {
  for (const int8_t partner : {kind::row_missile, kind::column_missile, kind::bomb}) {
    SCOPED_TRACE(testing::Message() << "with " << int(partner));
    StageBytes stage = quiet_stage();
    stage.bytes[262] = kind::first_marble;
    stage.bytes[263] = 1;
    ASSERT_NE(build(stage), nullptr);
    put(3, 5, kind::last_marble);  // the orange marble: no orange jewel stands
    put(4, 5, partner);
    tap(3, 5);
    EXPECT_EQ(layer->turn().game_state(), turn::goal_reached);
    ASSERT_TRUE(run_until([&] { return layer->specials().colour_combo_active() == 1; }));
    ASSERT_TRUE(run_until([&] { return layer->specials().colour_combo_active() == 0; }));
    ASSERT_TRUE(settle_all());
    expect_sound_board();
    layer->remove_from_parent();
  }
}

TEST_F(MarbleTest, TwoMarblesClearEveryJewelAndTakeEverySpecialWithoutFiring) {
  StageBytes stage = quiet_stage();
  stage.cell(3, 5) = 44;
  stage.cell(4, 5) = 45;
  stage.cell(0, 9) = kind::bomb;
  stage.cell(8, 1) = kind::row_missile;
  stage.cell(6, 6) = 7;  // a character stays
  stage.bytes[282] = 7;
  ASSERT_NE(build(stage), nullptr);
  tap(3, 5);
  EXPECT_EQ(layer->score_goals().score(), 900 + 10);
  ASSERT_TRUE(run_until([&] { return layer->score_goals().score() > 910; }));
  for (int x = 0; x < 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (x != 6 || y != 6) {
        EXPECT_EQ(at(x, y), nullptr) << "(" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(kind_at(6, 6), 7);
  EXPECT_TRUE(layer->specials().missile_list().empty());
  EXPECT_TRUE(stamped_at_all().empty()) << "no blast ran";
  EXPECT_EQ(layer->score_goals().score(), 910 + 76 * 20 + 800 + 400)
      << "jewels at 20, the bomb at 800, the missile at 400";
  ASSERT_TRUE(settle_all());
  expect_sound_board();
}

}  // namespace
