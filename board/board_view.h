// A read-only view of the board for code that plays on it without changing it
// (the automatic player): the objects and bubbles of the cells, the columns'
// rows, the groups of the last grouping pass, the goal, the moves and the
// turn. Nothing in it changes the layer.
#pragma once

#include <cstdint>

#include "board/board_events.h"
#include "board/game_layer.h"
#include "board/turn.h"

class BoardView {
 public:
  explicit BoardView(const GameLayer& layer) : layer_(layer) {}

  // The object of a cell (x in 0..kCols-1, y in 0..kRowsWithEdges-1), or null.
  const GridObjSprite* object(int x, int y) const { return layer_.board().obj_grid()[x][y]; }
  // The bubble over a board cell, or null.
  const GridObjSprite* bubble(int x, int y) const { return layer_.board().bubble_grid()[9 * x + y]; }
  int column_bottom(int x) const { return layer_.board().column_rows()[x][0]; }  // lowest row of column x
  int column_top(int x) const { return layer_.board().column_rows()[x][1]; }     // highest row of column x
  const GroupList& group_list() const { return layer_.board().group_list(); }
  const std::set<int8_t>& selected_group() const { return layer_.board().selected_group(); }
  int8_t special_key() const { return layer_.board().special_key(); }
  int8_t touch_x() const { return layer_.board().touch_x(); }
  int8_t touch_y() const { return layer_.board().touch_y(); }
  int8_t goal_type() const { return layer_.board().goal_type(); }
  // The goal and the moves left, asked of the layer's board events.
  int8_t goal_left() const { return layer_.board_events().goal_left(); }
  int8_t moves_left() const { return layer_.board_events().moves_left(); }
  uint8_t game_state() const { return layer_.turn().game_state(); }  // asks the layer's turn
  // The specials in flight, asked of the layer's board events (every frame, by the automatic player).
  uint8_t colour_combo_active() const { return layer_.board_events().colour_combo_active(); }
  bool marble_busy() const { return layer_.board_events().marble_busy(); }
  bool missiles_flying() const { return layer_.board_events().missiles_flying(); }
  bool objects_moving() const { return layer_.board().objects_moving(); }
  engine::Vec2 cell_center(int x, int y) const { return layer_.board().cell_center(x, y); }

 private:
  const GameLayer& layer_;
};
