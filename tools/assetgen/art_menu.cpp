// The world map and its frame: background, stage nodes, the path, the chest,
// the menu's buttons and the side slides.
#include "tools/assetgen/art_menu.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/art_popup_pieces.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// Strokes the glyphs first and fills them last, so the fill hides the inner half of the line and
// only the outer half shows. At size 100 and the default edge of 0.18 the line is 18 wide and the
// visible rim 9.
void text_with_edge(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                    double edge = 0.18) {
  cairo_new_path(cr);
  centred_text_path(cr, text, cx, cy, size, true);
  // Round joins stop sharp glyph corners from growing long mitred spikes at this line width.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * edge);
  set_colour(cr, kInk);
  cairo_stroke_preserve(cr);
  set_colour(cr, fill);
  cairo_fill(cr);
}

void star_shape(cairo_t* cr, double cx, double cy, double r, bool lit) {
  cairo_new_path(cr);
  rounded_polygon(cr, star_points(cx, cy, r, r * 0.48, 5, -M_PI / 2), r * 0.12);
  if (lit)
    fill_vertical(cr, cy - r, cy + r, {1.0, 0.95, 0.5}, {1.0, 0.62, 0.08});
  else
    set_colour(cr, {0.35, 0.3, 0.45});
  // The unlit fill has to keep the path, because the outline below follows the same star.
  if (!lit) cairo_fill_preserve(cr);
  outline(cr, kInk, 2);
  cairo_new_path(cr);
}

// Paints back to front: the shadow gets its own copy of the rounded shape through the callback,
// then come the body and its ink edge, and the gloss lies on top about a quarter of the way down.
void plate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb colour) {
  shadow(
      cr, [&](cairo_t* c) { rounded_rect(c, x, y, w, h, radius); }, 0, 3, 0.35);
  cairo_new_path(cr);
  rounded_rect(cr, x, y, w, h, radius);
  fill_vertical(cr, y, y + h, lighten(colour, 0.35), darken(colour, 0.15));
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  gloss(cr, x + w * 0.45, y + h * 0.24, w * 0.38, h * 0.12, 0, 0.4);
}

}  // namespace

void draw_menu_background(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical(cr, 0, h, {0.42, 0.25, 0.62}, {0.16, 0.36, 0.42});
  cairo_new_path(cr);
  // Soft hills in rows, lighter towards the bottom.
  for (int row = 0; row < 9; ++row) {
    // Baselines run from 12% of the height in row 0 to 100% in row 8, so the last row shows only
    // its crests. Every hill is closed along the bottom edge, so the thin 0.12 tints pile up on
    // the way down.
    const double y = h * (0.12 + row * 0.11);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int k = 0; k <= 8; ++k) {
      const double x = w * k / 8.0;
      // Adding the row to the phase shifts each ridge against its neighbours. The swing is 26
      // units either way, whatever the height.
      cairo_line_to(cr, x, y + std::sin(k * 1.3 + row) * 26);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    // The weight steps through 0, 1/3 and 2/3 and then repeats, so the tint cycles every three
    // rows.
    set_colour(cr, mix({0.35, 0.6, 0.4}, {0.5, 0.3, 0.7}, (row % 3) / 3.0), 0.12);
    cairo_fill(cr);
  }
  for (int i = 0; i < 40; ++i) {
    // The remainders scatter the sparkles without a random source, so the picture comes out the
    // same on each run. With w = 700, i = 5 gives 865 and lands at x = 165.
    const double x = std::fmod(i * 173.0, w), y = std::fmod(i * 311.0, h);
    sparkle(cr, x, y, 5 + (i % 4) * 2, 0.35);
  }
}

// The corner radius is half the plate's height, which rounds the ends into a pill. The text size
// follows h alone, so w has to suit the length of the text.
void draw_menu_title(cairo_t* cr, double w, double h, const std::string& text) {
  plate(cr, 8, 10, w - 16, h - 20, (h - 20) / 2, kMenuPurple);
  text_with_edge(cr, text, w / 2, h / 2, h * 0.5, {1.0, 0.9, 0.4});
}

void draw_stage_node(cairo_t* cr, double w, double h, int progress) {
  // Wide enough for a four-digit number across the middle.
  const double cx = w / 2, cy = h * 0.43, r = std::min(w, h) * 0.46;
  // Only 4 and 5 have colours of their own; every other value gets the blue of a cleared stage.
  const Rgb colour = progress == 5 ? kMenuGrey : progress == 4 ? kMenuGold : Rgb{0.35, 0.72, 0.95};
  shadow(
      cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, 0, 4, 0.35);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fill_lit(cr, cx, cy, r, lighten(colour, 0.55), colour, darken(colour, 0.45));
  outline(cr, kInk, 3.5);
  cairo_new_path(cr);
  // The darker inner disc is a backing for the stage number, which is not drawn here.
  cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
  set_colour(cr, darken(colour, 0.35), 0.55);
  cairo_fill(cr);
  gloss(cr, cx - r * 0.2, cy - r * 0.55, r * 0.5, r * 0.18, -0.2, 0.5);
  if (progress == 4) {
    // The stage to play glows.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r + 4, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    set_colour(cr, {1.0, 1.0, 0.7}, 0.9);
    cairo_stroke(cr);
  }
  if (progress <= 3) {
    // All three stars are drawn and the first `progress` of them are lit: 2 lights the left and
    // middle ones, 0 leaves all three dull. The middle star sits 6 units higher.
    for (int s = 0; s < 3; ++s)
      star_shape(cr, w * (0.27 + 0.23 * s), h * 0.86 - (s == 1 ? 6 : 0), w * 0.12, s < progress);
  }
  if (progress == 5) {
    const double bw = w * 0.22, bh = h * 0.16, bx = cx - bw / 2, by = h * 0.72;
    cairo_new_path(cr);
    // With y pointing down, the angles from pi to 2 pi trace the upper half circle, here the
    // shackle of a padlock. Its ends stop at the top edge of the body, which is painted over them
    // next.
    cairo_arc(cr, cx, by, bw * 0.33, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    set_colour(cr, kInk);
    cairo_stroke(cr);
    cairo_new_path(cr);
    rounded_rect(cr, bx, by, bw, bh, 4);
    fill_vertical(cr, by, by + bh, lighten(kMenuGold, 0.3), darken(kMenuGold, 0.25));
    outline(cr, kInk, 2);
    cairo_new_path(cr);
  }
}

void draw_map_way(cairo_t* cr, double w, double h, bool open) {
  const Rgb colour = open ? Rgb{1.0, 0.88, 0.45} : Rgb{0.62, 0.6, 0.7};
  const int dots = 4;
  for (int k = 0; k < dots; ++k) {
    // Dots sit at 1/8, 3/8, 5/8 and 7/8 of the height. The half gap at either end keeps the
    // spacing even when copies are stacked end to end.
    const double cy = h * (k + 0.5) / dots;
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, cy, w * 0.3, 0, 2 * M_PI);
    fill_lit(cr, w / 2, cy, w * 0.3, lighten(colour, 0.5), colour, darken(colour, 0.4));
    outline(cr, kInk, 2);
  }
  cairo_new_path(cr);
}

void draw_treasure(cairo_t* cr, double w, double h) {
  const Rgb wood = {0.72, 0.42, 0.18};
  const double x = w * 0.1, bw = w * 0.8, lid_y = h * 0.18, body_y = h * 0.42, bottom = h * 0.8;
  // One shape from lid to foot casts the shadow, so the lid and body do not shade each other.
  shadow(
      cr, [&](cairo_t* c) { rounded_rect(c, x, lid_y, bw, bottom - lid_y, 12); }, 0, 4, 0.35);
  cairo_new_path(cr);
  rounded_rect(cr, x, body_y, bw, bottom - body_y, 8);
  fill_vertical(cr, body_y, bottom, lighten(wood, 0.25), darken(wood, 0.3));
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  // The lid reaches 4 units below the seam and is painted after the body, which leaves no gap
  // between them.
  rounded_rect(cr, x, lid_y, bw, body_y - lid_y + 4, 16);
  fill_vertical(cr, lid_y, body_y, lighten(wood, 0.4), wood);
  outline(cr, kInk, 3);
  for (double bx : {0.22, 0.7}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, w * bx, lid_y, w * 0.08, bottom - lid_y);
    fill_vertical(cr, lid_y, bottom, lighten(kMenuGold, 0.4), darken(kMenuGold, 0.2));
    outline(cr, kInk, 1.8);
  }
  cairo_new_path(cr);
  // The lock plate is centred on the seam and comes after the gold straps, so it lies across both
  // lid and body.
  rounded_rect(cr, w / 2 - w * 0.08, body_y - h * 0.08, w * 0.16, h * 0.16, 4);
  fill_vertical(cr, body_y - h * 0.08, body_y + h * 0.08, lighten(kMenuGold, 0.5), kMenuGold);
  outline(cr, kInk, 2);
  cairo_new_path(cr);
  // A dark band at the foot for the countdown.
  rounded_rect(cr, w * 0.04, h * 0.72, w * 0.92, h * 0.24, h * 0.1);
  set_colour(cr, kInk, 0.75);
  cairo_fill(cr);
  sparkle(cr, w * 0.84, h * 0.14, w * 0.08, 0.9);
}

void draw_top_frame(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  // The shape overshoots the picture at the top and sides, so only its bottom edge shows. Half of
  // each lower corner curve stays in view: at the picture's sides the edge has risen by about 5
  // units.
  rounded_rect(cr, -20, -40, w + 40, h + 40, 40);
  fill_vertical(cr, 0, h, {0.35, 0.2, 0.58}, {0.22, 0.12, 0.4}, 1.0);  // opaque: the map scrolls under it
  outline(cr, kInk, 3);
  cairo_new_path(cr);
}

void draw_bottom_frame(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  // Mirrors the top frame: the overshoot is now below and at the sides, leaving the top edge in
  // view. The 0.9 lets a little of the map show through.
  rounded_rect(cr, -20, 0, w + 40, h + 40, 40);
  fill_vertical(cr, 0, h, {0.35, 0.2, 0.58}, {0.2, 0.1, 0.36}, 0.9);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
}

void draw_icon_button(cairo_t* cr, double w, double h, const std::string& icon) {
  const double cx = w / 2, cy = h * 0.4, r = w * 0.45;
  // Any name other than these three, "option" included, gets purple here and the cog below.
  const Rgb colour = icon == "service" ? kMenuGreen
                     : icon == "share" ? kMenuBlue
                     : icon == "more"  ? kMenuGold
                                       : kMenuPurple;
  shadow(
      cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, 0, 3, 0.35);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fill_lit(cr, cx, cy, r, lighten(colour, 0.5), colour, darken(colour, 0.45));
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  set_colour(cr, kWhite);
  if (icon == "service") {
    // A game pad.
    rounded_rect(cr, cx - r * 0.6, cy - r * 0.3, r * 1.2, r * 0.6, r * 0.25);
    cairo_fill(cr);
    // Painting the controls in the button's own colour makes them look cut out of the white pad.
    set_colour(cr, colour);
    cairo_rectangle(cr, cx - r * 0.42, cy - r * 0.06, r * 0.3, r * 0.12);
    cairo_rectangle(cr, cx - r * 0.33, cy - r * 0.15, r * 0.12, r * 0.3);
    // Cairo joins this arc to the last rectangle with a line, but the circle ends where it began,
    // so the line encloses no area and the fill does not show it.
    cairo_arc(cr, cx + r * 0.3, cy, r * 0.09, 0, 2 * M_PI);
    cairo_fill(cr);
  } else if (icon == "share") {
    const Point a{cx - r * 0.35, cy}, b{cx + r * 0.3, cy - r * 0.35}, c{cx + r * 0.3, cy + r * 0.35};
    cairo_move_to(cr, b.x, b.y);
    cairo_line_to(cr, a.x, a.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    // Each dot is filled before the next arc starts. Gathered into one path, the arcs would be
    // joined by lines and the area between them filled too.
    for (Point p : {a, b, c}) cairo_arc(cr, p.x, p.y, r * 0.16, 0, 2 * M_PI), cairo_fill(cr);
  } else if (icon == "more") {
    for (int k = -1; k <= 1; ++k) {
      cairo_arc(cr, cx + k * r * 0.38, cy, r * 0.13, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  } else {
    // A cog.
    cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * M_PI);
    cairo_fill(cr);
    for (int k = 0; k < 8; ++k) {
      // Saving and restoring around each tooth keeps the turns from adding up; tooth k stands at
      // 45 k degrees.
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, k * M_PI / 4);
      // The tooth starts at 0.32 r, inside the disc of 0.42 r, so no gap opens at its root.
      cairo_rectangle(cr, -r * 0.1, -r * 0.62, r * 0.2, r * 0.3);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    set_colour(cr, colour);
    cairo_arc(cr, cx, cy, r * 0.18, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void draw_mode_button(cairo_t* cr, double w, double h, Rgb colour, bool cart) {
  plate(cr, 6, 6, w - 12, h - 14, 26, colour);
  const double cx = w / 2, cy = h * 0.4;
  if (cart) {
    draw_gold_pile(cr, cx, cy, h * 0.16, 3);
  } else {
    cairo_new_path(cr);
    rounded_polygon(cr, star_points(cx, cy, h * 0.22, h * 0.1, 5, -M_PI / 2), 2);
    fill_vertical(cr, cy - h * 0.22, cy + h * 0.22, {1.0, 0.6, 0.6}, kMenuRed);
    outline(cr, kInk, 2.2);
    cairo_new_path(cr);
  }
}

void draw_counter_plate(cairo_t* cr, double w, double h, bool star) {
  cairo_new_path(cr);
  // The plate starts at 0.35 h, leaving room for the icon to stick out at the left. Its radius is
  // half its height, which gives round ends.
  rounded_rect(cr, h * 0.35, h * 0.18, w - h * 0.4, h * 0.64, h * 0.32);
  fill_vertical(cr, h * 0.18, h * 0.82, {0.15, 0.08, 0.3}, {0.3, 0.18, 0.5});
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  // The icon is painted after the plate and overlaps its left end; the star spans 0.05 h to 0.85
  // h.
  const double cx = h * 0.45, cy = h / 2, r = h * 0.4;
  if (star) {
    star_shape(cr, cx, cy, r, true);
  } else {
    draw_gold_pile(cr, cx, cy, r * 0.8, 1);
  }
}

void draw_spin_button(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h * 0.42, r = w * 0.42;
  cairo_save(cr);
  // The wheel draws from its own top-left corner, so the origin moves to the corner of a 2r square
  // around the centre.
  cairo_translate(cr, cx - r, cy - r);
  draw_spin_wheel(cr, 2 * r, 2 * r);
  cairo_restore(cr);
  cairo_save(cr);
  // The needle's box starts 0.18 r above that square and is 0.46 r high, so its tip reaches over
  // the wheel's rim.
  cairo_translate(cr, cx - r * 0.16, cy - r - r * 0.18);
  draw_spin_needle(cr, r * 0.32, r * 0.46);
  cairo_restore(cr);
  cairo_new_path(cr);
  rounded_rect(cr, 3, h * 0.74, w - 6, h * 0.24, h * 0.1);
  fill_vertical(cr, h * 0.74, h * 0.98, {0.95, 0.35, 0.5}, {0.65, 0.12, 0.3});
  outline(cr, kInk, 2.5);
  cairo_new_path(cr);
}

void draw_map_check(cairo_t* cr, double w, double h) {
  plate(cr, 4, 4, w - 8, h - 10, 20, kMenuGreen);
  // A pin over a down arrow: back to the current stage.
  const double cx = w / 2;
  cairo_new_path(cr);
  // The arc runs over the top from left to right; the line to the tip and the closing line form
  // the pin's two sides.
  cairo_arc(cr, cx, h * 0.33, h * 0.16, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx, h * 0.7);
  cairo_close_path(cr);
  set_colour(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 2);
  cairo_new_path(cr);
  cairo_arc(cr, cx, h * 0.33, h * 0.06, 0, 2 * M_PI);
  set_colour(cr, kMenuRed);
  cairo_fill(cr);
}

void draw_slide(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  // The left end lies outside the picture, so the slide seems to come out of the screen's side;
  // the right edge stands at w - 4.
  rounded_rect(cr, -40, 4, w + 36, h - 8, 40);
  fill_vertical(cr, 0, h, {0.98, 0.94, 1.0}, {0.82, 0.74, 0.96});
  outline(cr, kInk, 4);
  cairo_new_path(cr);
  // This inner line keeps 12 units from the slide's top, right and bottom edges. Its radius is
  // smaller to suit.
  rounded_rect(cr, -40, 16, w + 24, h - 32, 32);
  outline(cr, kMenuPurple, 3);
  cairo_new_path(cr);
}

void draw_slide_item(cairo_t* cr, double w, double h, Rgb colour) { plate(cr, 5, 5, w - 10, h - 12, 28, colour); }

}  // namespace assetgen
