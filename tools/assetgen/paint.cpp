/*
 * Builds paths and paints them on a cairo context that the caller owns. Some helpers only add to
 * the current path, others fill or stroke it and keep it, so a shape can be built once, filled and
 * then outlined. gloss, shadow and sparkle instead start a path of their own, which discards
 * whatever path the caller had. Colours, line settings and fonts set outside a save and restore
 * pair stay on the context afterwards.
 */
#include "tools/assetgen/paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void set_colour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Capping at half the shorter side stops the corner arcs overlapping: a 100 x 40 box asked for
  // radius 30 gets 20, which gives round ends.
  const double r = std::min(radius, std::min(w, h) / 2);
  // A new sub-path keeps cairo from joining the first arc to an earlier current point; each later
  // arc adds the straight side before it.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void rounded_polygon(cairo_t* cr, const std::vector<Point>& points, double radius) {
  const size_t n = points.size();
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting keeps the unsigned index from wrapping at i = 0, where the
    // previous point is the last one.
    const Point a = points[(i + n - 1) % n];
    const Point v = points[i];
    const Point b = points[(i + 1) % n];
    const double la = std::hypot(a.x - v.x, a.y - v.y);
    const double lb = std::hypot(b.x - v.x, b.y - v.y);
    // Each corner uses at most half of both its edges, so neighbouring corners cannot cross: with
    // 10-unit edges, radius 8 becomes 5. Neighbouring points must differ, since the edge lengths
    // are divisors below.
    const double d = std::min({radius, la / 2, lb / 2});
    const Point ua = {(a.x - v.x) / la, (a.y - v.y) / la};
    const Point ub = {(b.x - v.x) / lb, (b.y - v.y) / lb};
    const Point p1 = {v.x + ua.x * d, v.y + ua.y * d};
    const Point p2 = {v.x + ub.x * d, v.y + ub.y * d};
    if (i == 0) {
      cairo_move_to(cr, p1.x, p1.y);
    } else {
      cairo_line_to(cr, p1.x, p1.y);
    }
    // Control points 0.45 of the way from the vertex approximate a circular corner.
    cairo_curve_to(cr, v.x + ua.x * d * 0.45, v.y + ua.y * d * 0.45, v.x + ub.x * d * 0.45, v.y + ub.y * d * 0.45, p2.x,
                   p2.y);
  }
  cairo_close_path(cr);
}

std::vector<Point> regular_polygon(double cx, double cy, double radius, int corners, double start_angle) {
  std::vector<Point> points;
  for (int i = 0; i < corners; ++i) {
    // With y down, rising angles run clockwise: four corners from -pi/2 give top, right, bottom,
    // left.
    const double a = start_angle + 2 * M_PI * i / corners;
    points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  return points;
}

std::vector<Point> star_points(double cx, double cy, double outer, double inner, int tips, double start_angle) {
  std::vector<Point> points;
  for (int i = 0; i < tips * 2; ++i) {
    // Tips and notches alternate in half steps, so five tips give ten points 36 degrees apart,
    // starting with an outer one.
    const double a = start_angle + M_PI * i / tips;
    const double r = (i % 2 == 0) ? outer : inner;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

void fill_vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  // The context takes its own reference to the pattern, so destroying ours below is correct even
  // though it remains the source.
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void fill_lit(cairo_t* cr, double cx, double cy, double radius, Rgb light, Rgb base, Rgb dark, double alpha) {
  // The inner circle is the highlight. For radius 100 it sits 35 left and 45 above the centre with
  // radius 5, inside an outer circle of 115, so the rim stops just short of full dark.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.45, radius * 0.05, cx, cy, radius * 1.15);
  cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, dark.r, dark.g, dark.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// The stroke is centred on the path, so half the width falls outside the shape and needs room in
// the frame.
void outline(cairo_t* cr, Rgb c, double width, double alpha) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  set_colour(cr, c, alpha);
  cairo_stroke_preserve(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double rotation, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rotation);
  // Scaling makes the unit circle and its gradient an ellipse together. Both rx and ry must be
  // non-zero, or cairo puts the context into an error state.
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, -0.2, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void shadow(cairo_t* cr, const PathFn& path, double dx, double dy, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  cairo_new_path(cr);
  // The callback draws in shifted coordinates and should add a path only; the fill is done here.
  // Call this before painting the piece, or the shadow lands on top of it.
  path(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double radius, double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - radius);
  // Both control points coincide close to the centre, which pulls each side inwards and leaves
  // four thin points.
  cairo_curve_to(cr, cx + radius * 0.12, cy - radius * 0.12, cx + radius * 0.12, cy - radius * 0.12, cx + radius, cy);
  cairo_curve_to(cr, cx + radius * 0.12, cy + radius * 0.12, cx + radius * 0.12, cy + radius * 0.12, cx, cy + radius);
  cairo_curve_to(cr, cx - radius * 0.12, cy + radius * 0.12, cx - radius * 0.12, cy + radius * 0.12, cx - radius, cy);
  cairo_curve_to(cr, cx - radius * 0.12, cy - radius * 0.12, cx - radius * 0.12, cy - radius * 0.12, cx, cy - radius);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void select_font(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

void centred_text_path(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold) {
  select_font(cr, size, bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Centring uses the inked box, not the advance. With width 40 and x_bearing 2 around cx 100, the
  // pen starts at 78 and the ink spans 80 to 120; y_bearing is normally negative, which moves the
  // baseline below cy.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
}

}  // namespace assetgen
