// Small cairo helpers the artwork shares: colours, rounded shapes, glossy
// fills, soft shadows and text in a real font.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/palette.h"

namespace assetgen {

struct Point {
  double x, y;
};

// Builds a path on the context (no fill, no stroke).
using PathFn = std::function<void(cairo_t* cr)>;

void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A closed polygon whose corners are rounded by up to `radius`.
void rounded_polygon(cairo_t* cr, const std::vector<Point>& points, double radius);
// Points of a regular polygon / star, starting at `start_angle` (radians, y down).
std::vector<Point> regular_polygon(double cx, double cy, double radius, int corners, double start_angle);
std::vector<Point> star_points(double cx, double cy, double outer, double inner, int tips, double start_angle);

// Fills the current path top-to-bottom from `top` to `bottom` and keeps the path.
void fill_vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// Fills the current path with a lit sphere look (light upper-left) and keeps the path.
void fill_lit(cairo_t* cr, double cx, double cy, double radius, Rgb light, Rgb base, Rgb dark, double alpha = 1.0);
// Strokes the current path with round joins and keeps it.
void outline(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
// A soft white highlight ellipse (rotation in radians).
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double rotation, double alpha);
// The path drawn offset in translucent black, as a shadow under a piece.
void shadow(cairo_t* cr, const PathFn& path, double dx, double dy, double alpha);
// A four-pointed twinkle.
void sparkle(cairo_t* cr, double cx, double cy, double radius, double alpha);

// Text in Liberation Sans (cairo falls back to DejaVu Sans when it is missing).
void select_font(cairo_t* cr, double size, bool bold);
// Adds the outline of `text` centred on (cx, cy) to the path.
void centred_text_path(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold);

}  // namespace assetgen
