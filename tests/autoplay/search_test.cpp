// The automatic player's searches, each on a small board laid out for its
// rule: what it finds, what it passes over, and the edge cases of its order
// and random picks.
#include "../board/test_peers.h"
#include "autoplay_fixture.h"

namespace {

class SearchTest : public AutoplayTest {
 protected:
  // A new board in place of the last one.
  GameLayer* rebuild(const StageBytes& stage) {
    if (layer) layer->remove_from_parent();
    // build() returns this pointer, so clearing it first keeps a build that sets no layer from
    // handing back the one just removed.
    layer = nullptr;
    return build(stage);
  }
};

TEST_F(SearchTest, WithoutGroupsOrSpecialsEverySearchFindsNothing) {
  StageBytes stage = board(kind::bubble);
  stage.cell(4, 4) = kind::ice;
  stage.cell(6, 6) = kind::white_dice;
  stage.param(6, 6) = 2;
  ASSERT_NE(build(stage), nullptr);
  ASSERT_TRUE(layer->board().group_list().empty());
  AutoPlayerTestPeer::set_ai_target_kind(layer->auto_player(), kind::red);
  GameLayer& l = *layer;
  const std::pair<const char*, uint8_t> found[] = {
      {"chain(random)", l.auto_player().ai_find_chain(true)},
      {"chain", l.auto_player().ai_find_chain(false)},
      {"chain_plus", l.auto_player().ai_find_chain_plus()},
      {"chain_color", l.auto_player().ai_find_chain_color()},
      {"block", l.auto_player().ai_find_block(kind::ice)},
      {"color_block", l.auto_player().ai_find_color_block(22)},
      {"color_child_block", l.auto_player().ai_find_color_child_block(kind::web)},
      {"not_ice", l.auto_player().ai_find_not_ice()},
      {"change_chain", l.auto_player().ai_find_change_chain()},
      {"direct", l.auto_player().ai_find_direct_missile_bomb(kind::white_dice)},
      {"direct_bubble", l.auto_player().ai_find_direct_bubble_missile_bomb()},
      {"change_chain_block", l.auto_player().ai_find_change_chain_block(kind::white_dice)},
      {"change_chain_next", l.auto_player().ai_find_change_chain_next(kind::white_dice)},
      {"child_chain_next", l.auto_player().ai_find_change_child_chain_next(kind::spider)},
      {"bubble_chain_next", l.auto_player().ai_find_change_bubble_chain_next()},
      {"missile_v", l.auto_player().ai_find_missile_v(4)},
      {"chain_h", l.auto_player().ai_find_chain_h(4, 8)},
      {"first_special", l.auto_player().ai_first_special()},
  };
  for (const auto& [name, key] : found) EXPECT_EQ(key, kAiNone) << name;
  AutoPlayerTestPeer::set_ai_target_kind(layer->auto_player(), kind::row_missile);
  EXPECT_EQ(layer->auto_player().ai_find_make_missile_bomb(), kAiNone);
}

TEST_F(SearchTest, ChainPrefersACellBesideASpecialThenTheBiggestGroupAboveFour) {
  // A group of five under a bomb: the member under it is played first.
  StageBytes stage = board(kind::bubble, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}});
  stage.cell(2, 6) = kind::bomb;
  ASSERT_NE(build(stage), nullptr);
  EXPECT_EQ(layer->auto_player().ai_find_chain_plus(), key(2, 5));
  EXPECT_EQ(layer->auto_player().ai_find_chain(false), key(2, 5));
  EXPECT_EQ(layer->auto_player().ai_find_chain(true), key(2, 5))
      << "the special's neighbour comes before the random pick";

  // Two groups of five: the earlier one in the list (column 0 comes first) gives its last key.
  ASSERT_NE(
      rebuild(board(kind::bubble, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {6, 1}, {7, 1}, {8, 1}, {6, 2}, {7, 2}})),
      nullptr);
  ASSERT_EQ(layer->board().group_list().size(), 2u);
  EXPECT_EQ(layer->auto_player().ai_find_chain(false), key(4, 2));
  EXPECT_EQ(layer->auto_player().ai_find_chain_plus(), kAiNone);
}

TEST_F(SearchTest, ChainWithABiggestGroupOfFourPlaysTheFirstCellOfARandomGroup) {
  ASSERT_NE(build(board(kind::bubble, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {6, 5}, {7, 5}})), nullptr);
  ASSERT_EQ(layer->board().group_list().size(), 2u);
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    const int group = next_rand_mod(seed, 2);
    EXPECT_EQ(layer->auto_player().ai_find_chain(false), group == 0 ? key(0, 1) : key(6, 5)) << "seed " << seed;
  }
}

TEST_F(SearchTest, ChainColorPlaysTheGoalColourAndStopsAtACellThatIsGone) {
  ASSERT_NE(build(board(kind::orange, {{0, 1}, {1, 1}, {5, 5}, {6, 5}, {7, 5}})), nullptr);
  AutoPlayerTestPeer::set_ai_target_kind(layer->auto_player(), kind::orange);
  const uint8_t found = layer->auto_player().ai_find_chain_color();
  EXPECT_TRUE(found == key(0, 1) || found == key(1, 1) || found == key(5, 5) || found == key(6, 5) ||
              found == key(7, 5))
      << int(found);
  AutoPlayerTestPeer::set_ai_target_kind(layer->auto_player(), kind::red);
  EXPECT_EQ(layer->auto_player().ai_find_chain_color(), kAiNone) << "no red group";

  // The first group lost a member since the grouping pass: nothing, though the later group qualifies.
  AutoPlayerTestPeer::set_ai_target_kind(layer->auto_player(), kind::orange);
  layer->board().remove_object(0, 1);
  EXPECT_EQ(layer->auto_player().ai_find_chain_color(), kAiNone);
  BoardTestPeer::group_list(layer->board()).pop_front();
  EXPECT_NE(layer->auto_player().ai_find_chain_color(), kAiNone);
  BoardTestPeer::group_list(layer->board()).push_front({20, 30});  // cells of the edge row
  EXPECT_EQ(layer->auto_player().ai_find_chain_color(), kAiNone);
}

TEST_F(SearchTest, ChainColorTakesTheGoalMarbleBeforeAnyCandidate) {
  StageBytes stage = board(kind::orange, {{0, 1}, {1, 1}});
  stage.cell(6, 7) = kind::first_marble + kind::orange - 1;
  ASSERT_NE(build(stage), nullptr);
  AutoPlayerTestPeer::set_ai_target_kind(layer->auto_player(), kind::orange);
  EXPECT_EQ(layer->auto_player().ai_find_chain_color(), key(6, 7));
}

TEST_F(SearchTest, DirectSearchesFindASpecialWhoseReachHoldsTheTarget) {
  StageBytes stage = board(kind::white_dice);
  stage.cell(3, 7) = kind::white_dice;
  stage.param(3, 7) = 2;
  ASSERT_NE(build(stage), nullptr);
  put_special(3, 2, kind::column_missile);
  EXPECT_EQ(layer->auto_player().ai_find_direct_missile_bomb(kind::white_dice), key(3, 2))
      << "a column missile below the dice";

  ASSERT_NE(rebuild(stage), nullptr);
  put_special(5, 4, kind::row_missile);
  EXPECT_EQ(layer->auto_player().ai_find_direct_missile_bomb(kind::white_dice), kAiNone)
      << "a row missile in another row";

  // A bomb reaches the 3x3 block around it; the covers count as targets of their own.
  stage = board(kind::bubble);
  stage.cell(6, 6) = kind::bomb;
  stage.overlay(7, 7) = kind::bubble;
  stage.overlay(1, 8) = kind::spider;
  ASSERT_NE(rebuild(stage), nullptr);
  put_special(1, 2, kind::column_missile);
  EXPECT_EQ(layer->auto_player().ai_find_direct_bubble_missile_bomb(), key(6, 6));
  EXPECT_EQ(layer->auto_player().ai_find_direct_spider_missile_bomb(), key(1, 2));
  AutoPlayerTestPeer::set_ai_target_kind(layer->auto_player(), kind::spider);
  EXPECT_EQ(layer->auto_player().ai_find_direct_child_missile_bomb(), key(1, 2));
}

TEST_F(SearchTest, BlockPrefersAPreviewPointingAtTheObstacle) {
  const Cells row = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}};
  StageBytes stage = board(kind::ice, row);
  stage.cell(5, 5) = kind::ice;  // right of (4, 5)
  stage.cell(2, 6) = kind::ice;  // above (2, 5)
  ASSERT_NE(build(stage), nullptr);
  show_preview(row, 1);
  EXPECT_EQ(layer->auto_player().ai_find_block(kind::ice), key(4, 5)) << "a row preview points at the ice beside it";
  show_preview(row, 2);
  EXPECT_EQ(layer->auto_player().ai_find_block(kind::ice), key(2, 5)) << "a column preview points at the ice above it";
  show_preview(row, 3);
  EXPECT_EQ(layer->auto_player().ai_find_block(kind::ice), key(4, 5))
      << "no preview points: the group's last candidate";
}

TEST_F(SearchTest, ColorBlockOnlyTakesGroupsOfTheDiceColour) {
  StageBytes stage = board(22, {{3, 5}, {4, 5}});
  stage.cell(5, 5) = 22;  // red dice beside an orange group
  stage.param(5, 5) = 2;
  ASSERT_NE(build(stage), nullptr);
  EXPECT_EQ(layer->auto_player().ai_find_color_block(22), kAiNone);
  EXPECT_EQ(layer->auto_player().ai_find_block(22), key(4, 5)) << "any group will do for the plain search";

  stage.cell(5, 5) = 27;  // orange dice
  ASSERT_NE(rebuild(stage), nullptr);
  EXPECT_EQ(layer->auto_player().ai_find_color_block(27), key(4, 5));
}

TEST_F(SearchTest, OverlaySearchesFindAJewelOfTheSameKindUnderTheCover) {
  StageBytes stage = board(kind::web, {{3, 5}, {4, 5}, {5, 5}});
  stage.overlay(5, 5) = kind::web;  // the webbed orange jewel is in no group
  ASSERT_NE(build(stage), nullptr);
  ASSERT_EQ(layer->board().group_list().size(), 1u);
  EXPECT_EQ(layer->auto_player().ai_find_color_child_block(kind::web), key(4, 5));
  EXPECT_EQ(layer->auto_player().ai_find_color_child_block(kind::spider), kAiNone);
}

TEST_F(SearchTest, NotIceTakesTheFirstGroupThatTouchesNoIce) {
  StageBytes stage = board(kind::ice, {{0, 1}, {1, 1}, {5, 5}, {6, 5}});
  stage.cell(2, 1) = kind::ice;
  ASSERT_NE(build(stage), nullptr);
  EXPECT_EQ(layer->auto_player().ai_find_not_ice(), key(6, 5));
}

TEST_F(SearchTest, MakeMissileBombTakesOnlyGroupsOfTheSizeTheGoalCounts) {
  const Cells seven = {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}};
  StageBytes stage = board(kind::bomb, seven);
  for (int x = 0; x < 5; ++x) stage.cell(x, 2) = 6;  // and a group of five
  ASSERT_NE(build(stage), nullptr);
  for (int8_t goal : {kind::bomb, kind::row_missile, kind::first_marble}) {
    AutoPlayerTestPeer::set_ai_target_kind(layer->auto_player(), goal);
    const uint8_t found = layer->auto_player().ai_find_make_missile_bomb();
    if (goal == kind::first_marble) {
      EXPECT_EQ(found, kAiNone) << "no group of nine";
    } else {
      const int row = goal == kind::bomb ? 8 : 2;
      EXPECT_EQ(found % 10, row) << "goal " << int(goal) << " found " << int(found);
    }
  }
}

TEST_F(SearchTest, ChangeChainTakesAMarbleGroupAtOnceAndAMissileGroupOnlyOneTimeInFive) {
  ASSERT_NE(build(board(kind::bubble, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}})),
            nullptr);
  EXPECT_EQ(layer->auto_player().ai_find_change_chain(), key(0, 5));

  ASSERT_NE(rebuild(board(kind::bubble, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}})), nullptr);
  // A seed whose next five draws all miss the one-in-five.
  unsigned seed = 1;
  for (;; ++seed) {
    std::srand(seed);
    bool miss = true;
    for (int i = 0; i < 5; ++i) miss &= std::rand() % 5 != 0;
    if (miss) break;
  }
  std::srand(seed);
  EXPECT_EQ(layer->auto_player().ai_find_change_chain(), kAiNone) << "a group of five exists, yet nothing is taken";
}

TEST_F(SearchTest, PreviewSearchesFollowTheLineThePreviewWouldFire) {
  const Cells row = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}};
  StageBytes stage = board(kind::white_dice, row);
  stage.cell(2, 8) = kind::white_dice;
  stage.param(2, 8) = 2;
  stage.overlay(0, 8) = kind::spider;
  stage.overlay(4, 8) = kind::bubble;
  ASSERT_NE(build(stage), nullptr);

  show_preview(row, 2);  // column missiles: each member reaches up its column
  EXPECT_EQ(layer->auto_player().ai_find_change_chain_block(kind::white_dice), key(2, 5));
  EXPECT_EQ(layer->auto_player().ai_find_change_chain_child_block(kind::spider), key(0, 5));
  EXPECT_EQ(layer->auto_player().ai_find_change_chain_bubble_block(), key(4, 5));
  EXPECT_EQ(layer->auto_player().ai_find_change_chain_next(kind::white_dice), kAiNone) << "row 5 holds no dice";

  show_preview(row, 1);  // row missiles: the turned line would be the column
  EXPECT_EQ(layer->auto_player().ai_find_change_chain_block(kind::white_dice), kAiNone);
  EXPECT_EQ(layer->auto_player().ai_find_change_chain_child_block(kind::spider), kAiNone);
  EXPECT_EQ(layer->auto_player().ai_find_change_chain_next(kind::white_dice), 0);
  EXPECT_EQ(layer->auto_player().ai_find_change_child_chain_next(kind::spider), 0);
  EXPECT_EQ(layer->auto_player().ai_find_change_bubble_chain_next(), 0);

  show_preview(row, 3);  // a bomb reaches only around its cell
  EXPECT_EQ(layer->auto_player().ai_find_change_chain_block(kind::white_dice), kAiNone);
}

TEST_F(SearchTest, CharacterSearchesBringTheColumnDown) {
  StageBytes stage = board(7);
  ASSERT_NE(build(stage), nullptr);
  put_special(4, 7, kind::column_missile);
  put_special(4, 3, kind::column_missile);
  EXPECT_EQ(layer->auto_player().ai_find_missile_v(4), 3);
  EXPECT_EQ(layer->auto_player().ai_find_missile_v(5), kAiNone);

  // A group of five showing row missiles under the character at (4, 8): its lowest cell.
  const Cells row = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};
  stage = board(7, row);
  allow_character(stage);
  stage.cell(4, 8) = 7;
  ASSERT_NE(rebuild(stage), nullptr);
  show_preview(row, 1);
  EXPECT_EQ(layer->auto_player().ai_find_chain_h(4, 8), key(0, 2));

  // With a row preview in the character's column, a small group is played instead.
  stage.cell(7, 6) = stage.cell(8, 6) = 6;
  ASSERT_NE(rebuild(stage), nullptr);
  show_preview(row, 1);
  const uint8_t found = layer->auto_player().ai_find_chain_h(4, 8);
  EXPECT_TRUE(found == key(7, 6) || found == key(8, 6)) << int(found);
}

}  // namespace
