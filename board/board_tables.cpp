// The board's tables emptied for a new board, and the visible area the board is laid out in.
#include "board/board_events.h"
#include "board/game_layer.h"
#include "board/turn.h"
#include "engine/director.h"

void GameLayer::reset_board_tables() {
  for (auto& column : obj_grid)
    for (auto*& entry : column) entry = nullptr;
  for (auto*& b : bubble_grid) b = nullptr;
  group_list.clear();
  chain_set.clear();
  regroup_pending = false;
  selected_group.clear();
  itemback_list.clear();
  fall_lists.clear();
  new_fall_lists.clear();
  touch_x = touch_y = -1;
  for (auto& z : column_z) z = 10;
  special_key = kNoKey;
  for (int k = 0; k < 4; ++k) {
    chr_kinds[k][0] = chr_kinds[k][1] = 0;
    chr_column[k] = -1;
    chr_state[k] = 0;
  }
  chr_count = 0;
  ice_count = 0;
  for (auto& link : warp_link) link[0] = link[1] = 100;
  has_warps = 0;
  turn().enter_play();
  turn().restart_timer();
  // Nothing of a previous board may still be flying or firing.
  board_events().board_tables_reset();
  chr_leaving = 0;
}

void GameLayer::read_visible_area() {
  auto& director = engine::Director::instance();
  visible_size[0] = director.visible_size().width;
  visible_size[1] = director.visible_size().height;
  visible_origin[0] = director.visible_origin().x;
  visible_origin[1] = director.visible_origin().y;
}
