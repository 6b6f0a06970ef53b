// Popup backgrounds: the dim picture behind every popup, the nine-slice
// panel and the result panel.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

const Rgb kPanelTop = {0.99, 0.95, 1.0};
const Rgb kPanelBottom = {0.86, 0.78, 0.98};
const Rgb kPanelRim = {0.50, 0.28, 0.80};

void panel(cairo_t* cr, double x, double y, double w, double h, double radius) {
  cairo_new_path(cr);
  rounded_rect(cr, x, y, w, h, radius);
  set_colour(cr, kPanelRim);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  rounded_rect(cr, x + 9, y + 9, w - 18, h - 18, radius - 8);
  fill_vertical(cr, y + 9, y + h - 9, kPanelTop, kPanelBottom);
  outline(cr, darken(kPanelRim, 0.4), 1.5);
  cairo_new_path(cr);
}

}  // namespace

void draw_dim(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  set_colour(cr, {0.02, 0.01, 0.06});
  cairo_fill(cr);
}

void draw_popup_panel(cairo_t* cr, double w, double h) {
  // Everything but flat colour stays in the outer third, so nine slices
  // stretch the panel to any size without distorting its corners.
  panel(cr, 2, 2, w - 4, h - 4, std::min(w, h) / 3 - 4);
}

void draw_result_panel(cairo_t* cr, double w, double h) {
  shadow(
      cr, [&](cairo_t* c) { rounded_rect(c, 4, 40, w - 8, h - 44, 40); }, 0, 8, 0.35);
  panel(cr, 4, 40, w - 8, h - 48, 40);
  // A ribbon across the top for the title.
  const double rw = w * 0.82, rh = 84, rx = (w - rw) / 2, ry = 2;
  cairo_new_path(cr);
  rounded_rect(cr, rx, ry, rw, rh, 30);
  fill_vertical(cr, ry, ry + rh, {1.0, 0.7, 0.3}, {0.92, 0.42, 0.08});
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  rounded_rect(cr, rx + 8, ry + 6, rw - 16, rh * 0.35, 16);
  set_colour(cr, kWhite, 0.3);
  cairo_fill(cr);
}

}  // namespace assetgen
