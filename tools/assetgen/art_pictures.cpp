// Stand-alone pictures: the studio splash logo and the temporary PLAY button.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/paint.h"

namespace assetgen {

void draw_studio_logo(cairo_t* cr, double w, double h) {
  const Rgb ink = {0.16, 0.17, 0.26};
  const Rgb accent = {0.18, 0.62, 0.72};
  // Emblem: four rounded tiles in a diamond, one lit in the accent colour.
  const double ex = w * 0.5;
  const double ey = h * 0.3;
  const double tile = h * 0.13;
  const Point centres[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, ex + centres[i].x * tile * 0.85, ey + centres[i].y * tile * 0.85);
    cairo_rotate(cr, M_PI / 4);
    cairo_new_path(cr);
    rounded_rect(cr, -tile * 0.5, -tile * 0.5, tile, tile, tile * 0.28);
    set_colour(cr, i == 1 ? accent : ink);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The word, made round by stroking the glyph outlines with round joins.
  cairo_new_path(cr);
  centred_text_path(cr, "quorvan", w / 2, h * 0.72, h * 0.36, true);
  set_colour(cr, ink);
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, h * 0.022);
  cairo_stroke(cr);
}

void draw_start_button(cairo_t* cr, double w, double h) {
  const Rgb green = {0.25, 0.75, 0.3};
  const double inset = 4;
  const double body_h = h - 2 * inset - 6;
  const double radius = body_h * 0.42;
  // The darker lip under the face gives the button depth.
  cairo_new_path(cr);
  rounded_rect(cr, inset, inset + 6, w - 2 * inset, body_h, radius);
  set_colour(cr, darken(green, 0.5));
  cairo_fill_preserve(cr);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  rounded_rect(cr, inset, inset, w - 2 * inset, body_h, radius);
  fill_vertical(cr, inset, inset + body_h, lighten(green, 0.35), darken(green, 0.15));
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  // A soft band of light across the top half.
  rounded_rect(cr, inset + radius * 0.4, inset + 5, w - 2 * inset - radius * 0.8, body_h * 0.4, radius * 0.5);
  fill_vertical(cr, inset + 5, inset + 5 + body_h * 0.4, {1, 1, 1}, lighten(green, 0.3), 0.45);
  cairo_new_path(cr);
  const double ty = inset + body_h / 2;
  centred_text_path(cr, "PLAY", w / 2, ty + 3, body_h * 0.52, true);
  set_colour(cr, darken(green, 0.6));
  cairo_fill(cr);
  centred_text_path(cr, "PLAY", w / 2, ty, body_h * 0.52, true);
  set_colour(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, darken(green, 0.55), 2);
  cairo_new_path(cr);
}

}  // namespace assetgen
