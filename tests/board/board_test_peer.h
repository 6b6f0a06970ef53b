// The tests' way into a board's tables: fixtures build boards cell by cell and
// break them on purpose, which the game itself only does through the board's calls.
#pragma once

#include "board/board.h"

struct BoardTestPeer {
  static auto& obj_grid(Board& b) { return b.obj_grid_; }
  static auto& layout(Board& b) { return b.layout_; }
  static auto& column_rows(Board& b) { return b.column_rows_; }
  static auto& refill_cum(Board& b) { return b.refill_cum_; }
  static auto& chr_kinds(Board& b) { return b.chr_kinds_; }
  static auto& chr_state(Board& b) { return b.chr_state_; }
  static auto& chr_count(Board& b) { return b.chr_count_; }
  static auto& stage_file(Board& b) { return b.stage_file_; }
  static auto& group_list(Board& b) { return b.group_list_; }
  static auto& selected_group(Board& b) { return b.selected_group_; }
  static auto& ice_count(Board& b) { return b.ice_count_; }
};
