// The terms-agreement and consent screens: the text window, check boxes,
// the consent board, its buttons and the places of its titles and texts.
#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

const Rgb kBoardRim = {0.20, 0.34, 0.62};
const Rgb kBoardFace = {0.97, 0.98, 1.0};

void button(cairo_t* cr, double w, double h, Rgb colour) {
  const double inset = 4;
  const double body_h = h - 2 * inset - 6;
  const double radius = body_h * 0.4;
  cairo_new_path(cr);
  rounded_rect(cr, inset, inset + 6, w - 2 * inset, body_h, radius);
  set_colour(cr, darken(colour, 0.5));
  cairo_fill_preserve(cr);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  rounded_rect(cr, inset, inset, w - 2 * inset, body_h, radius);
  fill_vertical(cr, inset, inset + body_h, lighten(colour, 0.3), darken(colour, 0.1));
  outline(cr, kInk, 3);
  cairo_new_path(cr);
}

}  // namespace

void draw_agree_window(cairo_t* cr, double w, double h) {
  // Corners inside the 18-point insets, flat white in the middle, so the
  // nine slices stretch it to the text window.
  cairo_new_path(cr);
  // Both rectangles finish their corners 15 units in (1 + 14 and 4 + 11). The inner radius is
  // smaller by the 3-unit rim, which keeps the rim even around the curve.
  rounded_rect(cr, 1, 1, w - 2, h - 2, 14);
  set_colour(cr, {0.78, 0.8, 0.86});
  cairo_fill(cr);
  cairo_new_path(cr);
  rounded_rect(cr, 4, 4, w - 8, h - 8, 11);
  set_colour(cr, kWhite);
  cairo_fill(cr);
}

void draw_check_box(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  rounded_rect(cr, 4, 4, w - 8, h - 8, 10);
  set_colour(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, {0.35, 0.38, 0.46}, 4);
  cairo_new_path(cr);
}

void draw_check_mark(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.2, h * 0.52);
  cairo_line_to(cr, w * 0.42, h * 0.74);
  cairo_line_to(cr, w * 0.82, h * 0.26);
  // The round ends add 0.07 w beyond the points, so the mark spans about 0.13 w to 0.89 w.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_colour(cr, {0.12, 0.6, 0.28});
  cairo_set_line_width(cr, w * 0.14);
  cairo_stroke(cr);
}

void draw_gdpr_board(cairo_t* cr, double w, double h) {
  shadow(
      cr, [&](cairo_t* c) { rounded_rect(c, 6, 6, w - 12, h - 12, 36); }, 0, 6, 0.35);
  cairo_new_path(cr);
  // Must repeat the rectangle given to the shadow, or the two shapes would no longer line up. The
  // face drawn later is inset by 10 more units, which leaves the blue rim.
  rounded_rect(cr, 6, 6, w - 12, h - 12, 36);
  set_colour(cr, kBoardRim);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  rounded_rect(cr, 16, 16, w - 32, h - 32, 28);
  fill_vertical(cr, 16, h - 16, kBoardFace, {0.88, 0.91, 0.98});
  cairo_new_path(cr);
}

// The titles, texts and button words of the consent screens are the game's,
// in the player's language: these pictures are the places they go.
void draw_gdpr_title(cairo_t* cr, double w, double h) { (void)cr, (void)w, (void)h; }

void draw_notice_title(cairo_t* cr, double w, double h) { (void)cr, (void)w, (void)h; }

void draw_gdpr_content(cairo_t* cr, double w, double h) { (void)cr, (void)w, (void)h; }

void draw_notice_content(cairo_t* cr, double w, double h) { (void)cr, (void)w, (void)h; }

void draw_agree_button_a(cairo_t* cr, double w, double h) { button(cr, w, h, {0.24, 0.7, 0.3}); }
void draw_agree_button_b(cairo_t* cr, double w, double h) { button(cr, w, h, {0.24, 0.7, 0.3}); }
void draw_disagree_button(cairo_t* cr, double w, double h) { button(cr, w, h, {0.82, 0.3, 0.25}); }
void draw_yes_button(cairo_t* cr, double w, double h) { button(cr, w, h, {0.82, 0.3, 0.25}); }
void draw_no_button(cairo_t* cr, double w, double h) { button(cr, w, h, {0.3, 0.5, 0.85}); }

void draw_learn_more(cairo_t* cr, double w, double h) {
  set_colour(cr, {0.2, 0.38, 0.78});
  cairo_move_to(cr, w * 0.08, h * 0.82);
  cairo_line_to(cr, w * 0.92, h * 0.82);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace assetgen
