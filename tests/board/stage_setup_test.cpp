/*
 * Writes small stage files and checks what the game builds from them: the file name for each mode,
 * the header numbers, the column layout, the warps, the objects and the waiting characters. A test
 * changes only the bytes it cares about in a StageBytes that is valid as it stands. The build call
 * then saves it under the name the current mode reads and creates the layer from it. Mode, stage
 * index and clock must therefore be set before that call, and the clock also decides the random
 * part of the board. Tests that build several boards remove each layer before the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/app_delegate.h"
#include "board/game_layer.h"
#include "board/sprite_names.h"
#include "board/turn.h"
#include "effects/score_goals.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "game_scene_fixture.h"
#include "state/globals.h"

namespace {

TEST(StageFileName, FoldsStageIndexesAndNamesEveryMode) {
  struct Case {
    int8_t play_type;
    int16_t index;
    int8_t versus;
    const char* name;
  };
  // The file number is the index plus one, up to 1100. Past that it repeats from 0101: index 2099
  // is number 2100, less 1000 is 1100, and 2100 starts again at 0101. From index 4100 the repeat
  // starts at 0201 instead, so 4999 gives 5000 - 3900 = 1100. Challenge ignores both indexes, and
  // the versus mode uses only its own.
  const Case cases[] = {
      {0, 0, 0, "data/map0001.dat"},    {0, 1099, 0, "data/map1100.dat"}, {0, 1100, 0, "data/map0101.dat"},
      {0, 2099, 0, "data/map1100.dat"}, {0, 2100, 0, "data/map0101.dat"}, {0, 3100, 0, "data/map0101.dat"},
      {0, 4099, 0, "data/map1100.dat"}, {0, 4100, 0, "data/map0201.dat"}, {0, 4999, 0, "data/map1100.dat"},
      {1, 37, 3, "data/challenge.dat"}, {2, 0, 0, "data/multi01.dat"},    {2, 0, 4, "data/multi05.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(Board::stage_file_name(c.play_type, c.index, c.versus), c.name) << c.index;
}

class StageSetupTest : public GameSceneTest {
 protected:
  GameLayer* build(const StageBytes& stage) { return build_layer(stage); }
  static int8_t kind_at(GameLayer* layer, int x, int y) {
    // An empty cell reads as kind 0, so the tests can compare it without a null check.
    return layer->board().obj_grid()[x][y] ? layer->board().obj_grid()[x][y]->kind : 0;
  }
};

TEST_F(StageSetupTest, MissingOrWrongSizedFileBuildsNoBoard) {
  EXPECT_EQ(GameLayer::create(), nullptr) << "no file";
  StageBytes stage;
  // A stage file has exactly 300 bytes. One byte more or less and it is refused as a whole, with
  // no partial board.
  stage.bytes.push_back(0);
  EXPECT_EQ(build(stage), nullptr) << "301 bytes";
  stage.bytes.resize(299);
  EXPECT_EQ(build(stage), nullptr) << "299 bytes";

  // The game scene then goes back to the menu by itself.
  engine::Director::instance().replace_scene(GameLayer::createScene());
  // The 299-byte file is still in place, so this scene's layer is refused too. The frames give the
  // change of scene time to happen.
  for (int i = 0; i < 3; ++i) engine::Director::instance().step_frame();
  engine::Scene* now = engine::Director::instance().running_scene();
  ASSERT_NE(now, nullptr);
  ASSERT_FALSE(now->children().empty());
  EXPECT_EQ(dynamic_cast<GameLayer*>(now->children().front()), nullptr);
}

TEST_F(StageSetupTest, HeaderFieldsMovesAndScores) {
  struct Case {
    int8_t play_type;
    int16_t index;
    int moves;
    int32_t target;
  };
  // The file grants 20 moves, cut to 18 from index 1100 and to 17 at 2100 and 4100. Challenge and
  // versus replace the file's target of 5000 with 1500 and 2500.
  const Case cases[] = {
      {0, 0, 20, 5000},    {0, 1100, 18, 5000}, {0, 2100, 17, 5000},
      {0, 4100, 17, 5000}, {1, 0, 20, 1500},    {2, 0, 20, 2500},
  };
  for (const Case& c : cases) {
    ex_cPlaytype = c.play_type;
    ex_nProbIdx = c.index;
    StageBytes stage;
    GameLayer* layer = build(stage);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->score_goals().moves_left(), c.moves) << c.play_type << "/" << c.index;
    EXPECT_EQ(layer->score_goals().target_score(), c.target) << c.play_type << "/" << c.index;
    EXPECT_EQ(layer->board().goal_type(), 1);
    EXPECT_EQ(layer->score_goals().goal_left(), 15);
    // The star scores are the same in each mode although the target is not: they come from the
    // file's own target, not from the one the mode puts in its place.
    EXPECT_EQ(layer->score_goals().star1_score(), 2000);
    EXPECT_EQ(layer->score_goals().star2_score(), 3500);
    layer->remove_from_parent();
  }
}

TEST_F(StageSetupTest, TargetScoreStopsAtTheFirstNonDigit) {
  StageBytes stage;
  stage.target("12a456");
  // The first star's share of the target in percent: 12 * 50 / 100 = 6.
  stage.bytes[292] = 50;
  GameLayer* layer = build(stage);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->score_goals().target_score(), 12);
  EXPECT_EQ(layer->score_goals().star1_score(), 6);
}

TEST_F(StageSetupTest, ColumnRowsSpanHolesAndPassCells) {
  StageBytes stage;
  // Q marks a hole and R an invisible cell. With holes at both ends, column 2 spans rows 2 to 8.
  stage.cell(2, 1) = 'Q';
  stage.cell(2, 5) = 'Q';  // a hole between two cells stays inside the column's span
  stage.cell(2, 9) = 'Q';
  stage.cell(4, 3) = 'R';
  for (int y = 1; y <= 9; ++y) stage.cell(7, y) = 'Q';
  GameLayer* layer = build(stage);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->board().column_rows()[2][0], 2);
  EXPECT_EQ(layer->board().column_rows()[2][1], 8);
  EXPECT_EQ(layer->board().layout()[2][5], 'Q');
  EXPECT_EQ(layer->board().layout()[4][3], 'R');
  EXPECT_EQ(layer->board().obj_grid()[4][3], nullptr) << "an invisible cell never holds an object";
  EXPECT_EQ(layer->board().layout()[0][4], 'S');
  // A column made only of holes has no span, which is stored as 0 and 0.
  EXPECT_EQ(layer->board().column_rows()[7][0], 0);
  EXPECT_EQ(layer->board().column_rows()[7][1], 0);
  // The default weights add up to 84, so the other 16 of 100 fall to the sixth colour.
  EXPECT_EQ(layer->board().refill_cum()[4], 84);
}

TEST_F(StageSetupTest, WarpLinksTakeTheFirstMatchingColumn) {
  StageBytes stage;
  stage.bytes[2] = 'G';       // column 2 exits at the bottom into G
  stage.bytes[90 + 5] = 'G';  // columns 5 and 7 both enter from G: only 5 receives
  stage.bytes[90 + 7] = 'G';
  stage.bytes[6] = 'H';  // an exit without an entry links nowhere
  GameLayer* layer = build(stage);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->board().has_warps(), 1);
  // Slot 0 holds the column an exit leads to, slot 1 the column an entry is fed from, and 100
  // means no link. Column 7 still names 2 as its source, though 2 leads only to 5.
  EXPECT_EQ(layer->board().warp_link()[2][0], 5);
  EXPECT_EQ(layer->board().warp_link()[5][1], 2);
  EXPECT_EQ(layer->board().warp_link()[7][1], 2);
  EXPECT_EQ(layer->board().warp_link()[6][0], 100);
  EXPECT_EQ(layer->board().warp_link()[0][0], 100);
  EXPECT_EQ(layer->board().warp_link()[0][1], 100);
}

TEST_F(StageSetupTest, CellCodesBecomeTheirObjects) {
  StageBytes stage;
  // The table is a row of pairs, kind then chance. The pair with kind 3 is skipped, so kind 13
  // moves up and becomes entry 1 of two.
  stage.bytes[282] = 8;  // characters: kind 8 at 50 %, an invalid pair, kind 13
  stage.bytes[283] = 50;
  stage.bytes[284] = 3;
  stage.bytes[286] = 13;
  stage.bytes[287] = 20;
  stage.cell(0, 1) = 4;
  stage.cell(1, 1) = 8;   // a listed character
  stage.cell(2, 1) = 11;  // a character not in the table: empty
  stage.cell(3, 1) = 24;
  stage.param(3, 1) = 3;
  stage.cell(4, 1) = 31;
  stage.cell(5, 1) = 41;
  stage.cell(6, 1) = 43;
  stage.cell(7, 1) = 47;
  stage.cell(8, 1) = 99;  // unknown code: empty
  // Four neighbouring cells with this code make one block that all of them share, while the lone
  // 28 at (3, 2) stays empty.
  stage.cell(0, 2) = stage.cell(1, 2) = stage.cell(0, 3) = stage.cell(1, 3) = 28;
  stage.cell(3, 2) = 28;  // a corner without partners
  stage.cell(5, 2) = 2;
  stage.overlay(5, 2) = 61;
  stage.cell(6, 2) = 3;
  stage.overlay(6, 2) = 62;
  stage.cell(7, 2) = 99;
  stage.overlay(7, 2) = 62;  // a spider on an empty cell is dropped
  stage.overlay(8, 2) = 63;  // a bubble over a jewel
  stage.overlay(4, 1) = 63;
  engine::clock::advance(1.0);  // past the sound gate
  GameLayer* layer = build(stage);
  ASSERT_NE(layer, nullptr);

  EXPECT_EQ(kind_at(layer, 0, 1), 4);
  EXPECT_EQ(kind_at(layer, 1, 1), 8);
  EXPECT_EQ(kind_at(layer, 2, 1), 0);
  EXPECT_EQ(kind_at(layer, 3, 1), 24);
  EXPECT_EQ(layer->board().obj_grid()[3][1]->obj_param, 3);
  EXPECT_EQ(kind_at(layer, 4, 1), 31);
  EXPECT_EQ(layer->board().ice_count(), 1);
  // Code 41 stands for either missile, and the direction is settled during the build, so both
  // kinds are accepted.
  EXPECT_TRUE(kind_at(layer, 5, 1) == 41 || kind_at(layer, 5, 1) == 42);
  EXPECT_EQ(kind_at(layer, 6, 1), 43);
  EXPECT_EQ(kind_at(layer, 7, 1), 47);
  EXPECT_EQ(kind_at(layer, 8, 1), 0);

  GridObjSprite* block = layer->board().obj_grid()[0][2];
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->kind, 28);
  EXPECT_EQ(block->obj_param, 8);
  EXPECT_EQ(block->aux_value, 8);
  EXPECT_EQ(layer->board().obj_grid()[1][3], block);
  // A block is centred on the corner its four cells share: one cell in from the left edge, 18 + 76
  // = 94, and one cell above the bottom of row 2, 272 + 76 = 348.
  EXPECT_EQ(block->position(), (engine::Vec2{18 + 76, 120 + 76 + 76 * 2}));
  EXPECT_EQ(kind_at(layer, 3, 2), 0);

  EXPECT_EQ(layer->board().obj_grid()[5][2]->overlay_kind, 61);
  EXPECT_EQ(layer->board().obj_grid()[6][2]->overlay_kind, 62);
  EXPECT_EQ(layer->board().obj_grid()[7][2], nullptr);
  // Bubbles are kept in a flat array at 9 * x + y, so (8, 2) is at 74. They lie apart from the
  // objects, and the jewel underneath stays in the grid.
  ASSERT_NE(layer->board().bubble_grid()[9 * 8 + 2], nullptr);
  EXPECT_NE(layer->board().obj_grid()[8][2], nullptr);
  ASSERT_NE(layer->board().bubble_grid()[9 * 4 + 1], nullptr);
  EXPECT_EQ(layer->board().bubble_grid()[9 * 4 + 1]->local_z_order(), 1993);

  ASSERT_EQ(layer->board().chr_count(), 2);
  EXPECT_EQ(layer->board().chr_kinds()[0][0], 8);
  EXPECT_EQ(layer->board().chr_kinds()[1][0], 13);
  // The character of kind 8 was laid out at (1, 1), so its entry already has column 1 and does not
  // wait to drop in.
  EXPECT_EQ(layer->board().chr_column()[0], 1);
  EXPECT_EQ(layer->board().chr_state()[0], 0);
  EXPECT_EQ(layer->board().chr_state()[1], 2) << "a character not on the board waits to drop in";

  // Nine entries that give nine different values mean that each zone from 0 to 8 comes up once.
  std::set<int> zones(layer->turn().bonus_zone_order(), layer->turn().bonus_zone_order() + 9);
  EXPECT_EQ(zones, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  auto log = audio_.log();
  EXPECT_NE(std::find(log.begin(), log.end(), "play snd/26.ogg"), log.end());
}

TEST_F(StageSetupTest, FullWeightsNeverDrawTheSixthColour) {
  StageBytes stage;
  // These add up to 100, so nothing is left over for colour 6.
  const uint8_t weights[5] = {20, 20, 20, 20, 20};
  for (int i = 0; i < 5; ++i) stage.bytes[270 + i] = weights[i];
  for (int run = 0; run < 20; ++run) {
    // A new time for each run gives a new random board; with a fixed one the same board would be
    // checked twenty times.
    engine::clock::set_fixed(1000000 + run);
    GameLayer* layer = build(stage);
    ASSERT_NE(layer, nullptr);
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y) ASSERT_NE(kind_at(layer, x, y), 6);
    layer->remove_from_parent();
  }
}

TEST_F(StageSetupTest, SameClockBuildsTheSameBoard) {
  StageBytes stage;
  auto board_of = [&] {
    GameLayer* layer = build(stage);
    std::vector<int> kinds;
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y) kinds.push_back(kind_at(layer, x, y));
    layer->remove_from_parent();
    return kinds;
  };
  auto first = board_of();
  // The clock has not moved since the first build, so the random draws repeat. One second more,
  // set below, is enough to change the board.
  auto second = board_of();
  EXPECT_EQ(first, second);
  engine::clock::set_fixed(1000001);
  EXPECT_NE(board_of(), first);
}

}  // namespace
