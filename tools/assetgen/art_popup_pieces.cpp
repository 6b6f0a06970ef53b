/*
 * Paints the small popup and shop pictures straight onto a cairo context, with positions and sizes
 * derived from the w and h passed in. Three private helpers hold the shared looks: a glossy button
 * body, outlined lettering and the gold coin, and the public functions combine them with shapes of
 * their own. Later paint covers earlier paint, so the order of calls is the stacking order. The
 * context is the only shared state: a path left over would join the next shape, hence the many
 * cairo_new_path calls, and line caps, joins and widths stay set after a function returns.
 */
#include "tools/assetgen/art_popup_pieces.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// The coin and the earned star both take their gradients and rims from these two golds, so a
// change here recolours both.
constexpr Rgb kGold = {1.0, 0.80, 0.16};
constexpr Rgb kGoldDeep = {0.86, 0.52, 0.06};
constexpr Rgb kPlum = {0.36, 0.16, 0.55};

// Layers from back to front: shadow, shaded face with its outline, then a translucent white band
// near the top. The band is inset 8 px at each side, so w must be well above 16.
void button_body(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
  shadow(
      cr, [&](cairo_t* c) { rounded_rect(c, x, y, w, h, h * 0.38); }, 0, 4, 0.35);
  cairo_new_path(cr);
  rounded_rect(cr, x, y, w, h, h * 0.38);
  fill_vertical(cr, y, y + h, lighten(colour, 0.35), darken(colour, 0.25));
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  rounded_rect(cr, x + 8, y + 5, w - 16, h * 0.36, h * 0.18);
  set_colour(cr, kWhite, 0.28);
  cairo_fill(cr);
}

// Outlined white letters.
void caption_text(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb edge) {
  cairo_new_path(cr);
  centred_text_path(cr, text, cx, cy, size, true);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The fill later covers the inner half of this stroke, so only about half the width shows. The
  // floor of 3 applies below a size of about 21: size 20 would give 2.8.
  cairo_set_line_width(cr, std::max(3.0, size * 0.14));
  set_colour(cr, darken(edge, 0.55));
  cairo_stroke_preserve(cr);
  set_colour(cr, kWhite);
  cairo_fill(cr);
  cairo_new_path(cr);
}

void coin_at(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fill_lit(cr, cx, cy, r, lighten(kGold, 0.5), kGold, kGoldDeep);
  // The minimum widths keep both rings visible on small coins; this one takes over below a radius
  // of 15.
  outline(cr, darken(kGoldDeep, 0.5), std::max(1.5, r * 0.1));
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.68, 0, 2 * M_PI);
  outline(cr, darken(kGoldDeep, 0.2), std::max(1.0, r * 0.07));
  cairo_new_path(cr);
  centred_text_path(cr, "G", cx, cy + r * 0.05, r * 0.9, true);  // gold, as on the map and the wheel
  set_colour(cr, darken(kGoldDeep, 0.3));
  cairo_fill(cr);
}

}  // namespace

// The body ends 7 px above the bottom edge, which leaves room for the outline and the shadow
// dropped 4 px.
void draw_caption_button(cairo_t* cr, double w, double h, Rgb colour) { button_body(cr, 4, 3, w - 8, h - 10, colour); }

void draw_close_button(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 5;
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  fill_lit(cr, w / 2, h / 2, r, {1.0, 0.55, 0.5}, {0.88, 0.2, 0.22}, {0.55, 0.06, 0.1});
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  // The arms end about 0.64 r from the centre, and the round caps add 0.15 r, so the cross stays
  // inside the disc.
  const double arm = r * 0.45;
  cairo_move_to(cr, w / 2 - arm, h / 2 - arm);
  cairo_line_to(cr, w / 2 + arm, h / 2 + arm);
  cairo_move_to(cr, w / 2 + arm, h / 2 - arm);
  cairo_line_to(cr, w / 2 - arm, h / 2 + arm);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 0.3);
  set_colour(cr, kWhite);
  cairo_stroke(cr);
}

void draw_buy_button(cairo_t* cr, double w, double h) {
  button_body(cr, 4, 3, w - 8, h - 10, {0.25, 0.72, 0.25});
  // With h = 60 the body spans 3 to 53 and the coin's centre is at 27.5, level with the middle of
  // the body rather than of the picture.
  coin_at(cr, w * 0.3, (h - 7) / 2 + 1, h * 0.27);
}

void draw_title(cairo_t* cr, double w, double h, const std::string& text, Rgb top, Rgb bottom) {
  // Height limits short titles and width limits long ones, allowing 0.66 of the size per byte of
  // text. At 400 by 100, 8 bytes give 72 and 12 bytes give about 50. An empty text counts as one,
  // which avoids dividing by zero.
  const double size = std::min(h * 0.72, w / (0.66 * std::max<size_t>(text.size(), 1)));
  cairo_new_path(cr);
  centred_text_path(cr, text, w / 2, h / 2 + 3, size, true);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * 0.26);
  set_colour(cr, kInk);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The second pass sits 3 px higher with a thinner stroke, so the first shows as a dark rim that
  // is heavier underneath.
  centred_text_path(cr, text, w / 2, h / 2, size, true);
  cairo_set_line_width(cr, size * 0.16);
  set_colour(cr, darken(bottom, 0.6));
  cairo_stroke_preserve(cr);
  fill_vertical(cr, h / 2 - size * 0.4, h / 2 + size * 0.4, top, bottom);
  cairo_new_path(cr);
}

void draw_figure_plate(cairo_t* cr, double w, double h) {
  // The tab reaches down to 34 and overlaps the body, which starts at 19.2. The part left
  // uncovered is centred 15 px below the picture's middle, which is why figures are written low.
  const double tab_h = 32, body_top = tab_h * 0.6;
  cairo_new_path(cr);
  rounded_rect(cr, 4, body_top, w - 8, h - body_top - 4, 20);
  fill_vertical(cr, body_top, h - 4, darken(kPlum, 0.35), darken(kPlum, 0.1), 0.92);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  const double tab_w = w - 40;
  rounded_rect(cr, (w - tab_w) / 2, 2, tab_w, tab_h, tab_h / 2);
  fill_vertical(cr, 2, 2 + tab_h, lighten(kPlum, 0.45), lighten(kPlum, 0.1));
  outline(cr, kInk, 2.5);
}

void draw_result_star(cairo_t* cr, double w, double h, bool earned) {
  const double r = std::min(w, h) / 2 - 4;
  cairo_new_path(cr);
  // A star with one point up reaches further above its centre than below it, so the centre is
  // lowered 3 px.
  rounded_polygon(cr, star_points(w / 2, h / 2 + 3, r, r * 0.5, 5, -M_PI / 2), 5);
  if (earned) {
    fill_vertical(cr, h / 2 - r, h / 2 + r, lighten(kGold, 0.4), kGoldDeep);
    outline(cr, darken(kGoldDeep, 0.5), 4);
    gloss(cr, w / 2 - r * 0.2, h / 2 - r * 0.3, r * 0.3, r * 0.14, -0.5, 0.6);
  } else {
    fill_vertical(cr, h / 2 - r, h / 2 + r, {0.62, 0.56, 0.72}, {0.42, 0.36, 0.52});
    outline(cr, darken(kPlum, 0.3), 4);
  }
  cairo_new_path(cr);
}

void draw_coin(cairo_t* cr, double w, double h) { coin_at(cr, w / 2, h / 2, std::min(w, h) / 2 - 3); }

void draw_coin_plate(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  // A radius of half the height makes the ends full semicircles.
  rounded_rect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
  set_colour(cr, darken(kPlum, 0.2), 0.85);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 2.5);
  cairo_new_path(cr);
}

void draw_times_mark(cairo_t* cr, double w, double h) {
  caption_text(cr, "x", w / 2, h / 2, std::min(w, h) * 0.9, kPlum);
}

void draw_time_colon(cairo_t* cr, double w, double h) {
  // The dots sit on the digits' line, which is lower than the picture's centre.
  for (double dy : {-9.0, 9.0}) {
    cairo_new_path(cr);
    // The dots land 6 and 24 px below the picture's centre.
    cairo_arc(cr, w / 2, h / 2 + 15 + dy, 4.5, 0, 2 * M_PI);
    set_colour(cr, kWhite);
    cairo_fill_preserve(cr);
    outline(cr, kInk, 2);
  }
  cairo_new_path(cr);
}

void draw_clock_mark(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 3;
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  set_colour(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 2.5);
  cairo_new_path(cr);
  // One path runs from the top through the centre to the right, so the hands join cleanly and show
  // three o'clock.
  cairo_move_to(cr, w / 2, h / 2 - r * 0.65);
  cairo_line_to(cr, w / 2, h / 2);
  cairo_line_to(cr, w / 2 + r * 0.5, h / 2);
  cairo_set_line_width(cr, 2.5);
  set_colour(cr, kInk);
  cairo_stroke(cr);
}

void draw_inner_panel(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  rounded_rect(cr, 3, 3, w - 6, h - 6, 26);
  fill_vertical(cr, 3, h - 3, {0.96, 0.93, 1.0}, {0.90, 0.86, 0.98});
  outline(cr, lighten(kPlum, 0.3), 3);
  cairo_new_path(cr);
}

void draw_title_ribbon(cairo_t* cr, double w, double h) {
  // Both ends are cut inwards by this much, so w must exceed 8 plus two notches or the cuts cross.
  const double notch = h * 0.3;
  cairo_new_path(cr);
  cairo_move_to(cr, 4, 8);
  cairo_line_to(cr, w - 4, 8);
  cairo_line_to(cr, w - 4 - notch, h / 2);
  cairo_line_to(cr, w - 4, h - 8);
  cairo_line_to(cr, 4, h - 8);
  cairo_line_to(cr, 4 + notch, h / 2);
  cairo_close_path(cr);
  fill_vertical(cr, 8, h - 8, lighten(kPlum, 0.35), darken(kPlum, 0.1));
  outline(cr, kInk, 3);
  cairo_new_path(cr);
}

void draw_moves_offer(cairo_t* cr, double w, double h, int moves) {
  const double r = std::min(w, h) / 2 - 6;
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  fill_lit(cr, w / 2, h / 2, r, {0.6, 0.85, 1.0}, {0.2, 0.5, 0.92}, {0.08, 0.22, 0.55});
  outline(cr, kInk, 4);
  // Raising the number by 0.12 r leaves space beneath it in the badge.
  caption_text(cr, "+" + std::to_string(moves), w / 2, h / 2 - r * 0.12, r * 0.95, {0.2, 0.5, 0.92});
}

void draw_shop_background(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical(cr, 0, h, {0.42, 0.22, 0.62}, {0.16, 0.08, 0.30});
  for (int i = 0; i < 24; ++i) {
    // Fixed strides wrapped by the picture's size scatter the sparkles identically on every run.
    // With w = 400, i = 3 gives 411, which wraps to 11.
    const double x = std::fmod(i * 137.0, w), y = std::fmod(i * 251.0, h);
    sparkle(cr, x, y, 6 + (i % 3) * 3, 0.25);
  }
}

void draw_gold_pack(cairo_t* cr, double w, double h, int pack) {
  button_body(cr, 4, 3, w - 8, h - 12, {0.95, 0.62, 0.15});
  // More coins for the larger packs.
  const double r = (h - 12) * 0.2;
  // The pack index counts from zero, so pack 0 shows one coin. Coins go three to a row, each row
  // higher: with h = 112, r is 20 and k = 4 lands at (88, 44).
  for (int k = 0; k <= pack; ++k)
    coin_at(cr, 70 + (k % 3) * r * 0.9, (h - 12) / 2 + 14 - (k / 3) * r * 0.8 - (k % 3) * 4, r);
  // The game writes the amount and its word in the middle, as the player's language writes them; the shop writes
  // the price over the right end.
}

void draw_coin_mascot(cairo_t* cr, double w, double h) {
  draw_mascot(cr, w, h, 2);
  // Painted after the mascot so that the coin lies in front.
  coin_at(cr, w * 0.78, h * 0.72, std::min(w, h) * 0.17);
}

void draw_share_button(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 3;
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  fill_lit(cr, w / 2, h / 2, r, {0.6, 0.9, 1.0}, {0.15, 0.6, 0.9}, {0.05, 0.3, 0.55});
  outline(cr, kInk, 2.5);
  const double pts[3][2] = {{w * 0.35, h * 0.5}, {w * 0.65, h * 0.32}, {w * 0.65, h * 0.68}};
  cairo_new_path(cr);
  // Starting at the upper right dot and passing through the left one draws both links in a single
  // stroke.
  cairo_move_to(cr, pts[1][0], pts[1][1]);
  cairo_line_to(cr, pts[0][0], pts[0][1]);
  cairo_line_to(cr, pts[2][0], pts[2][1]);
  cairo_set_line_width(cr, 3);
  set_colour(cr, kWhite);
  cairo_stroke(cr);
  for (const auto& p : pts) {
    // The stroke and each fill empty the path, so no line joins one dot to the next; the white
    // source carries over.
    cairo_arc(cr, p[0], p[1], r * 0.17, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

}  // namespace assetgen
