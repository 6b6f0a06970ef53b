// The board frame, drawn as pieces centred on the corners of the cell
// lattice. A piece's four quarters each belong to one of the cells around
// the corner, so pieces placed side by side rebuild the board's background
// (masks) and its outline (borders) for any shape of board. All the shape
// lives at the corner itself: a quarter runs straight to the piece's edges,
// which lie on cell centres, so neighbouring pieces always meet.
#include <cmath>
#include <vector>

#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

constexpr double kHalf = 38;         // the corner, and half a piece
constexpr double kReach = 64;        // quarters run past the piece's edges so no outline shows there
constexpr double kRound = 12;        // radius of the board's outer and inner corners
constexpr double kBorderWide = 7;    // dark outer rim of the border
constexpr double kBorderThin = 3.5;  // bright inner line of the border
constexpr double kTileInset = 3;     // gap around the lighter tile of each cell

const Rgb kBoardBase = {0.07, 0.09, 0.24};
const Rgb kTileTop = {0.20, 0.25, 0.50};
const Rgb kTileBottom = {0.13, 0.17, 0.38};
const Rgb kRim = {0.12, 0.06, 0.22};
const Rgb kLine = {0.98, 0.80, 0.42};

// Quarters by bit, as the direction from the corner into them (y down).
struct Quarter {
  int bit;
  double sx, sy;
};
constexpr Quarter kQuarters[4] = {{1, -1, -1}, {2, 1, -1}, {4, -1, 1}, {8, 1, 1}};

bool has(int corner, double sx, double sy) {
  for (const Quarter& q : kQuarters)
    if (q.sx == sx && q.sy == sy) return corner & q.bit;
  return false;
}

// Points of a quarter circle around c from angle a0 to a1 (the short way).
void add_arc_points(std::vector<Point>& points, Point c, double r, double a0, double a1) {
  double d = a1 - a0;
  while (d > M_PI) d -= 2 * M_PI;
  while (d < -M_PI) d += 2 * M_PI;
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = a0 + d * i / kSteps;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
}

void add_polygon(cairo_t* cr, const std::vector<Point>& points) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
}

// The board's part of the piece: its quarters, the corner rounded where a
// quarter stands alone, and a fillet in an empty quarter between two full
// ones and opposite a third (an inner corner of the board). Two quarters that
// touch only at the corner stay two separate rounded corners.
void board_path(cairo_t* cr, int corner) {
  cairo_new_path(cr);
  for (const Quarter& q : kQuarters) {
    const bool beside_x = has(corner, -q.sx, q.sy), beside_y = has(corner, q.sx, -q.sy);
    const double ex = kHalf + q.sx * kReach, ey = kHalf + q.sy * kReach;
    const Point centre = {kHalf + q.sx * kRound, kHalf + q.sy * kRound};
    if (corner & q.bit) {
      std::vector<Point> p;
      if (!beside_x && !beside_y) {
        add_arc_points(p, centre, kRound, std::atan2(0.0, -q.sx), std::atan2(-q.sy, 0.0));
      } else {
        p.push_back({kHalf, kHalf});
      }
      p.push_back({ex, kHalf});
      p.push_back({ex, ey});
      p.push_back({kHalf, ey});
      add_polygon(cr, p);
    } else if (beside_x && beside_y && has(corner, -q.sx, -q.sy)) {
      std::vector<Point> p = {{kHalf, kHalf}};
      add_arc_points(p, centre, kRound, std::atan2(-q.sy, 0.0), std::atan2(0.0, -q.sx));
      add_polygon(cr, p);
    }
  }
}

// The band of width `wide` just outside the board's part: the part grown by
// `wide` (stroke plus fill) with the part itself cut away again.
void paint_band(cairo_t* cr, int corner, double wide, Rgb colour, double alpha) {
  cairo_push_group(cr);
  board_path(cr, corner);
  set_colour(cr, colour, alpha);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2 * wide);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  board_path(cr, corner);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

}  // namespace

void draw_board_mask(cairo_t* cr, double, double, int corner) {
  cairo_save(cr);
  board_path(cr, corner);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, kBoardBase.r, kBoardBase.g, kBoardBase.b, 0.86);
  cairo_paint(cr);
  // Each cell's tile is centred on a corner of the piece; a piece draws the
  // quarter of it that lies in its own quarter.
  for (const Quarter& q : kQuarters) {
    if (!(corner & q.bit)) continue;
    const double cx = kHalf + q.sx * kHalf, cy = kHalf + q.sy * kHalf;
    const double half = kHalf - kTileInset;
    cairo_save(cr);
    cairo_rectangle(cr, std::min(cx, kHalf), std::min(cy, kHalf), kHalf, kHalf);
    cairo_clip(cr);
    cairo_new_path(cr);
    rounded_rect(cr, cx - half, cy - half, 2 * half, 2 * half, 10);
    fill_vertical(cr, cy - half, cy + half, kTileTop, kTileBottom, 0.9);
    cairo_new_path(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void draw_board_border(cairo_t* cr, double, double, int corner) {
  paint_band(cr, corner, kBorderWide, kRim, 0.95);
  paint_band(cr, corner, kBorderThin, kLine, 1.0);
}

void draw_special_glow(cairo_t* cr, double w, double h, int frame) {
  const double cx = w / 2, cy = h / 2;
  // Ten frames of a slow turn (one ray gap) with a breathing halo.
  const double phase = (frame - 1) / 10.0;
  const double breath = 0.75 + 0.25 * std::cos(phase * 2 * M_PI);
  const double reach = std::min(w, h) * 0.48;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, phase * 2 * M_PI / 12);
  for (int i = 0; i < 12; ++i) {
    const double a = i * 2 * M_PI / 12;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, reach * (i % 2 ? 0.8 : 1.0), a - 0.09, a + 0.09);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, reach * 0.15, 0, 0, reach);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.75 * breath);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.75, 0.2, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, reach * 0.55, 0, 2 * M_PI);
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, reach * 0.1, cx, cy, reach * 0.55);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 0.8, 0.85 * breath);
  cairo_pattern_add_color_stop_rgba(halo, 0.5, 1, 0.85, 0.35, 0.45 * breath);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.7, 0.2, 0);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
}

}  // namespace assetgen
