// The bar of the versus mode's waiting indicator.
#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"

namespace assetgen {

void draw_wait_bar(cairo_t* cr, double w, double h) {
  rounded_rect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  fill_vertical(cr, 2, h - 2, {1.0, 0.86, 0.40}, {0.95, 0.55, 0.12});
  outline(cr, kInk, 2.5);
  cairo_new_path(cr);
  gloss(cr, w / 2, h * 0.35, w * 0.45, h * 0.18, 0, 0.4);
}

}  // namespace assetgen
