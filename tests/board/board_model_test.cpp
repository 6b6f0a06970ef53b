/*
 * Checks the board's building blocks one at a time: cell keys and tap points, the object factories
 * and their frame tables, the falling rule, the refill colours and the dropping of characters. The
 * board tests start from an emptied board, make an object with a factory and compare its fields
 * and frame. A factory does not put its object into the grid, so a test that needs it there calls
 * place_object as well. Rates and character tables are written straight into the board through
 * BoardTestPeer, and this must happen before the factory call that reads them.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/sprite_names.h"
#include "board_fixture.h"
#include "test_peers.h"

namespace {

TEST(CellKeys, EncodeAndDecode) {
  struct Case {
    int x, y, key;
  };
  // The key is x * 10 + y, so (3, 7) gives 37. The highest, 89 for (8, 9), still fits the int8_t
  // that the decoders take.
  for (Case c : {Case{0, 5, 5}, Case{0, 1, 1}, Case{3, 7, 37}, Case{8, 9, 89}, Case{8, 0, 80}}) {
    EXPECT_EQ(cell_key(c.x, c.y), c.key);
    EXPECT_EQ(key_x(static_cast<int8_t>(c.key)), c.x);
    EXPECT_EQ(key_y(static_cast<int8_t>(c.key)), c.y);
  }
}

using BoardModelTest = BoardTest;

TEST_F(BoardModelTest, TapPointsMapToCellsWithExclusiveBounds) {
  struct Case {
    float px, py;
    bool on_board;
    int x, y;
  };
  // Cells are 76 wide, starting at x = 18 and, for row 1, at y = 196, so the board ends at 702 and
  // 880. The point (94, 272) lies one full cell in both ways: (94 - 18) / 76 = 1 and (272 - 196) /
  // 76 + 1 = 2.
  const Case cases[] = {
      {18.5f, 196.5f, true, 0, 1},    // just inside the lower-left corner of cell (0, 1)
      {18.0f, 230.0f, false, 0, 0},   // on the left edge
      {50.0f, 196.0f, false, 0, 0},   // on the bottom edge of row 1
      {701.9f, 879.9f, true, 8, 9},   // just inside the upper-right corner
      {702.0f, 500.0f, false, 0, 0},  // right edge
      {400.0f, 880.0f, false, 0, 0},  // top edge
      {94.0f, 272.0f, true, 1, 2},    // a cell corner belongs to the upper-right cell
      {360.0f, 640.0f, true, 4, 6},
  };
  for (const Case& c : cases) {
    int8_t x = -1, y = -1;
    EXPECT_EQ(layer->board().cell_at({c.px, c.py}, x, y), c.on_board) << c.px << "," << c.py;
    if (c.on_board) {
      EXPECT_EQ(x, c.x) << c.px << "," << c.py;
      EXPECT_EQ(y, c.y) << c.px << "," << c.py;
    }
  }
  // Half a cell past the corner: 18 + 38 = 56 and 196 + 38 = 234. Cell (8, 9) adds eight cells of
  // 76 to each.
  EXPECT_EQ(layer->board().cell_center(0, 1), (engine::Vec2{56, 234}));
  EXPECT_EQ(layer->board().cell_center(8, 9), (engine::Vec2{664, 842}));
}

TEST_F(BoardModelTest, NewObjectHasInitialFieldsAndStandsInItsCell) {
  GridObjSprite* o = layer->board().createJewerlyObjSprite(3, 4, kind::purple);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(shows(o, "jewelry_purple.webp"));
  EXPECT_EQ(o->grid_x, 3);
  EXPECT_EQ(o->grid_y, 4);
  EXPECT_EQ(o->kind, kind::purple);
  EXPECT_EQ(o->sub_kind, 0);
  EXPECT_EQ(o->obj_param, 1);
  EXPECT_EQ(o->overlay_kind, 0);
  EXPECT_EQ(o->move_state, 0);
  EXPECT_EQ(o->aux_value, 0);
  EXPECT_EQ(o->score_mult, 1.0f);
  EXPECT_EQ(o->position(), layer->board().cell_center(3, 4));
  EXPECT_EQ(o->parent(), nullptr) << "factories never add the object to the layer";
  // Knowing its cell does not put the object there: the grid slot stays empty until place_object
  // is called.
  EXPECT_EQ(layer->board().obj_grid()[3][4], nullptr);
}

TEST_F(BoardModelTest, PreviewSpritesFollowTheIndexRule) {
  for (int colour = 1; colour <= 6; ++colour) {
    for (int sub = 1; sub <= 4; ++sub) {
      GridObjSprite* o = layer->board().createSubJewerlyObjSprite(1, 1, colour, sub);
      ASSERT_NE(o, nullptr);
      EXPECT_TRUE(shows(o, g_szSubJewelry[(colour - 1) * 4 + sub - 1])) << colour << "/" << sub;
      EXPECT_EQ(o->kind, colour);
      EXPECT_EQ(o->sub_kind, sub);
    }
  }
  // The loop reads the expected frame from the same table, so it could not notice a wrong order
  // there. This literal name can: yellow is colour 3, and its third sprite sits at 2 * 4 + 3 - 1 =
  // 10.
  EXPECT_STREQ(g_szSubJewelry[2 * 4 + 3 - 1], "jewelry_yellow_bomb.webp");
}

TEST_F(BoardModelTest, EtcSpriteIndexRules) {
  struct Case {
    int index;
    const char* frame;
  };
  const Case cases[] = {
      {special_sprite_index(41), "missile_w.webp"},
      {special_sprite_index(42), "missile_h.webp"},
      {special_sprite_index(43), "bomb.webp"},
      {special_sprite_index(44), "marble_red.webp"},
      {special_sprite_index(49), "marble_orange.webp"},
      {overlay_sprite_index(61), "spider1.webp"},
      {overlay_sprite_index(62), "spider0.webp"},
      {kBubbleSpriteIndex, "bubble.webp"},
      {dice_sprite_index(21, 1), "dice_w_01.webp"},
      {dice_sprite_index(22, 3), "dice_r_03.webp"},
      {dice_sprite_index(25, 4), "dice_g_04.webp"},
      {dice_sprite_index(27, 5), "dice_o_05.webp"},
      {kNewBlockSpriteIndex, "ring_09.webp"},
      {ring_sprite_index(1), "ring_01.webp"},
      {kIceSpriteIndex, "ice.webp"},
      {character_sprite_index(7), "block_zombill.webp"},
      {character_sprite_index(12), "block_zomson.webp"},
      {character_sprite_index(13), "can_02.webp"},
      {character_sprite_index(14), "can_01.webp"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(g_szEtcOjb[c.index], c.frame);
    // The same kind and parameter go in for each case, which shows that the frame depends on the
    // index alone and that the parameter is stored as given.
    GridObjSprite* o = layer->board().createEtcObjSprite(2, 2, 21, 3, c.index);
    ASSERT_NE(o, nullptr) << c.frame;
    EXPECT_TRUE(shows(o, c.frame)) << c.frame;
    EXPECT_EQ(o->obj_param, 3);
  }
  // An index outside the accepted range, above or below, gives null and no object.
  EXPECT_EQ(layer->board().createEtcObjSprite(2, 2, 21, 3, 65), nullptr);
  EXPECT_EQ(layer->board().createEtcObjSprite(2, 2, 21, 3, -1), nullptr);
}

TEST(GridObjSpriteFall, WhichObjectsCanFall) {
  struct Case {
    int kind, overlay, move_state;
    bool falls;
  };
  // Jewels, characters and specials fall; dice, the two-by-two block, ice and an empty kind do
  // not. A spider (61 or 62) holds a jewel in place but not the marble of kind 49. Move state 1
  // still allows a fall, state 2 forbids it.
  const Case cases[] = {
      {1, 0, 0, true},   {6, 0, 1, true},   {7, 0, 0, true},   {14, 0, 0, true},  {41, 0, 0, true},
      {49, 61, 0, true}, {1, 61, 0, false}, {3, 62, 0, false}, {21, 0, 0, false}, {28, 0, 0, false},
      {31, 0, 0, false}, {1, 0, 2, false},  {43, 0, 2, false}, {0, 0, 0, false},
  };
  engine::Director::instance().reset();
  for (const Case& c : cases) {
    GridObjSprite* o = GridObjSprite::create(engine::SpriteFrame::create("none.png", {0, 0, 4, 4}));
    ASSERT_NE(o, nullptr);
    o->kind = c.kind;
    o->overlay_kind = c.overlay;
    o->move_state = c.move_state;
    EXPECT_EQ(o->can_fall(), c.falls) << "kind " << c.kind << " overlay " << c.overlay << " state " << c.move_state;
  }
  // These sprites were never given a parent, so draining the pool is what releases them.
  engine::Director::instance().drain_autorelease_pool();
}

TEST_F(BoardModelTest, RefillColourFollowsTheCumulativeRates) {
  // Each entry is the sum of the rates so far, so steps of 20 give the first five colours 20 %
  // each and leave nothing for the sixth.
  const int8_t cum[5] = {20, 40, 60, 80, 100};
  std::memcpy(BoardTestPeer::refill_cum(layer->board()), cum, sizeof cum);
  int counts[7] = {};
  std::srand(1000000);
  for (int i = 0; i < 5000; ++i) {
    // Colour 3 is the one to avoid, and drawing it leads to one more draw. Yellow is left with 0.2
    // * 0.2 = 4 %, about 200 of 5000, and the others rise to 0.2 + 0.2 * 0.2 = 24 %, about 1200
    // each. The limits below leave room around these numbers.
    GridObjSprite* o = layer->board()._createJewerlyObjSprite(0, 1, 3);
    ++counts[o->kind];
  }
  engine::Director::instance().drain_autorelease_pool();
  EXPECT_EQ(counts[6], 0) << "with 100 as the fifth rate nothing falls through to orange";
  // Yellow comes out only when both draws are yellow: about 4 %.
  EXPECT_GT(counts[3], 100);
  EXPECT_LT(counts[3], 320);
  for (int c : {1, 2, 4, 5}) EXPECT_GT(counts[c], 1000) << "colour " << c;

  // The second draw stands even when it repeats the colour to avoid.
  const int8_t all_red[5] = {100, 100, 100, 100, 100};
  std::memcpy(BoardTestPeer::refill_cum(layer->board()), all_red, sizeof all_red);
  EXPECT_EQ(layer->board()._createJewerlyObjSprite(0, 1, kind::red)->kind, kind::red);
  const int8_t none[5] = {0, 0, 0, 0, 0};
  std::memcpy(BoardTestPeer::refill_cum(layer->board()), none, sizeof none);
  // With all rates at 0 no colour is hit, and the draw ends at the sixth.
  EXPECT_EQ(layer->board()._createJewerlyObjSprite(0, 1, kind::red)->kind, kind::orange);
}

TEST_F(BoardModelTest, TwoByTwoBlockIsFoundThroughEachCellAndRemovedFromAll) {
  GridObjSprite* block = layer->board().createEtcObjSprite(4, 6, kind::block2x2, 9, kNewBlockSpriteIndex);
  layer->board().place_object(block);
  // The object's own cell (4, 6) is the lower-left one; all four cells hold the same pointer.
  for (auto [x, y] : {std::pair{4, 6}, {5, 6}, {4, 7}, {5, 7}}) EXPECT_EQ(layer->board().obj_grid()[x][y], block);
  EXPECT_EQ(block->parent(), layer);
  EXPECT_EQ(block->local_z_order(), 10);
  // The block took the column's current order, 10, and moved the counter on for the next object
  // placed there.
  EXPECT_EQ(layer->board().column_z()[4], 11);

  // All four cells must be cleared whichever one is named, or those left would point to a
  // destroyed sprite.
  layer->board().remove_object(5, 7);  // through the upper-right cell
  for (auto [x, y] : {std::pair{4, 6}, {5, 6}, {4, 7}, {5, 7}}) EXPECT_EQ(layer->board().obj_grid()[x][y], nullptr);
  EXPECT_EQ(block->parent(), nullptr);
  engine::Director::instance().step_frame();  // the removed block is destroyed at the end of the frame
}

// Two characters wait to drop in. A table entry holds a kind and a drop chance in percent, and its
// state is 2 while it waits and 0 once it is on the board. The chance of 100 takes the luck out of
// the tests.
class CharacterDropTest : public BoardTest {
 protected:
  void SetUp() override {
    // Has to run first, since it creates the layer whose tables are filled below.
    BoardTest::SetUp();
    BoardTestPeer::chr_count(layer->board()) = 2;
    BoardTestPeer::chr_kinds(layer->board())[0][0] = 9;
    BoardTestPeer::chr_kinds(layer->board())[0][1] = 100;
    BoardTestPeer::chr_kinds(layer->board())[1][0] = 13;
    BoardTestPeer::chr_kinds(layer->board())[1][1] = 100;
    BoardTestPeer::chr_state(layer->board())[0] = 2;
    BoardTestPeer::chr_state(layer->board())[1] = 2;
  }
};

TEST_F(CharacterDropTest, DropsTheFirstWaitingCharacterAndRecordsIt) {
  // Entries are tried in order, so the first one waiting, kind 9, is dropped, and the call itself
  // marks it as no longer waiting and notes its column.
  GridObjSprite* o = layer->board().createChrMoleObjSprite(3, 9);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->kind, 9);
  EXPECT_TRUE(shows(o, "block_zomjack.webp"));
  EXPECT_EQ(layer->board().chr_state()[0], 0);
  EXPECT_EQ(layer->board().chr_column()[0], 3);
  EXPECT_EQ(layer->board().chr_state()[1], 2) << "the second character still waits";
}

TEST_F(CharacterDropTest, NeverDropsASecondCharacterIntoAColumn) {
  ASSERT_NE(layer->board().createChrMoleObjSprite(3, 9), nullptr);
  // The first character was never placed in the grid, so this refusal rests on the column noted in
  // the table. The second keeps waiting and can still drop into column 4.
  EXPECT_EQ(layer->board().createChrMoleObjSprite(3, 9), nullptr);
  EXPECT_EQ(layer->board().chr_state()[1], 2);
  GridObjSprite* can = layer->board().createChrMoleObjSprite(4, 9);
  ASSERT_NE(can, nullptr);
  EXPECT_EQ(can->kind, 13);
  EXPECT_TRUE(shows(can, "can_02.webp"));
}

TEST_F(CharacterDropTest, RefusalsAndClaims) {
  BoardTestPeer::chr_state(layer->board())[0] = BoardTestPeer::chr_state(layer->board())[1] = 0;
  EXPECT_EQ(layer->board().createChrMoleObjSprite(3, 9), nullptr) << "nobody waits";

  BoardTestPeer::chr_state(layer->board())[0] = 2;
  BoardTestPeer::chr_kinds(layer->board())[0][1] = 0;
  EXPECT_EQ(layer->board().createChrMoleObjSprite(3, 9), nullptr) << "a drop chance of 0 never drops";
  EXPECT_EQ(layer->board().chr_state()[0], 2);

  // A character the stage put into the column claims it for every entry of its kind.
  BoardTestPeer::chr_kinds(layer->board())[0][1] = 100;
  layer->board().place_object(layer->board().createEtcObjSprite(5, 2, 13, 1, character_sprite_index(13)));
  // Entry 0 waits with a chance of 100, yet the character standing in column 5 keeps it out. The
  // same call notes that column for entry 1, whose kind 13 matches.
  EXPECT_EQ(layer->board().createChrMoleObjSprite(5, 9), nullptr);
  EXPECT_EQ(layer->board().chr_column()[1], 5);
  EXPECT_EQ(layer->board().chr_state()[1], 0);
  EXPECT_EQ(layer->board().chr_state()[0], 2) << "a character of another kind is not claimed";

  BoardTestPeer::chr_count(layer->board()) = 0;
  EXPECT_EQ(layer->board().createChrMoleObjSprite(1, 9), nullptr);
}

TEST_F(CharacterDropTest, RateCharactersAndPlacementByKind) {
  // This byte of the stage file is the chance in percent of a rate character: 0 never gives one,
  // 100 gives one at each call.
  BoardTestPeer::stage_file(layer->board())[290] = 0;
  EXPECT_EQ(layer->board().createRateChrMoleObjSprite(2, 9), nullptr);
  BoardTestPeer::stage_file(layer->board())[290] = 100;
  GridObjSprite* o = layer->board().createRateChrMoleObjSprite(2, 9);
  ASSERT_NE(o, nullptr);
  // The kind is picked from those in the table, but the entry is neither used up nor given a
  // column.
  EXPECT_TRUE(o->kind == 9 || o->kind == 13);
  EXPECT_EQ(layer->board().chr_state()[0], 2) << "rate characters leave the table alone";
  EXPECT_EQ(layer->board().chr_column()[0], -1);

  EXPECT_EQ(layer->board().createChrMoleObjSprite(6, 4, static_cast<int8_t>(11)), nullptr) << "kind not in the table";
  // With a kind given, its own entry is used, not the first one waiting: entry 1 takes column 6
  // and stops waiting.
  GridObjSprite* placed = layer->board().createChrMoleObjSprite(6, 4, static_cast<int8_t>(13));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(layer->board().chr_column()[1], 6);
  EXPECT_EQ(layer->board().chr_state()[1], 0);
}

}  // namespace
