// The menu's popups and the lucky-spin wheel: panels, coins, the shop's
// gold packs, the packages, the wheel with its lights, needle and prizes.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/art_menu.h"
#include "tools/assetgen/art_popup_pieces.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

const Rgb kPanelRim = {0.50, 0.28, 0.80};

// The unnamed namespace keeps this apart from the helper of the same name in art_menu.cpp. The
// path must survive the stroke, since the fill then covers the line's inner half.
void text_with_edge(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill) {
  cairo_new_path(cr);
  centred_text_path(cr, text, cx, cy, size, true);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * 0.18);
  set_colour(cr, kInk);
  cairo_stroke_preserve(cr);
  set_colour(cr, fill);
  cairo_fill(cr);
}

// Sector colours of the wheel by prize type.
const Rgb kSectorColour[6] = {{0.95, 0.35, 0.35}, {1.0, 0.8, 0.25},  {0.35, 0.6, 1.0},
                              {0.45, 0.85, 0.45}, {0.75, 0.5, 0.95}, {1.0, 0.62, 0.3}};

}  // namespace

void draw_panel_picture(cairo_t* cr, double w, double h) {
  // The panel goes first because the band is painted over it. The band is centred on y = 117
  // whatever the size, from 69 to 165, and leaves 40 units free at each side.
  draw_popup_panel(cr, w, h);
  // The title band runs behind the title and the gold at the top.
  const double rw = w - 80, rh = 96, rx = 40, ry = 117 - rh / 2;
  cairo_new_path(cr);
  rounded_rect(cr, rx, ry, rw, rh, 34);
  fill_vertical(cr, ry, ry + rh, {1.0, 0.7, 0.3}, {0.92, 0.42, 0.08});
  outline(cr, kInk, 3);
  cairo_new_path(cr);
}

// `coins` must not exceed 3, the number of offsets; 0 draws nothing. The pile reaches 1.7 r to
// either side but only 1.35 r below the centre.
void draw_gold_pile(cairo_t* cr, double cx, double cy, double r, int coins) {
  const double offsets[3][2] = {{0, 0}, {-0.7, 0.35}, {0.7, 0.35}};
  // Counting down paints the two lower coins first, so coin 0 ends up in front.
  for (int k = coins - 1; k >= 0; --k) {
    const double x = cx + offsets[k][0] * r, y = cy + offsets[k][1] * r;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fill_lit(cr, x, y, r, {1.0, 0.97, 0.6}, kMenuGold, {0.7, 0.42, 0.05});
    // The lower limit keeps the edge visible on small coins, where 8% of the radius would be too
    // thin.
    outline(cr, kInk, std::max(1.5, r * 0.08));
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.68, 0, 2 * M_PI);
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    set_colour(cr, {0.75, 0.48, 0.05});
    cairo_stroke(cr);
    centred_text_path(cr, "G", x, y, r * 0.9, true);
    set_colour(cr, {0.8, 0.52, 0.06});
    cairo_fill(cr);
  }
}

void draw_shop_button(cairo_t* cr, double w, double h, int gold) {
  cairo_new_path(cr);
  rounded_rect(cr, 6, 6, w - 12, h - 14, 30);
  fill_vertical(cr, 6, h - 8, {0.99, 0.95, 1.0}, {0.86, 0.78, 0.98});
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  // Whole thousands add coins up to three: 500 gives one, 1000 gives two, 2000 and more give
  // three.
  draw_gold_pile(cr, h * 0.55, h / 2, h * 0.22, std::min(3, 1 + gold / 1000));
  text_with_edge(cr, std::to_string(gold) + " GOLD", w * 0.4, h / 2, h * 0.3, kMenuGold);
  // The price stands on the green plate at the right.
  cairo_new_path(cr);
  rounded_rect(cr, w * 0.64, 18, w * 0.33, h - 40, 22);
  fill_vertical(cr, 18, h - 22, lighten(kMenuGreen, 0.3), darken(kMenuGreen, 0.2));
  outline(cr, kInk, 2.5);
  cairo_new_path(cr);
}

void draw_package(cairo_t* cr, double w, double h, bool second) {
  const Rgb colour = second ? Rgb{0.95, 0.45, 0.3} : Rgb{0.3, 0.65, 0.95};
  cairo_new_path(cr);
  rounded_rect(cr, 6, 6, w - 12, h - 12, 36);
  fill_vertical(cr, 6, h - 6, lighten(colour, 0.45), darken(colour, 0.2));
  outline(cr, kInk, 3.5);
  cairo_new_path(cr);
  const int items = second ? 5 : 3;
  // The extra half item leaves a margin at the sides: five items on a width of 550 get 100 each,
  // unless 0.36 h is less.
  const double size = std::min(w / (items + 0.5), h * 0.36);
  for (int k = 0; k < items; ++k) {
    // Subtracting (items - 1) / 2.0 centres the row: k runs from -2 to 2 for five items and from
    // -1 to 1 for three. The second package sets its row higher to make room for the gold below.
    const double cx = w / 2 + (k - (items - 1) / 2.0) * size * 1.05, cy = h * (second ? 0.38 : 0.45);
    // Both packages start with the hammer and the two missiles. Only the second gets as far as the
    // syringe and the wand, whose number 6 is not a sector of the wheel.
    draw_spin_prize(cr, cx, cy, size * 0.8, k == 0 ? 4 : k == 1 ? 2 : k == 2 ? 0 : k == 3 ? 3 : 6);
    text_with_edge(cr, "x3", cx + size * 0.22, cy + size * 0.42, size * 0.3, kWhite);
  }
  if (second) {
    draw_gold_pile(cr, w * 0.36, h * 0.66, h * 0.07, 3);
    text_with_edge(cr, "+1000", w * 0.56, h * 0.66, h * 0.08, kMenuGold);
  }
}

// Moves the origin so that the size x size box is centred on (cx, cy), as the booster pictures
// draw from their top-left corner. Prize 1 shows three coins and "100"; 5 and any unknown number
// fall to one coin and "10".
void draw_spin_prize(cairo_t* cr, double cx, double cy, double size, int prize) {
  cairo_save(cr);
  cairo_translate(cr, cx - size / 2, cy - size / 2);
  switch (prize) {
    case 0:
      draw_booster_missile(cr, size, size, {0.92, 0.2, 0.2}, true);
      break;
    case 2:
      draw_booster_missile(cr, size, size, {0.2, 0.45, 0.95}, false);
      break;
    case 3:
      draw_booster_syringe(cr, size, size);
      break;
    case 4:
      draw_booster_hammer(cr, size, size);
      break;
    case 6:
      draw_booster_wand(cr, size, size);
      break;
    default:
      draw_gold_pile(cr, size / 2, size * 0.4, size * 0.3, prize == 1 ? 3 : 1);
      text_with_edge(cr, prize == 1 ? "100" : "10", size / 2, size * 0.85, size * 0.3, kMenuGold);
      break;
  }
  cairo_restore(cr);
}

// Numbers outside 0 to 5 get sector 0's colour instead of reading past the table.
Rgb spin_sector_colour(int prize) { return kSectorColour[prize < 0 || prize > 5 ? 0 : prize]; }

void draw_spin_wheel(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 4;
  for (int t = 0; t < 6; ++t) {
    // Sector t is centred 60 t degrees anticlockwise from the top (y down: angles grow clockwise).
    const double centre = -M_PI / 2 - t * M_PI / 3;
    cairo_new_path(cr);
    // Starting at the centre makes cairo join it to the arc, which turns the arc into a wedge of
    // 60 degrees.
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, centre - M_PI / 6, centre + M_PI / 6);
    cairo_close_path(cr);
    // Flat colours, so every sector reads as its own whichever way the wheel stands.
    set_colour(cr, kSectorColour[t]);
    cairo_fill_preserve(cr);
    outline(cr, kInk, 3);
    const double pr = r * 0.62;
    cairo_save(cr);
    cairo_translate(cr, cx + pr * std::cos(centre), cy + pr * std::sin(centre));
    // The turn comes to -60 t degrees, so each prize has its top towards the rim and stands
    // upright once its sector is under the needle.
    cairo_rotate(cr, centre + M_PI / 2);
    draw_spin_prize(cr, 0, 0, r * 0.42, t);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, 6);
  set_colour(cr, kInk);
  cairo_stroke(cr);
  // The stroke above has emptied the path, so the hub starts afresh. It covers the point where the
  // wedges meet.
  cairo_arc(cr, cx, cy, r * 0.14, 0, 2 * M_PI);
  fill_lit(cr, cx, cy, r * 0.14, {1.0, 0.97, 0.6}, kMenuGold, {0.7, 0.42, 0.05});
  outline(cr, kInk, 3);
  cairo_new_path(cr);
}

void draw_spin_lights(cairo_t* cr, double w, double h, int phase) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 16;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r + 10, 0, 2 * M_PI);
  // Running the inner circle backwards cancels the winding inside it, so the fill leaves a hole
  // for the wheel.
  cairo_arc_negative(cr, cx, cy, r - 22, 2 * M_PI, 0);
  fill_vertical(cr, cy - r, cy + r, {0.7, 0.42, 0.95}, {0.38, 0.18, 0.62});
  cairo_new_path(cr);
  // The path is built again with the outer circle alone, which keeps the inner circle and the seam
  // between the two out of the outline.
  cairo_arc(cr, cx, cy, r + 10, 0, 2 * M_PI);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  const int bulbs = 24;
  for (int k = 0; k < bulbs; ++k) {
    const double a = k * 2 * M_PI / bulbs;
    // r - 6 is the middle of the band, which runs from r - 22 to r + 10.
    const double x = cx + (r - 6) * std::cos(a), y = cy + (r - 6) * std::sin(a);
    // With an even number of bulbs the pattern also alternates where the circle closes: phase 0
    // lights bulbs 0, 2 and so on, phase 1 the others.
    const bool lit = (k + phase) % 2 == 0;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 8, 0, 2 * M_PI);
    if (lit)
      fill_lit(cr, x, y, 8, {1.0, 1.0, 0.85}, {1.0, 0.85, 0.3}, {0.85, 0.5, 0.1});
    else
      fill_lit(cr, x, y, 8, {0.6, 0.5, 0.6}, {0.4, 0.32, 0.45}, {0.22, 0.16, 0.28});
    outline(cr, kInk, 1.5);
  }
  cairo_new_path(cr);
}

// Runs from the tip at the bottom to the left shoulder, over the round head and back. w must be
// more than 8, or the head has no radius.
void draw_spin_needle(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2, h - 3);
  cairo_line_to(cr, 4, h * 0.32);
  cairo_arc(cr, w / 2, h * 0.32, w / 2 - 4, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  fill_vertical(cr, 0, h, {1.0, 0.6, 0.55}, kMenuRed);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h * 0.3, w * 0.14, 0, 2 * M_PI);
  set_colour(cr, kWhite);
  cairo_fill(cr);
}

void draw_spin_glow(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  for (int k = 0; k < 12; ++k) {
    const double a = k * M_PI / 6;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    // Each ray is 0.24 radians wide, about 14 degrees out of every 30, so the gaps are slightly
    // wider than the rays.
    cairo_arc(cr, cx, cy, r, a - 0.12, a + 0.12);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the one from its
    // creation; without it each ray would leak a pattern.
    cairo_pattern_destroy(p);
  }
}

}  // namespace assetgen
