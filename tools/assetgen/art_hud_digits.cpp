// Digits of the HUD, set in the bundled sans font's bold face.
#include <cmath>

#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"

namespace assetgen {

// Three layers build the figure: the faint shifted stroke, a solid edge stroke, then the gradient
// on top. The fill hides the inner half of the edge, so the stroke is twice edge_width to leave
// that much showing: 3 gives a 6 px line with 3 px outside the glyph.
void draw_digit(cairo_t* cr, double w, double h, const std::string& glyph, const DigitStyle& style) {
  // A dark copy a little lower gives the figure weight on any background.
  cairo_new_path(cr);
  centred_text_path(cr, glyph, w / 2, h / 2 + style.edge_width * 0.6, style.font_size, true);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, style.edge_width * 2);
  set_colour(cr, style.edge, 0.55);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // cairo_stroke used up the first path, so the glyph is laid out again, this time unshifted.
  centred_text_path(cr, glyph, w / 2, h / 2, style.font_size, true);
  cairo_set_line_width(cr, style.edge_width * 2);
  set_colour(cr, style.edge);
  cairo_stroke_preserve(cr);
  fill_vertical(cr, h / 2 - style.font_size * 0.36, h / 2 + style.font_size * 0.36, style.top, style.bottom);
  cairo_new_path(cr);
}

void draw_group_mark(cairo_t* cr, double w, double h, const std::string& glyph, const DigitStyle& style) {
  // The digits' ink is centred, so their baseline lies 0.36 of the size below the middle; a comma hangs
  // below it, a full stop sits on it.
  const double baseline = h / 2 + style.font_size * 0.36;
  const double cy = glyph == "," ? baseline + style.font_size * 0.04 : baseline - style.font_size * 0.06;
  cairo_new_path(cr);
  centred_text_path(cr, glyph, w / 2, cy, style.font_size, true);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, style.edge_width * 2);
  set_colour(cr, style.edge);
  cairo_stroke_preserve(cr);
  set_colour(cr, style.top);
  cairo_fill(cr);
  cairo_new_path(cr);
}

void draw_plus_badge(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 1.5;
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  fill_lit(cr, w / 2, h / 2, r, {0.6, 1.0, 0.55}, {0.2, 0.75, 0.25}, {0.05, 0.42, 0.12});
  outline(cr, kInk, 1.6);
  cairo_new_path(cr);
  // With r = 20 the bars are 22 px long and 6.8 px thick. Both go into one path, and the overlap
  // in the middle stays filled under cairo's default winding rule.
  const double arm = r * 0.55, thick = r * 0.34;
  cairo_rectangle(cr, w / 2 - arm, h / 2 - thick / 2, 2 * arm, thick);
  cairo_rectangle(cr, w / 2 - thick / 2, h / 2 - arm, thick, 2 * arm);
  set_colour(cr, kWhite);
  cairo_fill(cr);
}

}  // namespace assetgen
