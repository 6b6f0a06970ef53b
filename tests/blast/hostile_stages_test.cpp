// Stage files a designer's tool would flag, played anyway: the game never
// lets an object go round through warps for ever, never strands one in a
// warp, and shows a dice face it can draw.
#include <map>
#include <set>

#include "blast_fixture.h"

namespace {

class HostileStageTest : public BlastTest {
 protected:
  // The objects of each column, to see that none went to another column.
  std::map<int, std::set<const GridObjSprite*>> columns() const {
    std::map<int, std::set<const GridObjSprite*>> by_column;
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y)
        if (at(x, y)) by_column[x].insert(at(x, y));
    return by_column;
  }
};

TEST_F(HostileStageTest, AWarpLoopLeavesEveryObjectInItsColumn) {
  struct Loop {
    const char* what;
    std::vector<std::pair<int, std::pair<char, char>>> columns;  // column, (bottom exit, top entry)
  };
  const Loop loops[] = {
      {"exit and entry of one column share a letter", {{3, {'G', 'G'}}}},
      {"two columns feed each other", {{1, {'G', 'H'}}, {5, {'H', 'G'}}}},
      {"an ordinary code on both edges", {{6, {'X', 'X'}}}},
  };
  for (const Loop& loop : loops) {
    SCOPED_TRACE(loop.what);
    StageBytes stage = quiet_stage();
    for (const auto& [column, codes] : loop.columns) {
      stage.bytes[column] = static_cast<uint8_t>(codes.first);
      stage.bytes[90 + column] = static_cast<uint8_t>(codes.second);
    }
    ASSERT_NE(build(stage), nullptr);
    const auto before = columns();
    for (const auto& [column, codes] : loop.columns) layer->board().remove_object(static_cast<int8_t>(column), 5);
    layer->board().fill_holes();
    layer->board().animate_falling_jewerly();
    ASSERT_TRUE(settle()) << "the board never came to rest";
    expect_sound_board();
    for (const auto& [column, objects] : columns())
      for (const GridObjSprite* o : objects) EXPECT_TRUE(before.at(column).count(o)) << "column " << column;
    layer->remove_from_parent();
    frames(1);
  }
}

// Two top entries with the letter of one bottom exit: only the first receives,
// as the designer's check says; the second is never fed and nothing waits in
// a warp for good.
TEST_F(HostileStageTest, OnlyTheFirstOfTwoEntriesWithOneLetterReceives) {
  StageBytes stage = quiet_stage();
  stage.bytes[0] = 'G';
  stage.bytes[90 + 2] = 'G';
  stage.bytes[90 + 6] = 'G';
  ASSERT_NE(build(stage), nullptr);
  layer->board().remove_object(6, 5);
  layer->board().fill_holes();
  layer->board().animate_falling_jewerly();
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(0, 0), nullptr) << "nothing stranded in the warp";
  EXPECT_EQ(at(6, 9), nullptr) << "the second entry is never fed";
  layer->board().remove_object(2, 5);
  layer->board().fill_holes();
  layer->board().animate_falling_jewerly();
  ASSERT_TRUE(settle());
  EXPECT_NE(at(2, 9), nullptr) << "the first entry is fed from column 0";
  EXPECT_EQ(at(0, 0), nullptr);
  expect_sound_board();
}

// Every new object a character (rate 100) and room for 98: an emptied column
// refilled with characters that walk out at the bottom as fast as they come
// never came to rest.
TEST_F(HostileStageTest, ARefillOfNothingButCharactersComesToRest) {
  StageBytes stage = quiet_stage();
  for (int x = 0; x < 9; ++x) stage.bytes[x] = stage.bytes[90 + x] = 'Q';  // plain edges: refill on top, exit below
  stage.bytes[282] = 8;                                                    // a character kind
  stage.bytes[290] = 100;
  stage.bytes[291] = 98;
  ASSERT_NE(build(stage), nullptr);
  for (int8_t y = 1; y <= 9; ++y) layer->board().remove_object(4, y);
  layer->board().fill_holes();
  layer->board().animate_falling_jewerly();
  ASSERT_TRUE(settle()) << "the board never came to rest";
  expect_sound_board();
}

TEST_F(HostileStageTest, ADiceFaceOutsideOneToFiveShowsTheNearestFace) {
  StageBytes stage = quiet_stage();
  stage.cell(1, 4) = 22;  // red dice
  stage.param(1, 4) = 9;
  stage.cell(5, 4) = 21;  // white dice
  stage.param(5, 4) = 0;
  ASSERT_NE(build(stage), nullptr);
  auto shows = [&](int x, int y, const char* frame) {
    return at(x, y) && at(x, y)->sprite_frame() == engine::SpriteFrameCache::instance().get_sprite_frame_by_name(frame);
  };
  EXPECT_EQ(at(1, 4)->obj_param, 5);
  EXPECT_TRUE(shows(1, 4, "dice_r_05.webp"));
  EXPECT_EQ(at(5, 4)->obj_param, 1);
  EXPECT_TRUE(shows(5, 4, "dice_w_01.webp"));
}

}  // namespace
