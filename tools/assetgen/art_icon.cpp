// The application icon: four jewels of different colours and shapes on a
// rounded tile, readable from 16 px up.
#include "tools/assetgen/art.h"
#include "tools/assetgen/paint.h"

namespace assetgen {

void draw_app_icon(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  const double margin = s * 0.04;
  cairo_new_path(cr);
  rounded_rect(cr, margin, margin, s - 2 * margin, s - 2 * margin, s * 0.2);
  fill_vertical(cr, margin, s - margin, {0.42, 0.26, 0.78}, {0.2, 0.1, 0.45});
  outline(cr, {0.1, 0.05, 0.25}, std::max(1.0, s * 0.02));
  cairo_new_path(cr);
  // Large enough at 16 px that each shape still reads as its own silhouette.
  const double r = s * 0.19;
  const struct {
    Gem gem;
    double x, y;
  } gems[] = {{Gem::red, 0.3, 0.3}, {Gem::blue, 0.7, 0.3}, {Gem::yellow, 0.3, 0.7}, {Gem::green, 0.7, 0.7}};
  for (const auto& g : gems) draw_gem(cr, g.gem, s * g.x, s * g.y, r);
}

}  // namespace assetgen

namespace assetgen {

void draw_focus_ring(cairo_t* cr, double w, double h) {
  // Open in the middle so the focused thing stays in sight; a dark rim keeps
  // the light ring visible on light and dark art alike.
  cairo_new_path(cr);
  rounded_rect(cr, 4, 4, w - 8, h - 8, 16);
  cairo_set_line_width(cr, 9);
  set_colour(cr, {0.08, 0.04, 0.16}, 0.85);
  cairo_stroke(cr);
  cairo_new_path(cr);
  rounded_rect(cr, 4, 4, w - 8, h - 8, 16);
  cairo_set_line_width(cr, 5);
  set_colour(cr, {1.0, 0.93, 0.35});
  cairo_stroke(cr);
}

}  // namespace assetgen
