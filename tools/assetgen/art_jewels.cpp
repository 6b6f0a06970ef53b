// Jewels, their preview marks and the pieces they shatter into.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// Traces one closed heart as 96 straight segments, short enough to look smooth. It only builds the
// path, so the caller sets colour and fill. The loop stops before t reaches 2 pi, and close_path
// joins the last point to the first without a duplicate.
void heart_path(cairo_t* cr, double cx, double cy, double r) {
  // The classic heart curve, scaled so its widest point touches the radius.
  const int steps = 96;
  cairo_new_sub_path(cr);
  for (int i = 0; i < steps; ++i) {
    const double t = 2 * M_PI * i / steps;
    const double s = std::sin(t);
    const double x = 16 * s * s * s;
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // x runs from -16 to 16, so dividing by 16 gives a half-width of 0.98 r.
    const double px = cx + x / 16 * 0.98 * r;
    // The curve's y grows upwards and cairo's downwards, hence the minus. The offset 2.54 centres
    // the lopsided curve: at t = pi, y is -13 - 5 + 2 - 1 = -17, (-17 + 2.54) / 14.46 is -1, and
    // the bottom tip lands at cy + 0.92 r.
    const double py = cy - (y + 2.54) / 14.46 * 0.92 * r;
    if (i == 0) {
      cairo_move_to(cr, px, py);
    } else {
      cairo_line_to(cr, px, py);
    }
  }
  cairo_close_path(cr);
}

// A pointed tip at cy - r flows into a round bulb whose lowest point is cy + 0.3 r + 0.68 r = cy +
// 0.98 r. Each curve's control point nearest the bulb lies straight above the arc's end, so the
// sides join the arc without a kink.
void drop_path(cairo_t* cr, double cx, double cy, double r) {
  const double bulb_y = cy + 0.3 * r;
  const double bulb_r = 0.68 * r;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + 0.12 * r, cy - 0.72 * r, cx + bulb_r, cy - 0.25 * r, cx + bulb_r, bulb_y);
  // With y pointing down, going from 0 to pi passes through the bottom, from the right side to the
  // left.
  cairo_arc(cr, cx, bulb_y, bulb_r, 0, M_PI);
  cairo_curve_to(cr, cx - bulb_r, cy - 0.25 * r, cx - 0.12 * r, cy - 0.72 * r, cx, cy - r);
  cairo_close_path(cr);
}

void mark_outline(cairo_t* cr) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 2.2);
  cairo_new_path(cr);
}

}  // namespace

// Gives the silhouette that draw_gem reuses for shadow, body, table and rim, so a shape changed
// here changes in all four. Start a new path before calling and paint afterwards.
void gem_path(cairo_t* cr, Gem gem, double cx, double cy, double r) {
  switch (gem) {
    case Gem::red:
      heart_path(cr, cx, cy, r);
      break;
    case Gem::blue:
      drop_path(cr, cx, cy, r);
      break;
    case Gem::yellow:
      // A star with its tip up reaches further above its centre than below. Lowering it by 0.08 r
      // evens that out: about 0.96 r up and 0.92 r down before the corners are rounded.
      rounded_polygon(cr, star_points(cx, cy + 0.08 * r, 1.04 * r, 0.5 * r, 5, -M_PI / 2), 0.14 * r);
      break;
    case Gem::green:
      rounded_polygon(cr, regular_polygon(cx, cy, 0.97 * r, 6, 0), 0.16 * r);
      break;
    case Gem::purple:
      rounded_polygon(cr, {{cx, cy - r}, {cx + 0.82 * r, cy}, {cx, cy + r}, {cx - 0.82 * r, cy}}, 0.14 * r);
      break;
    case Gem::orange:
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy, 0.9 * r, 0, 2 * M_PI);
      cairo_close_path(cr);
      break;
  }
}

void draw_gem(cairo_t* cr, Gem gem, double cx, double cy, double r) {
  const GemStyle& s = gem_style(gem);
  cairo_save(cr);
  shadow(
      cr, [&](cairo_t* c) { gem_path(c, gem, cx, cy, r); }, 0, r * 0.07, 0.35);

  // Body: lit from the upper left.
  cairo_new_path(cr);
  gem_path(cr, gem, cx, cy, r);
  fill_lit(cr, cx, cy, r, s.light, s.base, mix(s.base, s.dark, 0.55));
  // Everything inside stays inside the silhouette.
  cairo_save(cr);
  // The clip holds until the inner restore. The rim is stroked after that, because under the clip
  // its outer half would be cut away.
  cairo_clip(cr);

  // A smaller copy of the silhouette reads as the cut table of the gem.
  const double table_y = cy - 0.06 * r;
  gem_path(cr, gem, cx, table_y, r * 0.56);
  fill_vertical(cr, table_y - 0.56 * r, table_y + 0.56 * r, lighten(s.base, 0.45), s.base, 0.85);
  outline(cr, lighten(s.base, 0.6), std::max(1.0, r * 0.035), 0.8);
  cairo_new_path(cr);
  gloss(cr, cx - 0.3 * r, cy - 0.4 * r, 0.3 * r, 0.16 * r, -0.6, 0.85);
  sparkle(cr, cx + 0.34 * r, cy - 0.28 * r, 0.16 * r, 0.9);
  cairo_restore(cr);

  // cairo_restore does not bring a path back, so the silhouette has to be built again for the rim.
  cairo_new_path(cr);
  gem_path(cr, gem, cx, cy, r);
  outline(cr, mix(s.dark, kInk, 0.5), std::max(1.6, r * 0.075));
  cairo_new_path(cr);
  cairo_restore(cr);
}

// In a 100 x 100 area the radius is 43 and the centre (50, 49), one unit high, which leaves a
// little more room below for the shadow.
void draw_jewel(cairo_t* cr, double w, double h, Gem gem) {
  draw_gem(cr, gem, w / 2, h / 2 - 1, std::min(w, h) * 0.43);
}

void draw_double_arrow(cairo_t* cr, double cx, double cy, double half_length, double angle) {
  const double L = half_length;
  const double head = L * 0.42;    // head length
  const double spread = L * 0.36;  // head half-width
  const double shaft = L * 0.13;   // shaft half-width
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  // Ten corners around the origin, starting at the left tip and running along the upper edge
  // first. The translate and rotate above place them, so a quarter turn makes the row arrow a
  // column arrow.
  const std::vector<Point> points = {
      {-L, 0}, {-L + head, -spread}, {-L + head, -shaft}, {L - head, -shaft}, {L - head, -spread},
      {L, 0},  {L - head, spread},   {L - head, shaft},   {-L + head, shaft}, {-L + head, spread}};
  rounded_polygon(cr, points, L * 0.05);
  mark_outline(cr);
  cairo_restore(cr);
}

void draw_jewel_preview(cairo_t* cr, double w, double h, Gem gem, JewelMark mark) {
  draw_jewel(cr, w, h, gem);
  const double cx = w / 2;
  const double cy = h / 2;
  switch (mark) {
    case JewelMark::row:
      draw_double_arrow(cr, cx, cy, w * 0.4, 0);
      break;
    case JewelMark::column:
      draw_double_arrow(cr, cx, cy, h * 0.4, M_PI / 2);
      break;
    case JewelMark::bomb:
      draw_bomb_at(cr, cx, cy + 2, w * 0.22);
      break;
    case JewelMark::marble:
      draw_rainbow_marble_at(cr, cx, cy, w * 0.21);
      break;
  }
}

void draw_shard(cairo_t* cr, double w, double h, Gem gem, int variant) {
  const GemStyle& s = gem_style(gem);
  const double cx = w / 2;
  const double cy = h / 2;
  const double r = std::min(w, h) / 2 - 2;
  // Three irregular splinters so the burst does not look stamped.
  static const std::vector<std::vector<Point>> shapes = {
      {{0.0, -1.0}, {0.85, -0.2}, {0.35, 0.9}, {-0.7, 0.45}},
      {{-0.2, -0.95}, {0.9, -0.55}, {0.6, 0.7}, {-0.3, 0.95}, {-0.9, 0.0}},
      {{0.1, -1.0}, {0.75, 0.75}, {-0.85, 0.55}},
  };
  std::vector<Point> points;
  // The remainder keeps any variant inside the table: 3 gives the first shape again, 4 the second.
  // The table's coordinates stay within -1 to 1 and are scaled by r.
  for (const Point& p : shapes[variant % shapes.size()]) points.push_back({cx + p.x * r, cy + p.y * r});
  cairo_new_path(cr);
  rounded_polygon(cr, points, r * 0.15);
  fill_lit(cr, cx, cy, r, s.light, s.base, s.dark);
  outline(cr, mix(s.dark, kInk, 0.4), std::max(1.2, r * 0.12));
  cairo_new_path(cr);
  gloss(cr, cx - r * 0.2, cy - r * 0.3, r * 0.35, r * 0.18, -0.5, 0.8);
}

void draw_flash(cairo_t* cr, double w, double h, Gem gem) {
  const GemStyle& s = gem_style(gem);
  const double cx = w / 2;
  const double cy = h / 2;
  const double r = std::min(w, h) / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, s.light.r, s.light.g, s.light.b, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 0.65, s.base.r, s.base.g, s.base.b, 0.35);
  // The last stop keeps the base colour and drops only its opacity to 0, so the edge fades out
  // without a dark fringe.
  cairo_pattern_add_color_stop_rgba(p, 1, s.base.r, s.base.g, s.base.b, 0);
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this only gives up the one made
  // here.
  cairo_pattern_destroy(p);
  // Rays make it read as a burst rather than a blob.
  cairo_new_path(cr);
  rounded_polygon(cr, star_points(cx, cy, r * 0.95, r * 0.22, 8, -M_PI / 2), r * 0.05);
  set_colour(cr, lighten(s.light, 0.5), 0.6);
  cairo_fill(cr);
}

}  // namespace assetgen
