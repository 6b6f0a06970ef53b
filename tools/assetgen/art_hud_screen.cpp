// The game screen's fixed pictures: the night-sky background, the top bar
// and its panels, the gauges with their marks, the mode badges and the
// pictures of a cleared stage.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/lcg.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// Paints the fixed pictures of the game screen: backdrop, top bar, caption panels, gauges, badges
// and the cleared-stage banner. Layers are painted from back to front, so the order of the blocks
// decides what stays visible. Stars and dots are scattered by generators with fixed seeds, which
// keeps the pattern the same from run to run. The notched panel wraps the plain caption panel in a
// clip, and the banner draws its figure through draw_mascot, which hands over to draw_monster. The
// seat constants of art_hud.h tie the top bar's round seat to the panel's notch, so a change there
// moves both.
const Rgb kNightTop = {0.09, 0.07, 0.24};
const Rgb kNightBottom = {0.30, 0.15, 0.45};
const Rgb kBarTop = {0.45, 0.27, 0.70};
const Rgb kBarBottom = {0.27, 0.14, 0.48};
const Rgb kTrim = {1.0, 0.72, 0.25};
const Rgb kPanelInside = {0.16, 0.09, 0.30};
const Rgb kTab = {1.0, 0.55, 0.12};

// The product of sine and cosine stays within -1 and 1, so the ridge lies between 0.1 and 1 times
// `height` above `base` and never dips below it. With base 1152 and height 76.8, y runs from
// 1075.2 to about 1144.3. Since x enters as px / w, the shape stretches with the width, and
// `phase` gives each range its own outline.
void hill(cairo_t* cr, double w, double base, double height, double phase, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, base);
  for (int x = 0; x <= 72; ++x) {
    const double px = w * x / 72;
    const double y = base - height * (0.55 + 0.45 * std::sin(px / w * 5.3 + phase) * std::cos(px / w * 2.1 - phase));
    cairo_line_to(cr, px, y);
  }
  // The fill goes 400 px below the base to cover the picture's foot. For the range based at 0.9 h
  // this is enough up to a height of 4000.
  cairo_line_to(cr, w, base + 400);
  cairo_line_to(cr, 0, base + 400);
  cairo_close_path(cr);
  set_colour(cr, colour);
  cairo_fill(cr);
}

// A rounded trough the gauge fills sit in.
void trough(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  // A radius of half the height makes the ends full half circles. The 1.5 px inset keeps the 2 px
  // trim line within the picture.
  rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
  fill_vertical(cr, 0, h, {0.05, 0.03, 0.12}, {0.18, 0.12, 0.30});
  outline(cr, kTrim, 2.0);
  cairo_new_path(cr);
}

}  // namespace

void draw_game_background(cairo_t* cr, double w, double h) {
  // No cairo_new_path comes first, so the context must arrive with an empty path; anything left in
  // it would be filled with the sky as well.
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical(cr, 0, h, kNightTop, kNightBottom);
  cairo_new_path(cr);
  Lcg lcg(7101);
  for (int i = 0; i < 90; ++i) {
    // Each star takes four numbers from the generator: x, y, radius and opacity. One draw more or
    // less shifts all stars after it and the sparkles below, which continue the same sequence.
    const double x = lcg.range(0, w), y = lcg.range(0, h * 0.9);
    const double r = lcg.range(0.6, 1.8);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 0.9, lcg.range(0.25, 0.8));
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) sparkle(cr, lcg.range(20, w - 20), lcg.range(20, h * 0.8), lcg.range(5, 9), 0.6);
  // A low moon glow behind the hills, then two ranges of hills at the foot.
  cairo_new_path(cr);
  cairo_arc(cr, w * 0.72, h * 0.86, w * 0.45, 0, 2 * M_PI);
  // The gradient ends fully transparent at the radius of the disc it fills, so the glow has no
  // visible rim.
  cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.72, h * 0.86, 0, w * 0.72, h * 0.86, w * 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.8, 0.5, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.5, 0);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this gives up only the one
  // returned by the create call.
  cairo_pattern_destroy(glow);
  hill(cr, w, h * 0.9, h * 0.06, 0.4, {0.22, 0.10, 0.34});
  // The nearer range is darker and lower, and it is painted second so that it covers the foot of
  // the farther one.
  hill(cr, w, h * 0.96, h * 0.05, 2.2, {0.13, 0.06, 0.22});
}

void draw_top_bar(cairo_t* cr, double w, double h) {
  shadow(
      cr, [&](cairo_t* c) { rounded_rect(c, 6, 4, w - 12, h - 12, 34); }, 0, 6, 0.35);
  cairo_new_path(cr);
  rounded_rect(cr, 6, 4, w - 12, h - 12, 34);
  fill_vertical(cr, 4, h - 8, kBarTop, kBarBottom);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  // The trim line runs 6 px inside the bar on all four sides, and its radius is 6 less than the
  // bar's 34, so the two curves stay parallel around the corners.
  rounded_rect(cr, 12, 10, w - 24, h - 24, 28);
  outline(cr, kTrim, 2.5, 0.9);
  cairo_new_path(cr);
  // A band of light across the top, and faint dots for texture.
  rounded_rect(cr, 24, 14, w - 48, h * 0.22, 20);
  fill_vertical(cr, 14, 14 + h * 0.22, kWhite, kBarTop, 0.22);
  cairo_new_path(cr);
  Lcg lcg(4242);
  for (int i = 0; i < 40; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, lcg.range(30, w - 30), lcg.range(30, h - 30), lcg.range(1, 2.2), 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
  }
  // The seat of the automatic-play switch in the right corner, so the button sits in the bar, not across its edge.
  const double sx = w - kAutoSeatFromRight, sy = kAutoSeatFromTop;
  cairo_new_path(cr);
  cairo_arc(cr, sx, sy, kAutoSeatRadius, 0, 2 * M_PI);
  // The gradient runs from dark to lighter, against the bar's own light to dark, which makes the
  // seat look sunken.
  fill_vertical(cr, sy - kAutoSeatRadius, sy + kAutoSeatRadius, darken(kBarBottom, 0.35), darken(kBarTop, 0.2));
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  cairo_arc(cr, sx, sy, kAutoSeatRadius - 4, 0, 2 * M_PI);
  outline(cr, kTrim, 2, 0.9);
  cairo_new_path(cr);
}

// The notch centre is in the panel's own coordinates. For a panel whose origin is at (px, py) in
// the top bar, the notch meets the seat at (bar width - 45 - px, 81 - py). Its radius of 47 leaves
// 3 px around the seat's 44.
void draw_notched_caption_panel(cairo_t* cr, double w, double h, double notch_x, double notch_y) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, -w, -h, 3 * w, 3 * h);
  cairo_arc(cr, notch_x, notch_y, kAutoSeatRadius + 3, 0, 2 * M_PI);
  // Points inside the circle lie in two shapes and so count as outside under the even-odd rule,
  // while the oversized rectangle lets the rest of the panel through. The rule has to be set
  // before the clip. The line cairo adds from the rectangle to the circle's start encloses no
  // area.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_new_path(cr);
  draw_caption_panel(cr, w, h);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The ring is drawn after the restore because the clip would cut off the inner half of its line.
  cairo_arc(cr, notch_x, notch_y, kAutoSeatRadius + 3, 0, 2 * M_PI);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
}

void draw_caption_panel(cairo_t* cr, double w, double h) {
  const double tab_h = 30;
  cairo_new_path(cr);
  // The body starts at y = 15, while the tab covers y from 2 to 32. The tab is painted last, so it
  // hides the body's top edge behind it.
  rounded_rect(cr, 3, tab_h * 0.5, w - 6, h - tab_h * 0.5 - 3, 22);
  set_colour(cr, kPanelInside, 0.85);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  rounded_rect(cr, 8, tab_h * 0.5 + 5, w - 16, h - tab_h * 0.5 - 13, 17);
  outline(cr, lighten(kBarTop, 0.3), 1.5, 0.7);
  cairo_new_path(cr);
  // An orange tab across the top edge, which the game writes the caption on.
  const double tab_w = w - 30;
  rounded_rect(cr, (w - tab_w) / 2, 2, tab_w, tab_h, tab_h / 2);
  fill_vertical(cr, 2, 2 + tab_h, lighten(kTab, 0.35), darken(kTab, 0.1));
  outline(cr, kInk, 2.5);
  cairo_new_path(cr);
}

void draw_gauge_trough(cairo_t* cr, double w, double h) { trough(cr, w, h); }

void draw_gauge_fill(cairo_t* cr, double w, double h, Rgb colour) {
  cairo_new_path(cr);
  // The corner radius follows the height up to 8 px, which is reached at h = 16; taller fills keep
  // 8.
  rounded_rect(cr, 0, 1, w, h - 2, std::min(8.0, h / 2));
  fill_vertical(cr, 1, h - 1, lighten(colour, 0.4), darken(colour, 0.2));
  cairo_new_path(cr);
  // The light strip is inset by 3 px on each side, so w and h must both be over 6 for it to have a
  // size. With h = 26 it is 8 px high.
  rounded_rect(cr, 3, 3, w - 6, (h - 6) * 0.4, 4);
  set_colour(cr, kWhite, 0.35);
  cairo_fill(cr);
}

void draw_gauge_tick(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  set_colour(cr, {1.0, 0.95, 0.8}, 0.95);
  cairo_fill(cr);
}

void draw_star_mark(cairo_t* cr, double w, double h, bool reached) {
  const double r = std::min(w, h) / 2 - 2;
  // An upright five-pointed star reaches r above its centre but only about 0.81 r below, so the
  // centre is set 1 px low. For a 30 px square, r is 13 and the star spans y from 3 to about 26.5.
  const auto star = star_points(w / 2, h / 2 + 1, r, r * 0.48, 5, -M_PI / 2);
  shadow(
      cr, [&](cairo_t* c) { rounded_polygon(c, star, 1.5); }, 0, 1.5, 0.35);
  cairo_new_path(cr);
  rounded_polygon(cr, star, 1.5);
  // Both states share one outline and differ in colours and the sparkle, so one can replace the
  // other in place.
  if (reached) {
    fill_lit(cr, w / 2, h / 2, r, {1.0, 0.97, 0.6}, {1.0, 0.8, 0.1}, {0.75, 0.45, 0.0});
  } else {
    fill_lit(cr, w / 2, h / 2, r, {0.85, 0.85, 0.92}, {0.55, 0.55, 0.65}, {0.3, 0.3, 0.4});
  }
  outline(cr, kInk, 1.8);
  cairo_new_path(cr);
  if (reached) sparkle(cr, w * 0.68, h * 0.3, r * 0.3, 0.9);
}

void draw_mascot(cairo_t* cr, double w, double h, int monster_index) {
  // The board's monsters are drawn for a 76 px cell; scaling keeps their line weights.
  const double s = std::min(w, h) / 76;
  cairo_save(cr);
  cairo_translate(cr, (w - 76 * s) / 2, (h - 76 * s) / 2);
  cairo_scale(cr, s, s);
  // The index is cast without a check, so the caller must pass the number of an existing Monster.
  // In a 200 x 152 area the scale is 2 and the figure starts at x = 24, centred across the width.
  draw_monster(cr, 76, 76, static_cast<Monster>(monster_index));
  cairo_restore(cr);
}

void draw_score_plate(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  rounded_rect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  fill_vertical(cr, 2, h - 2, {0.12, 0.07, 0.24}, {0.22, 0.13, 0.38});
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  // The trim lies 4 px inside the plate, and both radii are half of their own height, so the gap
  // stays even around the round ends.
  rounded_rect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2);
  outline(cr, kTrim, 2);
  cairo_new_path(cr);
}

void draw_versus_badge(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 3;
  const auto burst = star_points(w / 2, h / 2, r, r * 0.78, 12, -M_PI / 2);
  cairo_new_path(cr);
  rounded_polygon(cr, burst, 2);
  fill_lit(cr, w / 2, h / 2, r, {1.0, 0.85, 0.4}, {1.0, 0.45, 0.1}, {0.7, 0.15, 0.05});
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  centred_text_path(cr, "VS", w / 2, h / 2, r * 0.9, true);
  // The 5 px stroke comes first, and the white fill then covers its inner half, so 2.5 px of ink
  // remain around the letters without thinning them.
  cairo_set_line_width(cr, 5);
  set_colour(cr, kInk);
  cairo_stroke_preserve(cr);
  set_colour(cr, kWhite);
  cairo_fill(cr);
}

void draw_name_bar(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  rounded_rect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  // The shape matches the score plate's, but this fill is flat and slightly transparent, so a
  // little of the background shows through.
  set_colour(cr, kPanelInside, 0.9);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  rounded_rect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2);
  outline(cr, lighten(kBarTop, 0.35), 1.5);
  cairo_new_path(cr);
}

void draw_clear_banner(cairo_t* cr, double w, double h) {
  // Rays behind a big pumpkin.
  const double cx = w / 2, cy = h / 2;
  for (int i = 0; i < 16; ++i) {
    const double a = i * 2 * M_PI / 16;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    // A ray is 0.2 rad wide and the next starts about 0.39 rad further on, so the gaps are about
    // as wide as the rays.
    cairo_arc(cr, cx, cy, std::min(w, h) * 0.5, a - 0.1, a + 0.1);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 10, cx, cy, std::min(w, h) * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.5, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.7, 0.3, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  const double s = std::min(w, h) * 0.8;
  cairo_save(cr);
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  // The mascot gets a square of 0.8 times the smaller side, already centred, and is painted over
  // the rays' bright middle. For 400 x 300 that is 240 px starting at (80, 30).
  draw_mascot(cr, s, s, static_cast<int>(Monster::zomjack));
  cairo_restore(cr);
  sparkle(cr, w * 0.2, h * 0.25, 12, 0.9);
  sparkle(cr, w * 0.82, h * 0.7, 10, 0.9);
}

// The words are the game's, in the player's language: the picture keeps its size and stays clear.
void draw_clear_title(cairo_t* cr, double w, double h) { (void)cr, (void)w, (void)h; }

}  // namespace assetgen
