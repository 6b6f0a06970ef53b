// The board check finds each way a board can come apart.
#include <functional>

#include "../board/test_peers.h"
#include "blast_fixture.h"
#include "effects/score_goals.h"

namespace {

// Damages a sound board in one way at a time and expects check_board_invariants to name that
// damage; a second test makes holes the check must accept. The check returns a text that is empty
// for a whole board. Corruptions go through the public board calls where possible and through
// BoardTestPeer where the grid, layout or group list must be written directly.
class InvariantsTest : public BlastTest {};

TEST_F(InvariantsTest, EachCorruptionIsReported) {
  struct Case {
    const char* what;
    const char* expected;  // part of the message
    std::function<void(GameLayer&)> corrupt;
  };
  const Case cases[] = {
      {"a hole the refill should have filled", "the refill reaches it",
       [](GameLayer& l) { l.board().remove_object(4, 9); }},
      {"a hole under a falling object", "under an object that can fall",
       [](GameLayer& l) { l.board().remove_object(4, 3); }},
      {"an object in an invisible cell", "not a normal cell",
       [](GameLayer& l) {
         // The object of (2, 2) is entered at (2, 3) as well, after that cell's layout becomes a
         // pass cell. Other complaints may follow from this, so the test looks for its phrase
         // anywhere in the message.
         GridObjSprite* o = l.board().obj_grid()[2][2];
         BoardTestPeer::obj_grid(l.board())[2][3] = nullptr;  // the cell above shows 'R'
         BoardTestPeer::layout(l.board())[2][3] = kCellPass;
         BoardTestPeer::obj_grid(l.board())[2][3] = o;
       }},
      {"an object away from its cell", "off its cell",
       [](GameLayer& l) { l.board().obj_grid()[5][5]->set_position_x(10); }},
      {"an object that names another cell", "thinks it is in",
       [](GameLayer& l) { l.board().obj_grid()[6][6]->grid_y = 7; }},
      {"an object still moving", "still moves", [](GameLayer& l) { l.board().obj_grid()[1][1]->move_state = 1; }},
      {"an object lost from the grid", "in no cell",
       [](GameLayer& l) { BoardTestPeer::obj_grid(l.board())[3][9] = nullptr; }},
      {"a negative goal count", "goal count is negative", [](GameLayer& l) { l.score_goals().set_goal_left(-1); }},
      {"a group with an empty cell", "lists the empty cell",
       [](GameLayer& l) {
         // The group is listed while (0, 1) is still filled; removing the object afterwards leaves
         // a key that points at nothing.
         BoardTestPeer::group_list(l.board()).push_back({cell_key(0, 1), cell_key(0, 2)}),
             l.board().remove_object(0, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(build(quiet_stage()), nullptr);
    // The board must be whole before the damage, or the message below could come from the stage
    // itself.
    ASSERT_EQ(check_board_invariants(*layer), "");
    c.corrupt(*layer);
    EXPECT_NE(check_board_invariants(*layer).find(c.expected), std::string::npos) << check_board_invariants(*layer);
    layer->remove_from_parent();
  }
}

TEST_F(InvariantsTest, HolesUnderBlockersAndWarpFedColumnsAreAllowed) {
  StageBytes stage = quiet_stage();
  stage.cell(2, 5) = 31;      // ice holds up column 2
  stage.bytes[90 + 7] = 'G';  // column 7 is fed by a warp only
  ASSERT_NE(build(stage), nullptr);
  // Both holes resemble ones reported above, at (4, 3) and (4, 9). They pass here because the ice
  // over (2, 4) does not fall and no plain refill reaches the top of column 7.
  layer->board().remove_object(2, 4);
  layer->board().remove_object(7, 9);
  EXPECT_EQ(check_board_invariants(*layer), "");
}

}  // namespace
