/*
 * Reads the board's tables without changing them and reports each contradiction as a sentence.
 * board_faults() walks the grid, edge rows included, and hands the objects of rows 1 to 9 to
 * check_object_cell(); then it checks the bubbles, counters, characters and groups. For a settled
 * board it also looks for holes and for objects that are on the layer but in no cell. Faults only
 * collects, so a fault in one cell does not stop the checks of the others. Call it with `settled`
 * only once board_at_rest() is true, because falling objects are legitimately off their cells.
 */
#include "board/invariants.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "effects/specials.h"

namespace {

// Applies to the height only; sideways check_object_cell() allows just half a pixel.
constexpr float kRestSlack = 5;  // px a resting object may sit off its cell centre

class Faults {
 public:
  // The arguments reach snprintf unchecked, so their types must match the format. Text beyond 159
  // characters is cut off.
  template <typename... Args>
  void add(const char* format, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    list.emplace_back(text);
  }
  std::vector<std::string> list;
};

// column_rows() holds the lowest and highest row of a column, and a highest row of 0 means a
// column without cells. With rows 3 to 7, y = 2 is outside and y = 3 inside.
bool in_column(const GameLayer& l, int x, int y) {
  return y >= 1 && y <= 9 && l.board().column_rows()[x][1] != 0 && y >= l.board().column_rows()[x][0] &&
         y <= l.board().column_rows()[x][1];
}

// Runs once for each occupied cell, so a 2x2 block is checked from every cell that holds it: a
// block missing from one of its four cells gives the same fault three times.
void check_object_cell(const GameLayer& l, int x, int y, const GridObjSprite* o, bool settled, Faults& f) {
  if (o->parent() != &l) f.add("cell (%d, %d) holds an object that is not on the layer", x, y);
  if (!in_column(l, x, y) || l.board().layout()[x][y] != kCellNormal)
    f.add("an object rests in cell (%d, %d), which is not a normal cell", x, y);
  engine::Vec2 centre = l.board().cell_center(x, y);
  if (o->kind == kind::block2x2) {
    const int ax = o->grid_x, ay = o->grid_y;
    // The anchor is the block's cell with the lowest column and row, so it must stay within
    // columns 0 to 7 and rows 1 to 8. Returning here keeps the lookup below inside the grid.
    if (x < ax || x > ax + 1 || y < ay || y > ay + 1 || ax < 0 || ax > 7 || ay < 1 || ay > 8) {
      f.add("cell (%d, %d) holds a 2x2 block anchored at (%d, %d)", x, y, ax, ay);
      return;
    }
    for (int dx = 0; dx < 2; ++dx)
      for (int dy = 0; dy < 2; ++dy)
        if (l.board().obj_grid()[ax + dx][ay + dy] != o)
          f.add("the 2x2 block at (%d, %d) is missing from cell (%d, %d)", ax, ay, ax + dx, ay + dy);
    // A block rests at the middle of its four cells, not at the centre of its anchor cell.
    centre = l.board().block_center(ax, ay);
  } else if (o->grid_x != x || o->grid_y != y) {
    f.add("cell (%d, %d) holds an object that thinks it is in (%d, %d)", x, y, o->grid_x, o->grid_y);
  }
  // The refill enters an object in its target cell before the fall starts, so motion and position
  // mean nothing until the board has settled.
  if (!settled) return;
  if (o->move_state != motion::at_rest) f.add("the object in (%d, %d) still moves (state %d)", x, y, o->move_state);
  if (std::fabs(o->position_x() - centre.x) > 0.5f || std::fabs(o->position_y() - centre.y) > kRestSlack)
    f.add("the object in (%d, %d) rests at (%.1f, %.1f), off its cell", x, y, o->position_x(), o->position_y());
}

// An empty normal cell that a falling object or the refill should have taken.
void check_holes(const GameLayer& l, int x, Faults& f) {
  const int low = l.board().column_rows()[x][0], high = l.board().column_rows()[x][1];
  if (high == 0) return;
  // Matches topUp_jewerly(), which passes over a column whose row 10 is not kCellNone.
  bool refill_reaches = l.board().layout()[x][10] == kCellNone;  // no immovable object between here and the top
  bool faller_above = false;                                     // a movable object above, nothing holding it
  // Goes from the top down, carrying what lies above. With an object that cannot fall in row 6 of
  // a full column, an empty row 9 is a fault, but an empty row 5 is not: neither a faller nor the
  // refill can reach it.
  for (int y = high; y >= low; --y) {
    if (const GridObjSprite* o = l.board().obj_grid()[x][y]) {
      faller_above = o->can_fall();
      refill_reaches = refill_reaches && faller_above;
      continue;
    }
    // A cell that is not normal leaves both flags alone, so an object above such a gap still
    // counts as able to fall past it.
    if (l.board().layout()[x][y] != kCellNormal) continue;
    if (faller_above)
      f.add("cell (%d, %d) is empty under an object that can fall", x, y);
    else if (refill_reaches)
      f.add("cell (%d, %d) is empty but the refill reaches it", x, y);
  }
}

}  // namespace

// Relies on the numeric order of the shuffle steps: a state above fading_in counts as rest, like
// none.
bool board_at_rest(const GameLayer& layer) {
  return layer.board().board_settled() && !layer.board().refill_pending() && !layer.specials().marble_busy() &&
         !layer.boosters().item_busy() &&
         (layer.hint_shuffle().shuffle_state() == shuffle_step::none ||
          layer.hint_shuffle().shuffle_state() > shuffle_step::fading_in);
}

std::vector<std::string> board_faults(const GameLayer& l, bool settled) {
  Faults f;
  // A set, because a 2x2 block turns up in four cells; the search for stray objects below looks
  // things up in it.
  std::set<const GridObjSprite*> in_grid;
  for (int x = 0; x < kCols; ++x) {
    for (int y = 0; y < kRowsWithEdges; ++y) {
      const GridObjSprite* o = l.board().obj_grid()[x][y];
      if (!o) continue;
      in_grid.insert(o);
      if (y == 10) {
        f.add("the top edge of column %d holds an object", x);
      } else if (y == 0) {
        // Only an object passing, or waiting in, the warp under the column.
        if (l.board().warp_link()[x][0] == 100)
          f.add("the bottom edge of column %d holds an object but has no warp", x);
        // An object in the warp is stored in row 0 but keeps the row just under its column as its
        // own: with a lowest row of 3, its grid_y is 2.
        if (o->grid_x != x || o->grid_y != l.board().column_rows()[x][0] - 1)
          f.add("the warp of column %d holds an object that thinks it is in (%d, %d)", x, o->grid_x, o->grid_y);
        // A hidden object may wait in the warp on a settled board; a visible one is still on its
        // way.
        if (settled && o->is_visible()) f.add("an object is still passing the warp of column %d", x);
      } else {
        check_object_cell(l, x, y, o, settled, f);
      }
    }
  }
  // Bubbles are keyed 9 * x + y, so the last cell, (8, 9), has key 81.
  for (int i = 0; i < 82; ++i)
    if (l.board().bubble_grid()[i] && l.board().bubble_grid()[i]->parent() != &l)
      f.add("bubble %d is not on the layer", i);

  if (l.score_goals().goal_left() < 0) f.add("the goal count is negative (%d)", l.score_goals().goal_left());
  if (l.score_goals().moves_left() < 0) f.add("the moves are negative (%d)", l.score_goals().moves_left());
  if (l.score_goals().stars_earned() < 0 || l.score_goals().stars_earned() > 3)
    f.add("%d stars earned", l.score_goals().stars_earned());
  if (l.board().chr_count() < 0 || l.board().chr_count() > 4)
    f.add("%d characters in the table", l.board().chr_count());
  // Unused slots are checked too; the column -1 and state 0 that reset_tables() gives them pass.
  for (int k = 0; k < 4; ++k) {
    if (l.board().chr_state()[k] < 0 || l.board().chr_state()[k] > 2)
      f.add("character %d is in state %d", k, l.board().chr_state()[k]);
    if (l.board().chr_column()[k] < -1 || l.board().chr_column()[k] > 8)
      f.add("character %d is in column %d", k, l.board().chr_column()[k]);
  }
  for (const CellGroup& group : l.board().group_list()) {
    if (group.size() < 2) f.add("a group of %d is listed", static_cast<int>(group.size()));
    for (int8_t key : group)
      if (!l.board().obj_grid()[key_x(key)][key_y(key)])
        f.add("a group lists the empty cell (%d, %d)", key_x(key), key_y(key));
  }

  if (settled) {
    for (int x = 0; x < kCols; ++x) check_holes(l, x, f);
    // Every board object of the layer is in the grid: nothing was lost on the way.
    for (const engine::Node* child : l.children()) {
      const auto* o = dynamic_cast<const GridObjSprite*>(child);
      // Children at or above the effect order are not board pieces, and bubbles have a table of
      // their own.
      if (!o || child->local_z_order() >= zorder::effect || o->kind == kind::bubble) continue;
      if (!in_grid.count(o))
        f.add("an object of kind %d at (%.0f, %.0f) is on the layer but in no cell", o->kind, o->position_x(),
              o->position_y());
    }
  }
  return f.list;
}

std::string check_board_invariants(const GameLayer& layer, bool settled) {
  std::string text;
  for (const std::string& fault : board_faults(layer, settled)) {
    if (!text.empty()) text += "; ";
    text += fault;
  }
  return text;
}
