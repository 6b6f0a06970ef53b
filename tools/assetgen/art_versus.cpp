// Pictures of the versus mode's notices: the OK button and the bar of the
// waiting indicator.
#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"

namespace assetgen {

void draw_ok_button(cairo_t* cr, double w, double h) {
  const Rgb green = {0.30, 0.78, 0.36};
  rounded_rect(cr, 6, 10, w - 12, h - 20, (h - 20) / 2.5);
  fill_vertical(cr, 10, h - 10, {0.55, 0.92, 0.55}, green);
  outline(cr, kInk, 4);
  cairo_new_path(cr);
  gloss(cr, w / 2, h * 0.32, w * 0.36, h * 0.12, 0, 0.35);
  centred_text_path(cr, "OK", w / 2, h / 2, h * 0.42, true);
  set_colour(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
}

void draw_wait_bar(cairo_t* cr, double w, double h) {
  rounded_rect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  fill_vertical(cr, 2, h - 2, {1.0, 0.86, 0.40}, {0.95, 0.55, 0.12});
  outline(cr, kInk, 2.5);
  cairo_new_path(cr);
  gloss(cr, w / 2, h * 0.35, w * 0.45, h * 0.18, 0, 0.4);
}

}  // namespace assetgen
