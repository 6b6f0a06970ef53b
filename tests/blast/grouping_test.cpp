// Groups of the board and the previews of the special a large group leaves.
#include <set>

#include "blast_fixture.h"
#include "board/turn.h"

namespace {

using Keys = std::set<int8_t>;

// Builds small hand-made stages and checks what the board's grouping pass makes of them: which
// cells form a group, which special is remembered, which cells are highlighted, and which preview
// each jewel shows. Groups are compared as sets of cell keys, previews by the sprite's frame and
// its sub_kind. Groups and previews do not follow a direct change of the grid by themselves, so a
// test that edits the board runs find_all_chain and, where previews matter,
// jewerlyblock_next_exchange before looking again.
bool listed(const GameLayer* layer, const Keys& keys) {
  for (const auto& group : layer->board().group_list())
    if (group == keys) return true;
  return false;
}

// A null sprite, as at() gives for an empty cell, counts as not showing the frame, so the caller
// gets a failed expectation and not a crash.
bool shows(const engine::Sprite* sprite, const char* frame_name) {
  return sprite && sprite->sprite_frame() == engine::SpriteFrameCache::instance().get_sprite_frame_by_name(frame_name);
}

class GroupingTest : public BlastTest {};

TEST_F(GroupingTest, JewelsOfOneColourAndTouchingSpecialsGroup) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 1) = stage.cell(1, 1) = 6;  // a pair
  stage.cell(4, 5) = 6;                     // alone
  stage.cell(6, 1) = 41;                    // missile and bomb side by side
  stage.cell(7, 1) = 43;
  stage.cell(2, 2) = 41;  // a missile beside the red jewel of (1, 2) stays alone
  ASSERT_NE(build(stage), nullptr);

  EXPECT_TRUE(listed(layer, {cell_key(0, 1), cell_key(1, 1)}));
  EXPECT_TRUE(listed(layer, {cell_key(6, 1), cell_key(7, 1)}));
  EXPECT_EQ(layer->board().group_list().size(), 2u) << "the lone jewel and the missile beside a jewel make no group";
  // Three specials compete here: (2, 2), (6, 1) and (7, 1). The one in the highest column is kept,
  // although (2, 2) lies in a higher row.
  EXPECT_EQ(layer->board().special_key(), cell_key(7, 1)) << "the last special of the scan";

  // Each highlight sprite carries the key of its cell as its tag, so the tags tell which cells are
  // lit: the two touching specials, not the pair of jewels.
  std::set<int> highlighted;
  for (engine::Sprite* s : layer->board().itemback_list()) highlighted.insert(s->tag());
  EXPECT_EQ(highlighted, (std::set<int>{cell_key(6, 1), cell_key(7, 1)}));
}

TEST_F(GroupingTest, ACoveredOrMovingJewelSplitsAGroup) {
  StageBytes stage = quiet_stage();
  for (int x = 0; x < 3; ++x) stage.cell(x, 9) = stage.cell(x, 5) = 6;
  stage.overlay(1, 5) = 62;  // a spider on the middle one
  ASSERT_NE(build(stage), nullptr);
  ASSERT_EQ(layer->board().group_list().size(), 1u) << "only the row without the spider";
  EXPECT_EQ(layer->board().group_list().front().size(), 3u);

  // Row 9 is the last group left. With its middle jewel moving, (0, 9) and (2, 9) no longer touch
  // through it, and a single jewel is no group.
  at(1, 9)->move_state = 1;
  layer->board().find_all_chain();
  EXPECT_TRUE(layer->board().group_list().empty());
}

TEST_F(GroupingTest, PreviewsFollowTheGroupSize) {
  StageBytes stage = quiet_stage();
  for (int x = 0; x < 5; ++x) stage.cell(x, 1) = 6;  // 5
  for (int x = 0; x < 7; ++x) stage.cell(x, 3) = 6;  // 7
  for (int x = 0; x < 9; ++x) stage.cell(x, 5) = 6;  // 9
  stage.cell(0, 7) = stage.cell(0, 8) = 6;           // 2
  ASSERT_NE(build(stage), nullptr);

  // Either direction is valid for a group of five, so the test reads the one in use and holds the
  // other members to it: 1 goes with the _w frame, 2 with the _h frame.
  const int8_t direction = at(0, 1)->sub_kind;
  ASSERT_TRUE(direction == 1 || direction == 2);
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(at(x, 1)->sub_kind, direction) << "one direction for the whole group";
    EXPECT_TRUE(shows(at(x, 1), direction == 1 ? "jewelry_orange_w.webp" : "jewelry_orange_h.webp"));
    EXPECT_EQ(at(x, 1)->group_size, 5);
  }
  for (int x = 0; x < 7; ++x) EXPECT_TRUE(shows(at(x, 3), "jewelry_orange_bomb.webp")) << x;
  for (int x = 0; x < 9; ++x) EXPECT_TRUE(shows(at(x, 5), "jewelry_orange_marble.webp")) << x;
  EXPECT_EQ(at(0, 7)->sub_kind, 0);
  EXPECT_TRUE(shows(at(0, 7), "jewelry_orange.webp"));
}

TEST_F(GroupingTest, AnUnchangedBoardKeepsItsSpritesAndAFiveFlipsAfterTheNextBlast) {
  StageBytes stage = quiet_stage();
  for (int x = 0; x < 5; ++x) stage.cell(x, 1) = 6;
  stage.cell(7, 6) = stage.cell(8, 6) = 6;
  ASSERT_NE(build(stage), nullptr);
  const int8_t before = at(0, 1)->sub_kind;
  GridObjSprite* first = at(0, 1);

  layer->board().find_all_chain();
  layer->board().jewerlyblock_next_exchange(false);
  EXPECT_EQ(at(0, 1), first) << "a pass over an unchanged board makes no sprites";

  // The blasted pair is far from the five in row 1, so that group survives whole and only its
  // direction may change. 3 - before swaps the two values: 1 becomes 2 and 2 becomes 1.
  tap(7, 6);
  ASSERT_TRUE(settle());
  for (int x = 0; x < 5; ++x) EXPECT_EQ(at(x, 1)->sub_kind, 3 - before) << x;
  expect_sound_board();
}

TEST_F(GroupingTest, AShrinkingGroupChangesItsPreview) {
  StageBytes stage = quiet_stage();
  for (int x = 0; x < 7; ++x) stage.cell(x, 1) = 6;
  ASSERT_NE(build(stage), nullptr);
  ASSERT_EQ(at(3, 1)->sub_kind, 3);
  auto regroup = [&] {
    layer->board().find_all_chain();
    layer->board().jewerlyblock_next_exchange(false);
  };
  // No fill_holes follows, so the gap stays open. Taking the end cell leaves 0 to 5 connected;
  // taking 1 to 5 afterwards leaves only (0, 1), which is why the last checks read that cell.
  layer->board().remove_object(6, 1);
  regroup();
  EXPECT_TRUE(at(3, 1)->sub_kind == 1 || at(3, 1)->sub_kind == 2) << "six make a missile";
  for (int x = 1; x < 6; ++x) layer->board().remove_object(x, 1);
  regroup();
  EXPECT_EQ(at(0, 1)->sub_kind, 0) << "a jewel alone shows itself again";
  EXPECT_TRUE(shows(at(0, 1), "jewelry_orange.webp"));
}

TEST_F(GroupingTest, NoGroupsAreRecordedOutsidePlay) {
  StageBytes stage = quiet_stage();
  stage.cell(0, 1) = stage.cell(1, 1) = 6;
  stage.cell(6, 1) = stage.cell(7, 1) = 43;
  ASSERT_NE(build(stage), nullptr);
  // Proves there was something to clear; without it the empty lists below could pass on a board
  // that never had a group.
  ASSERT_FALSE(layer->board().group_list().empty());
  layer->turn().enter_goal_reached();
  layer->board().find_all_chain();
  EXPECT_TRUE(layer->board().group_list().empty());
  EXPECT_TRUE(layer->board().itemback_list().empty());
  EXPECT_EQ(layer->board().special_key(), cell_key(7, 1)) << "specials are still known";
}

}  // namespace
