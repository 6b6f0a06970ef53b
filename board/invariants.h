// What must hold on a board between turns. Tests, the scenario runner and the
// long automatic runs call this after every settled turn.
#pragma once

#include <string>
#include <vector>

class GameLayer;

// The turn is over: nothing falls or flies, no refill is still to come, no
// booster is at work and no shuffle is under way.
// Tools wait for this before they look at a board.
bool board_at_rest(const GameLayer& layer);

// Every fault found, one sentence each; empty when the board is consistent.
// With `settled` the board must also be at rest: nothing moving, every object
// at its cell centre, no hole that gravity or the refill should have filled,
// no board object outside the grid.
std::vector<std::string> board_faults(const GameLayer& layer, bool settled = true);

// The faults joined into one message ("" when there are none).
std::string check_board_invariants(const GameLayer& layer, bool settled = true);
