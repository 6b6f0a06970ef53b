// The tests' way into the parts' private state: fixtures build boards cell by
// cell and break them on purpose, and start a tutorial, a versus clock or a
// search from a given value, which the game itself only reaches through the
// parts' calls.
#pragma once

#include "autoplay/auto_player.h"
#include "board/board.h"
#include "modes/versus_mode.h"
#include "screens/tutorial.h"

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

struct TutorialTestPeer {
  static void set_tutorial_step(Tutorial& t, uint8_t step) { t.tutorial_step_ = step; }
  static void set_tutorial_sub(Tutorial& t, uint8_t sub) { t.tutorial_sub_ = sub; }
};

struct VersusTestPeer {
  static void set_versus_time(VersusMode& v, float seconds) { v.versus_time_ = seconds; }
};

struct AutoPlayerTestPeer {
  static void set_ai_target_kind(AutoPlayer& a, int8_t kind) { a.ai_target_kind_ = kind; }
};
