// Gravity: objects fall straight down into the holes below them, pass 'R'
// and 'Q' cells, leave at the bottom of the board and travel through warps.
// Every object drives its own fall with a chain of moves and callbacks.
#include <algorithm>
#include <string>

#include "board/board_events.h"
#include "board/game_layer.h"
#include "board/turn.h"
#include "engine/actions.h"
#include "state/globals.h"
#include "state/sound.h"

namespace {

// Falls run at constant speed, so the time grows with the distance: three cells take 0.15 s.
constexpr float kCellFallSeconds = 0.05f;  // 76 px of fall
constexpr float kRestSlack = 5;            // px; closer than this the fall is over

}  // namespace

bool Board::is_faiiling_obj(const GridObjSprite* object) const { return object && object->can_fall(); }

bool Board::column_missile_flying(int8_t x) const { return layer_.board_events().column_in_flight(x); }

std::list<std::pair<GridObjSprite*, int8_t>> Board::column_gravity(int8_t x, GridObjSprite* const column[]) const {
  GridObjSprite* cells[kRowsWithEdges];
  std::copy(column, column + kRowsWithEdges, cells);
  std::list<std::pair<GridObjSprite*, int8_t>> moves;
  const int low = column_rows_[x][0], high = column_rows_[x][1];
  for (int y = low; y <= high; ++y) {
    if (cells[y] || layout_[x][y] != kCellNormal) continue;
    int above = y + 1;
    while (above <= high && !cells[above]) ++above;
    if (above > high) break;
    GridObjSprite* m = cells[above];
    if (m->move_state == motion::held || !is_faiiling_obj(m) || m->grid_y < low) {
      y = above;  // m holds up the column above it; the scan resumes just above m
      continue;
    }
    cells[y] = m;
    cells[above] = nullptr;
    moves.emplace_back(m, static_cast<int8_t>(y));
  }
  return moves;
}

void Board::fill_holes() {
  if (layer_.board_events().wide_missiles_flying()) return;
  if (has_warps_) warp_transfers();
  bool first = true;
  for (int8_t x = 0; x < kCols; ++x) {
    if (column_missile_flying(x)) continue;
    std::list<GridObjSprite*> started;
    for (auto [m, y] : column_gravity(x, obj_grid_[x])) {
      obj_grid_[x][m->grid_y] = nullptr;
      m->grid_y = y;
      obj_grid_[x][y] = m;
      if (m->move_state == motion::moving) continue;  // already falling: it simply goes on to the new row
      m->stop_all_actions();
      m->set_opacity(255);
      m->set_rotation(0);
      m->move_state = motion::moving;
      if (first) m->land_sound = 1;
      first = false;
      started.push_back(m);
    }
    if (!started.empty()) fall_lists_.push_back(std::move(started));
  }
  // After the columns have fallen, so a waiting object enters on top of its column.
  warp_waiting_enter();
}

void Board::warp_transfers() {
  for (int8_t c = 0; c < kCols; ++c) {
    if (layout_[c][10] == kCellNone || column_missile_flying(c)) continue;
    // Would the top cell of c still be empty once c has fallen?
    const int8_t top = column_rows_[c][1];
    if (top == 0) continue;
    bool top_empty = !obj_grid_[c][top];
    for (auto [m, y] : column_gravity(c, obj_grid_[c]))
      if (obj_grid_[c][top] == m) top_empty = true;  // the top object falls away
    if (!top_empty) continue;

    const int8_t s = warp_link_[c][1];
    // A second entry with the source's letter is never sent what it would take.
    if (s == kNoWarpLink || column_rows_[s][1] == 0 || warp_link_[s][0] != c) continue;
    const int8_t lowest = column_rows_[s][0];
    GridObjSprite* o = obj_grid_[s][lowest];
    if (!o || obj_grid_[s][0] || o->move_state != motion::at_rest || !is_faiiling_obj(o)) continue;
    o->stop_all_actions();
    o->set_opacity(255);
    o->set_rotation(0);
    o->move_state = motion::moving;
    o->grid_y = static_cast<int8_t>(lowest - 1);
    obj_grid_[s][lowest] = nullptr;
    obj_grid_[s][0] = o;  // the warp slot stays taken until the object has left the column
    o->land_sound = 1;
    o->run_action(engine::Sequence::create(
        {engine::MoveBy::create(kCellFallSeconds, {0, -static_cast<float>(kCellSize)}),
         engine::CallFuncN::create([this](engine::Node* n) { cb_obj_falling_done_check(n); })}));
  }
}

void Board::animate_falling_jewerly() {
  if (layer_.board_events().wide_missiles_flying()) return;
  for (const std::list<GridObjSprite*>& column : fall_lists_) {
    for (GridObjSprite* o : column) {
      const engine::Vec2 target = cell_center(o->grid_x, o->grid_y);
      o->fall_dist = o->position_y() - target.y;
      fall_to_target(o, o->fall_dist);
    }
  }
  fall_lists_.clear();
  topUp_jewerly();
  animate_falling_new_jewerly();
}

void Board::fall_to_target(GridObjSprite* object, float distance) {
  object->run_action(engine::Sequence::create(
      {engine::MoveTo::create(distance / kCellSize * kCellFallSeconds, cell_center(object->grid_x, object->grid_y)),
       engine::CallFuncN::create([this](engine::Node* n) { cb_obj_falling_done_check(n); })}));
}

void Board::cb_obj_falling_done_check(engine::Node* node) {
  auto* o = static_cast<GridObjSprite*>(node);
  const float d = o->position_y() - cell_center(o->grid_x, o->grid_y).y;
  if (d > kRestSlack) {  // the target went further down while it fell
    o->fall_dist = d;
    fall_to_target(o, d);
    return;
  }
  const int8_t x = o->grid_x, row = o->grid_y, lowest = column_rows_[x][0];
  const int8_t w = warp_link_[x][0];
  if (row > lowest) {
    land_and_bounce(o);
  } else if (row == lowest) {
    if (o->kind >= kind::first_character && o->kind <= kind::last_character && w == 100) {
      ++chr_leaving_;
      falling_obj_y0(o);  // a character walks out at the bottom
    } else if (w != 100 && !obj_grid_[x][0] && layout_[w][10] != kCellNone && column_rows_[w][1] != 0 &&
               !obj_grid_[w][column_rows_[w][1]]) {
      obj_grid_[x][0] = o;
      falling_obj_y0(o);
    } else {
      land_and_bounce(o);
    }
  } else {
    if (obj_grid_[x][0] == o) obj_grid_[x][0] = nullptr;
    if (w == 100) {
      if (chr_leaving_ > 0) --chr_leaving_;
      leave_board(o);
      return;
    }
    const int8_t target = warp_entry_row(w);
    if (target < 0) {
      // No room behind the warp: the object waits in it, holding the warp, until its destination has room.
      obj_grid_[x][0] = o;
      o->set_visible(false);
      o->move_state = motion::at_rest;
      warp_waiting_.emplace_back(o, x);
      return;
    }
    warp_enter_column(o, w, target);
  }
}

void Board::land_and_bounce(GridObjSprite* object) {
  if (object->land_sound == 1) {
    playEffect("snd/9.ogg");
    object->land_sound = 0;
  }
  const float h = 2 * object->fall_dist / kCellSize;
  const float t = object->fall_dist / kCellSize * kCellFallSeconds / 5;
  object->run_action(
      engine::Sequence::create({engine::MoveBy::create(t, {0, h}), engine::MoveBy::create(t, {0, -h}),
                                engine::CallFuncN::create([this](engine::Node* n) { cb_obj_bounce_done_check(n); })}));
}

void Board::cb_obj_bounce_done_check(engine::Node* node) {
  auto* o = static_cast<GridObjSprite*>(node);
  const float d = o->position_y() - cell_center(o->grid_x, o->grid_y).y;
  if (d > kRestSlack) {
    o->fall_dist = d;
    fall_to_target(o, d);
    return;
  }
  o->move_state = motion::at_rest;
  o->fall_dist = 0;
  regroup_board_at_end_of_frame();
}

void Board::falling_obj_y0(GridObjSprite* object) {
  const int8_t x = object->grid_x;
  if (object->grid_y >= 1 && obj_grid_[x][object->grid_y] == object) obj_grid_[x][object->grid_y] = nullptr;
  object->move_state = motion::moving;
  object->grid_y = static_cast<int8_t>(column_rows_[x][0] - 1);
  object->run_action(
      engine::Sequence::create({engine::MoveBy::create(kCellFallSeconds, {0, -static_cast<float>(kCellSize)}),
                                engine::CallFuncN::create([this](engine::Node* n) { cb_obj_falling_done_check(n); })}));
  settle_board();
}

void Board::leave_board(GridObjSprite* object) {
  const int8_t x = object->grid_x, y = object->grid_y;
  if (goal_type_ == object->kind && layer_.turn().game_state() == turn::play) {
    playEffect("snd/13.ogg");
    layer_.board_events().goal_step(object->kind);
    layer_.board_events().score_proc(x, y, 50);
    layer_.reorder_child(object, zorder::effect);
    layer_.board_events().fly_to_goal(object, cell_center(x, y));
  } else {
    layer_.board_events().score_proc(x, y, 5);
    object->remove_from_parent();
  }
  layer_.board_events().search_chrmole_obj();
  for (int k = 0; k < 4; ++k)
    if (chr_column_[k] == -1) chr_state_[k] = 1;
}

int8_t Board::warp_entry_row(int8_t w) const {
  const int top = column_rows_[w][1];
  if (top == 0) return -1;
  int floor = 0;  // highest object that nothing falls past
  for (int y = 1; y <= top; ++y) {
    const GridObjSprite* o = obj_grid_[w][y];
    if (o && (o->move_state == motion::held || !is_faiiling_obj(o))) floor = y;
  }
  for (int y = floor + 1; y <= top; ++y)
    if (layout_[w][y] == kCellNormal && !obj_grid_[w][y]) return static_cast<int8_t>(y);
  return -1;
}

void Board::warp_enter_column(GridObjSprite* object, int8_t w, int8_t row) {
  const int top = column_rows_[w][1];
  const int rows = top - row + 2;
  object->set_visible(true);
  object->move_state = motion::moving;
  object->grid_x = w;
  object->grid_y = row;
  object->set_position(cell_center(w, top + 2));
  obj_grid_[w][row] = object;
  layer_.reorder_child(object, column_z_[w]++);
  object->fall_dist = static_cast<float>(rows * kCellSize);
  object->run_action(
      engine::Sequence::create({engine::MoveBy::create(rows * kCellFallSeconds, {0, -object->fall_dist}),
                                engine::CallFuncN::create([this](engine::Node* n) { cb_obj_falling_done_check(n); })}));
}

void Board::warp_waiting_enter() {
  for (auto it = warp_waiting_.begin(); it != warp_waiting_.end();) {
    auto [o, source] = *it;
    if (obj_grid_[source][0] != o) {  // the board was torn down under it
      it = warp_waiting_.erase(it);
      continue;
    }
    const int8_t w = warp_link_[source][0];
    const int8_t row = w == 100 ? -1 : warp_entry_row(w);
    if (row < 0) {
      ++it;
      continue;
    }
    obj_grid_[source][0] = nullptr;
    it = warp_waiting_.erase(it);
    warp_enter_column(o, w, row);
  }
}

void Board::settle_board(bool flip) {
  fill_holes();
  animate_falling_jewerly();
  regroup_board(flip);
}

void Board::cb_fillupTimer(float) { settle_board(); }

void Board::schedule_fillup(float delay) {
  ++pending_fillups_;
  layer_.schedule_once(
      [this](float dt) {
        --pending_fillups_;
        cb_fillupTimer(dt);
      },
      delay, "fillup_" + std::to_string(++fillup_serial_));
}

void Board::hold_piece(GridObjSprite* piece) {
  if (piece->move_state == motion::moving) {
    // A falling piece already owns its target cell: it is put there, and its fall can no longer release it.
    piece->stop_all_actions();
    piece->set_position(cell_center(piece->grid_x, piece->grid_y));
    piece->set_opacity(255);
    piece->fall_dist = 0;
  }
  piece->move_state = motion::held;
}

bool Board::piece_held() const {
  for (int x = 0; x < kCols; ++x)
    for (int y = 1; y <= 9; ++y)
      if (obj_grid_[x][y] && obj_grid_[x][y]->move_state == motion::held) return true;
  return false;
}
