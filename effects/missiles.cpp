// Missiles: a triggered missile splits into two pieces that fly out along its
// row (or column) while a trail of light stretches between them. Every frame
// the cells a piece has crossed since the last frame take the blast, so no
// cell is skipped however long a frame is; the cell it started from was
// emptied at the launch. The 3-wide sweep of a missile-and-bomb combination
// flies the same way over three rows, then over three columns.
#include <cmath>

#include "board/game_layer.h"
#include "effects/line_sweep.h"
#include "effects/specials.h"
#include "state/sound.h"

namespace {

constexpr float kFlightSeconds = 0.4f;
constexpr float kReach = 836;        // px a piece travels: off the board from any cell
constexpr float kRowOffset = 18;     // a row missile's pieces start this far left and right of the centre
constexpr float kColumnOffset = 28;  // a column missile's, below and above
constexpr float kWidePieceScale = 2.2f, kWideTrailScale = 2.4f;

// The cell under a piece, truncated toward zero as the board measures it.
int piece_column(const GameLayer& l, const engine::Node* piece) {
  return static_cast<int>((piece->position_x() - l.board().visible_origin()[0] - kBoardLeft) / kCellSize);
}
int piece_row(const GameLayer& l, const engine::Node* piece) {
  return static_cast<int>((piece->position_y() - l.board().visible_origin()[1] - kBoardBottom) / kCellSize);
}

// The trail spans the two pieces and fades as the flight goes on.
void stretch_trail(engine::Sprite* trail, const GridObjSprite* low, const GridObjSprite* high, bool vertical,
                   int& frames) {
  if (!trail) return;
  const float span = vertical ? high->position_y() - low->position_y() : high->position_x() - low->position_x();
  trail->set_scale_x(span / kCellSize);
  trail->set_opacity(static_cast<uint8_t>(250 - 3 * frames));
  ++frames;
}

GridObjSprite* flying_piece(GameLayer& l, const char* frame, int8_t x, int8_t y, int8_t kind, float multiplier,
                            engine::Vec2 start, engine::Vec2 travel, bool vertical) {
  GridObjSprite* piece = GridObjSprite::create(frame);
  if (!piece) return nullptr;
  piece->grid_x = x;
  piece->grid_y = y;
  piece->kind = kind;
  piece->score_mult = multiplier;
  piece->set_position(start);
  if (vertical) piece->set_rotation(-90);
  l.add_child(piece, zorder::effect_front);
  piece->run_action(engine::MoveBy::create(kFlightSeconds, travel));
  return piece;
}

void launch_flash(GameLayer& l, engine::Vec2 at, float peak, float rest) {
  engine::Sprite* flash = engine::Sprite::create_with_sprite_frame_name("light_0.webp");
  if (!flash) return;
  flash->set_position(at);
  l.add_child(flash, zorder::effect_front);
  flash->run_action(engine::Sequence::create(
      {engine::ScaleTo::create(0.1f, peak), engine::ScaleTo::create(0.05f, rest), engine::RemoveSelf::create()}));
}

// The lines a missile's pieces cross: the columns of its row, or the rows of its column.
LineSweep missile_line_sweep(bool vertical) {
  LineSweep sweep;
  sweep.first = vertical ? kFirstRow : 0;
  sweep.last = vertical ? kLastRow : kCols - 1;
  return sweep;
}

void remove_flight(GridObjSprite* low, GridObjSprite* high, engine::Sprite* trail) {
  low->remove_from_parent();
  high->remove_from_parent();
  if (trail) trail->remove_from_parent();
}

// Both pieces go back to the origin and fly out along its column: the second half of the 3-wide sweep.
void turn_wide_vertical(GameLayer& l, Specials::WideMissileFlight& f) {
  const int8_t x = static_cast<int8_t>(key_x(f.origin)), y = static_cast<int8_t>(key_y(f.origin));
  const engine::Vec2 c = l.board().cell_center(x, y);
  const float sign[2] = {-1, 1};
  GridObjSprite* pieces[2] = {f.low.get(), f.high.get()};
  for (int i = 0; i < 2; ++i) {
    GridObjSprite* p = pieces[i];
    p->stop_all_actions();
    p->grid_x = x;
    p->grid_y = y;
    p->kind = kind::column_missile;
    p->set_rotation(-90);
    p->set_position(c.x, c.y + sign[i] * kColumnOffset);
    p->run_action(engine::MoveBy::create(kFlightSeconds, {0, sign[i] * kReach}));
  }
  if (f.trail) {
    f.trail->set_rotation(90);
    f.trail->set_scale_x(0.1f);
  }
  f.frames = 0;
}

}  // namespace

Specials::Specials(GameLayer& layer) : layer_(layer) {}

void Specials::reset() {
  missile_list_.clear();
  wide_missile_list_.clear();
  colour_combo_active_ = 0;
  colour_combo_pending_ = 0;
  combo_timer_ = 0;
  combo_kind_ = 0;
  combo_zone_ = 0;
  combo_last_cell_ = -1;
  lights_shining_ = 0;
  lightning_list_.clear();
}

bool Specials::missiles_flying() const { return !missile_list_.empty() || !wide_missile_list_.empty(); }

void Specials::missile_h_touch(int8_t x, int8_t y, int32_t serial, float multiplier) {
  trigger_missile(x, y, kind::row_missile, serial, multiplier);
}

void Specials::missile_v_touch(int8_t x, int8_t y, int32_t serial, float multiplier) {
  trigger_missile(x, y, kind::column_missile, serial, multiplier);
}

void Specials::trigger_missile(int8_t x, int8_t y, int8_t kind, int32_t serial, float multiplier) {
  playEffect("snd/12.ogg");
  GridObjSprite* o = layer_.board().obj_grid()[x][y];
  if (!o) {
    make_missile(x, y, kind, serial, multiplier);
    return;
  }
  layer_.board().hold_piece(o);
  o->aux_value = serial;
  o->score_mult = multiplier;
  o->run_action(
      engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.05f, 1.1f),
                                engine::CallFuncN::create([this](engine::Node* n) { cb_missile_change_done(n); })}));
}

void Specials::cb_missile_change_done(engine::Node* node) {
  auto* o = static_cast<GridObjSprite*>(node);
  const int8_t x = o->grid_x, y = o->grid_y, k = o->kind;
  const int32_t serial = o->aux_value;
  const float multiplier = o->score_mult;
  if (layer_.board().obj_grid()[x][y] == o)
    layer_.board().remove_object(x, y);
  else
    o->remove_from_parent();
  make_missile(x, y, k, serial, multiplier);
}

void Specials::make_missile(int8_t x, int8_t y, int8_t kind, int32_t serial, float multiplier) {
  const bool vertical = kind == kind::column_missile;
  const engine::Vec2 c = layer_.board().cell_center(x, y);
  MissileFlight f;
  f.serial = serial;
  if (vertical) {
    f.low =
        flying_piece(layer_, "missile_L.webp", x, y, kind, multiplier, {c.x, c.y - kColumnOffset}, {0, -kReach}, true);
    f.high =
        flying_piece(layer_, "missile_R.webp", x, y, kind, multiplier, {c.x, c.y + kColumnOffset}, {0, kReach}, true);
  } else {
    f.low =
        flying_piece(layer_, "missile_L.webp", x, y, kind, multiplier, {c.x - kRowOffset, c.y}, {-kReach, 0}, false);
    f.high =
        flying_piece(layer_, "missile_R.webp", x, y, kind, multiplier, {c.x + kRowOffset, c.y}, {kReach, 0}, false);
  }
  if (!f.low || !f.high) {
    // Without its pictures the missile still sweeps its whole line, at once.
    if (f.low) f.low->remove_from_parent();
    if (f.high) f.high->remove_from_parent();
    for (int8_t i = vertical ? 1 : 0; i <= (vertical ? 9 : 8); ++i) {
      if (vertical && i != y) missile_v_proc(x, i, serial);
      if (!vertical && i != x) missile_h_proc(i, y, serial);
    }
    layer_.board().settle_board();
    return;
  }
  f.trail = engine::Sprite::create_with_sprite_frame_name("light1.webp");
  if (f.trail) {
    f.trail->set_position(c);
    if (vertical) f.trail->set_rotation(90);
    layer_.add_child(f.trail.get(), zorder::effect_trail);
    int frames = 0;
    stretch_trail(f.trail.get(), f.low.get(), f.high.get(), vertical, frames);
  }
  missile_list_.push_back(f);
  launch_flash(layer_, c, 1.4f, 1.0f);
}

void Specials::missile_flight_proc(float) {
  for (auto it = missile_list_.begin(); it != missile_list_.end();) {
    const int8_t landed = missile_flight_step(*it);
    if (landed == 0) {
      ++it;
      continue;
    }
    // The record goes first: gravity leaves a column alone while its column missile is listed.
    it = missile_list_.erase(it);
    // A row missile settles the board; a column missile only starts the falls, which regroup as they land.
    if (landed == kind::row_missile) {
      layer_.board().settle_board();
    } else {
      layer_.board().fill_holes();
      layer_.board().animate_falling_jewerly();
      // Nothing fell (the column above holds only what cannot fall): no landing
      // will regroup, so the board is regrouped now, or the special just fired
      // would still count as a move and the board would never be shuffled.
      if (!layer_.board().objects_moving()) layer_.board().regroup_board();
    }
  }
  for (auto it = wide_missile_list_.begin(); it != wide_missile_list_.end();) {
    if (wide_missile_step(*it)) {
      ++it;
      continue;
    }
    it = wide_missile_list_.erase(it);
    if (wide_missile_list_.empty()) layer_.board().settle_board();
  }
}

bool Specials::flight_on_layer(const GridObjSprite* low, const GridObjSprite* high) const {
  return low->parent() == &layer_ && high->parent() == &layer_;
}

int8_t Specials::missile_flight_step(MissileFlight& f) {
  GridObjSprite* low = f.low.get();
  GridObjSprite* high = f.high.get();
  const int32_t serial = f.serial;
  const bool vertical = low->kind == kind::column_missile;
  if (!flight_on_layer(low, high)) {
    remove_flight(low, high, f.trail.get());
    return vertical ? kind::column_missile : kind::row_missile;
  }
  const int8_t x = low->grid_x, y = low->grid_y;
  LineSweep sweep = missile_line_sweep(vertical);
  sweep.sweep = [&](bool, int line) {
    if (vertical)
      missile_v_proc(x, static_cast<int8_t>(line), serial);
    else
      missile_h_proc(static_cast<int8_t>(line), y, serial);
  };
  const LineSweepStep step =
      vertical ? sweep.step(low->grid_y, high->grid_y, piece_row(layer_, low), piece_row(layer_, high))
               : sweep.step(low->grid_x, high->grid_x, piece_column(layer_, low), piece_column(layer_, high));
  if (step == LineSweepStep::left_board) {
    remove_flight(low, high, f.trail.get());
    return vertical ? kind::column_missile : kind::row_missile;
  }
  stretch_trail(f.trail.get(), low, high, vertical, f.frames);
  return 0;
}

void Specials::missile_h_proc(int8_t x, int8_t y, int32_t serial) {
  if (x < 0 || x >= kCols || y < 1 || y > 9) return;
  if (layer_.specials().blast_cell(x, y, kind::row_missile, serial, 1.5f) && !layer_.board().obj_grid()[x][y] &&
      !colour_combo_active_) {
    layer_.board().regroup_board();
  }
}

void Specials::missile_v_proc(int8_t x, int8_t y, int32_t serial) {
  if (x < 0 || x >= kCols || y < 1 || y > 9) return;
  if (layer_.specials().blast_cell(x, y, kind::column_missile, serial, 1.5f) && !layer_.board().obj_grid()[x][y] &&
      !colour_combo_active_) {
    layer_.board().regroup_board();
  }
}

// ---- The 3-wide sweep ----

namespace {

// The three rows (or columns) a 3-wide piece covers in one column (or row) of the board.
void wide_line(GameLayer& l, const GridObjSprite* piece, int line, int8_t ox, int8_t oy, int32_t serial) {
  const bool vertical = piece->kind == kind::column_missile;
  for (int d = -1; d <= 1; ++d) {
    const int x = vertical ? ox + d : line, y = vertical ? line : oy + d;
    if (x < 0 || x >= kCols || y < 1 || y > 9) continue;
    l.specials().blast_cell(static_cast<int8_t>(x), static_cast<int8_t>(y), piece->kind, serial, piece->score_mult);
  }
}

}  // namespace

bool Specials::wide_missile_step(WideMissileFlight& f) {
  GridObjSprite* low = f.low.get();
  GridObjSprite* high = f.high.get();
  if (!flight_on_layer(low, high)) {
    remove_flight(low, high, f.trail.get());
    return false;
  }
  const int8_t ox = static_cast<int8_t>(key_x(f.origin)), oy = static_cast<int8_t>(key_y(f.origin));
  const bool vertical = low->kind == kind::column_missile;
  // The lines are columns while the pieces fly along the row, rows once they fly along the column.
  LineSweep sweep = missile_line_sweep(vertical);
  sweep.sweep = [&](bool high_piece, int line) { wide_line(layer_, high_piece ? high : low, line, ox, oy, f.serial); };
  const LineSweepStep step =
      vertical ? sweep.step(low->grid_y, high->grid_y, piece_row(layer_, low), piece_row(layer_, high))
               : sweep.step(low->grid_x, high->grid_x, piece_column(layer_, low), piece_column(layer_, high));
  if (step == LineSweepStep::left_board) {
    if (vertical) {
      remove_flight(low, high, f.trail.get());
      return false;
    }
    playEffect("snd/12.ogg");
    turn_wide_vertical(layer_, f);
    return true;
  }
  if (step == LineSweepStep::swept) layer_.board().regroup_board();
  stretch_trail(f.trail.get(), low, high, vertical, f.frames);
  return true;
}

void Specials::missile_3x3_proc(int8_t x, int8_t y, int32_t serial) {
  bomb_3x3_proc(x, y, serial, 2.7f);
  const engine::Vec2 c = layer_.board().cell_center(x, y);
  Specials::WideMissileFlight f;
  f.serial = serial;
  f.origin = cell_key(x, y);
  f.low = flying_piece(layer_, "missile_L.webp", x, y, kind::row_missile, 2.7f, {c.x - kRowOffset, c.y}, {-kReach, 0},
                       false);
  f.high = flying_piece(layer_, "missile_R.webp", x, y, kind::row_missile, 2.7f, {c.x + kRowOffset, c.y}, {kReach, 0},
                        false);
  if (!f.low || !f.high) {
    // Without its pictures the sweep still covers its three rows and three columns, at once.
    if (f.low) f.low->remove_from_parent();
    if (f.high) f.high->remove_from_parent();
    for (int d = -1; d <= 1; ++d) {
      for (int i = 0; i < kCols; ++i)
        if (y + d >= 1 && y + d <= 9) blast_cell(static_cast<int8_t>(i), static_cast<int8_t>(y + d), 41, serial, 2.7f);
      for (int i = 1; i <= 9; ++i)
        if (x + d >= 0 && x + d < kCols)
          blast_cell(static_cast<int8_t>(x + d), static_cast<int8_t>(i), 42, serial, 2.7f);
    }
    layer_.board().settle_board();
    return;
  }
  f.low->set_scale(kWidePieceScale);
  f.high->set_scale(kWidePieceScale);
  f.trail = engine::Sprite::create_with_sprite_frame_name("light1.webp");
  if (f.trail) {
    f.trail->set_position(c);
    f.trail->set_scale_y(kWideTrailScale);
    layer_.add_child(f.trail.get(), zorder::effect_trail);
    stretch_trail(f.trail.get(), f.low.get(), f.high.get(), false, f.frames);
    f.frames = 0;
  }
  layer_.specials().add_wide_flight(f);
  launch_flash(layer_, c, 2.4f, 2.2f);
}
