// The HUD's buttons and the pictures of the five boosters.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// Paints the pause and auto buttons, the item zone with its lock shade, and the booster pictures,
// using cairo calls and the helpers of paint.h. Outline widths are plain pixel numbers, so a
// bigger picture does not get heavier lines. Shapes go down back to front, and later ones hide the
// joints of earlier ones. A path is filled first and outlined second, and cairo_new_path comes
// before the next shape, since a leftover path would be painted along with it. The tilted boosters
// are drawn around the origin in turned axes between cairo_save and cairo_restore.
const Rgb kButtonPurple = {0.55, 0.32, 0.85};
const Rgb kGold = {1.0, 0.78, 0.2};
const Rgb kWood = {0.72, 0.45, 0.22};
const Rgb kSteel = {0.72, 0.76, 0.84};

// A round glossy button face.
void round_face(cairo_t* cr, double w, double h, Rgb colour) {
  // The 3 px taken off the radius leave room for the outline and the shadow: a 90 x 100 area gives
  // r = 42 around (45, 50).
  const double r = std::min(w, h) / 2 - 3;
  shadow(
      cr, [&](cairo_t* c) { cairo_arc(c, w / 2, h / 2, r, 0, 2 * M_PI); }, 0, 3, 0.35);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  fill_lit(cr, w / 2, h / 2, r, lighten(colour, 0.5), colour, darken(colour, 0.45));
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  gloss(cr, w / 2 - r * 0.2, h / 2 - r * 0.5, r * 0.55, r * 0.25, -0.2, 0.55);
}

// The nose is at +L and the body's tail at -0.75 L, but the flame's tip reaches -1.1 L, so the
// picture is 1.05 times `length` long. The fins reach 1.9 R to each side of the axis. A caller has
// to leave room for both.
void rocket(cairo_t* cr, double length, double radius, Rgb colour) {
  // Drawn pointing right around the origin.
  const double L = length / 2, R = radius;
  // The fins come before the body because their roots, at 0.7 R, lie inside it and are hidden when
  // it is painted over them. `side` mirrors one outline across the axis.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, -L * 0.55, side * R * 0.7);
    cairo_line_to(cr, -L * 0.95, side * R * 1.9);
    cairo_line_to(cr, -L * 0.6, side * R * 1.9);
    cairo_line_to(cr, -L * 0.15, side * R * 0.7);
    cairo_close_path(cr);
    fill_vertical(cr, -R * 2, R * 2, lighten(colour, 0.3), darken(colour, 0.2));
    outline(cr, kInk, 2);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, L, 0);
  cairo_curve_to(cr, L * 0.7, -R * 1.05, L * 0.35, -R, L * 0.1, -R);
  cairo_line_to(cr, -L * 0.75, -R);
  cairo_line_to(cr, -L * 0.75, R);
  cairo_line_to(cr, L * 0.1, R);
  cairo_curve_to(cr, L * 0.35, R, L * 0.7, R * 1.05, L, 0);
  cairo_close_path(cr);
  fill_vertical(cr, -R, R, kWhite, {0.8, 0.82, 0.9});
  outline(cr, kInk, 2.2);
  // Coloured nose and band, a window, the flame.
  cairo_new_path(cr);
  // The nose retraces the body's tip but ends at 0.98 R, just inside the body's edge, so the
  // colour does not spill over the sides.
  cairo_move_to(cr, L, 0);
  cairo_curve_to(cr, L * 0.8, -R * 0.9, L * 0.6, -R, L * 0.45, -R * 0.98);
  cairo_line_to(cr, L * 0.45, R * 0.98);
  cairo_curve_to(cr, L * 0.6, R, L * 0.8, R * 0.9, L, 0);
  cairo_close_path(cr);
  fill_vertical(cr, -R, R, lighten(colour, 0.35), colour);
  outline(cr, kInk, 2);
  cairo_new_path(cr);
  cairo_rectangle(cr, -L * 0.55, -R, L * 0.18, 2 * R);
  set_colour(cr, colour);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.6);
  cairo_new_path(cr);
  cairo_arc(cr, L * 0.05, 0, R * 0.42, 0, 2 * M_PI);
  fill_lit(cr, L * 0.05, 0, R * 0.42, {0.8, 0.95, 1.0}, {0.3, 0.6, 0.95}, {0.1, 0.25, 0.55});
  outline(cr, kInk, 1.6);
  cairo_new_path(cr);
  // The flame starts on the tail line at -0.75 L and is only 0.6 R high there, so the body's
  // corners stay visible around it.
  cairo_move_to(cr, -L * 0.75, -R * 0.6);
  cairo_curve_to(cr, -L * 0.95, -R * 0.5, -L * 1.05, -R * 0.2, -L * 1.1, 0);
  cairo_curve_to(cr, -L * 1.05, R * 0.2, -L * 0.95, R * 0.5, -L * 0.75, R * 0.6);
  cairo_close_path(cr);
  fill_vertical(cr, -R, R, {1.0, 0.95, 0.4}, {1.0, 0.45, 0.1});
  outline(cr, kInk, 1.6);
  cairo_new_path(cr);
}

}  // namespace

void draw_pause_button(cairo_t* cr, double w, double h) {
  round_face(cr, w, h, kButtonPurple);
  const double bar_w = w * 0.12, bar_h = h * 0.36;
  // The offsets are the bars' centres from the middle. With w = 100 the bars are 12 wide and cover
  // 33 to 45 and 55 to 67, which leaves a gap of 10.
  for (double dx : {-0.11, 0.11}) {
    cairo_new_path(cr);
    rounded_rect(cr, w * (0.5 + dx) - bar_w / 2, h / 2 - bar_h / 2, bar_w, bar_h, bar_w * 0.35);
    set_colour(cr, kWhite);
    cairo_fill_preserve(cr);
    outline(cr, darken(kButtonPurple, 0.6), 1.5);
  }
  cairo_new_path(cr);
}

void draw_item_zone(cairo_t* cr, double w, double h) {
  shadow(
      cr, [&](cairo_t* c) { rounded_rect(c, 5, 5, w - 10, h - 10, 24); }, 0, 3, 0.35);
  cairo_new_path(cr);
  rounded_rect(cr, 5, 5, w - 10, h - 10, 24);
  fill_vertical(cr, 5, h - 5, {0.98, 0.92, 1.0}, {0.78, 0.66, 0.95});
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  // The inner field lies 7 px inside the pale one, which stays visible as a rim. Its corner radius
  // drops from 24 to 18 with it, so the rim keeps nearly the same width around the corners.
  rounded_rect(cr, 12, 12, w - 24, h - 24, 18);
  fill_vertical(cr, 12, h - 12, {0.55, 0.38, 0.85}, {0.36, 0.2, 0.62});
  outline(cr, darken(kButtonPurple, 0.4), 1.5);
  cairo_new_path(cr);
  gloss(cr, w * 0.4, h * 0.25, w * 0.3, h * 0.08, -0.1, 0.35);
}

void draw_item_lock(cairo_t* cr, double w, double h) {
  // The shade covers the whole button, the stock's corner included: a locked booster shows no count.
  cairo_new_path(cr);
  rounded_rect(cr, 2, 2, w - 4, h - 4, 22);
  cairo_set_source_rgba(cr, 0.05, 0.03, 0.12, 0.86);
  cairo_fill(cr);
  // The padlock: a shackle over a golden body with a key hole.
  const double bw = w * 0.42, bh = h * 0.32, bx = (w - bw) / 2, by = h * 0.48;
  cairo_new_path(cr);
  // With y pointing down, the angles from pi to 2 pi give the upper half of the circle. Its ends
  // stop at the body's top edge, so the body has to be painted after it to cover them.
  cairo_arc(cr, w / 2, by, bw * 0.32, M_PI, 2 * M_PI);
  cairo_set_line_width(cr, bw * 0.22);
  set_colour(cr, kInk);
  // One arc is stroked twice, wide in ink and then narrower in steel. With w = 100, bw is 42 and
  // the strokes are about 9.2 and 5.0 wide, so some 2.1 px of ink show on each side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, bw * 0.12);
  set_colour(cr, kSteel);
  cairo_stroke(cr);
  cairo_new_path(cr);
  rounded_rect(cr, bx, by, bw, bh, 6);
  fill_vertical(cr, by, by + bh, lighten(kGold, 0.4), darken(kGold, 0.2));
  outline(cr, kInk, 2.5);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, by + bh * 0.42, bh * 0.14, 0, 2 * M_PI);
  // The slot starts at the circle's centre and shares its path. Both run the same way round, so
  // under cairo's default winding rule their overlap stays filled; an even-odd fill would leave a
  // hole there.
  cairo_rectangle(cr, w / 2 - bh * 0.06, by + bh * 0.42, bh * 0.12, bh * 0.32);
  set_colour(cr, kInk);
  cairo_fill(cr);
}

void draw_auto_button(cairo_t* cr, double w, double h, bool on) {
  // The type is spelled out because a bare braced list cannot be an operand of the conditional
  // operator.
  round_face(cr, w, h, on ? Rgb{0.25, 0.78, 0.3} : Rgb{0.5, 0.5, 0.62});
  // A play mark over the word the game writes.
  cairo_new_path(cr);
  const double s = w * 0.14;
  // The triangle is sized from w alone and placed around 0.3 h. In a 100 x 100 button it spans y
  // from 16 to 44, so the lower half stays free for the word.
  rounded_polygon(cr, {{w / 2 - s * 0.8, h * 0.3 - s}, {w / 2 + s, h * 0.3}, {w / 2 - s * 0.8, h * 0.3 + s}}, 2);
  set_colour(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.4);
  cairo_new_path(cr);
}

void draw_booster_hammer(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // A quarter-pi turn to the left brings the head, drawn above the origin, to the upper left and
  // the handle's end to the lower right.
  cairo_rotate(cr, -M_PI / 4);
  const double s = std::min(w, h);
  cairo_new_path(cr);
  rounded_rect(cr, -s * 0.06, -s * 0.12, s * 0.12, s * 0.5, s * 0.04);
  fill_vertical(cr, -s * 0.12, s * 0.38, lighten(kWood, 0.3), darken(kWood, 0.2));
  outline(cr, kInk, 2.2);
  cairo_new_path(cr);
  // The head's lower edge and the handle's upper end are both at -0.12 s. Move them together, or a
  // gap opens between the parts; the head is painted second and covers the joint.
  rounded_rect(cr, -s * 0.3, -s * 0.38, s * 0.6, s * 0.26, s * 0.06);
  fill_vertical(cr, -s * 0.38, -s * 0.12, lighten(kSteel, 0.5), darken(kSteel, 0.3));
  outline(cr, kInk, 2.5);
  cairo_new_path(cr);
  rounded_rect(cr, -s * 0.26, -s * 0.35, s * 0.52, s * 0.06, s * 0.03);
  set_colour(cr, kWhite, 0.6);
  cairo_fill(cr);
  cairo_restore(cr);
  sparkle(cr, w * 0.78, h * 0.22, w * 0.1, 0.9);
}

void draw_booster_missile(cairo_t* cr, double w, double h, Rgb colour, bool vertical) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // This turn points the nose up. The gradients turn with the axes, so the light upper side of the
  // lying rocket becomes the left side of the standing one.
  if (vertical) cairo_rotate(cr, -M_PI / 2);
  // For a 100 px square, L is 41 and R is 13: the flame's tip lies 45.1 from the centre and the
  // fins 24.7 from the axis, so both fit within the 50 available.
  rocket(cr, std::min(w, h) * 0.82, std::min(w, h) * 0.13, colour);
  cairo_restore(cr);
}

void draw_booster_syringe(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // The turn sends the needle to the upper right and the plunger to the lower left. Below, the
  // parts follow the axis from -0.47 s to 0.43 s, and most neighbours overlap by 0.01 s so that no
  // gap shows.
  cairo_rotate(cr, M_PI / 4);
  // Needle, barrel with rainbow liquid, plunger.
  cairo_new_path(cr);
  cairo_rectangle(cr, -s * 0.015, -s * 0.47, s * 0.03, s * 0.16);
  set_colour(cr, kSteel);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.2);
  cairo_new_path(cr);
  rounded_rect(cr, -s * 0.11, -s * 0.32, s * 0.22, s * 0.5, s * 0.04);
  set_colour(cr, {0.92, 0.96, 1.0}, 0.95);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 2.2);
  const Gem order[4] = {Gem::red, Gem::yellow, Gem::green, Gem::blue};
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    // Four bands of 0.1 s run from -0.28 s to 0.12 s, inside the barrel's -0.32 s to 0.18 s.
    // Another band would end at 0.22 s, beyond the barrel.
    cairo_rectangle(cr, -s * 0.08, -s * 0.28 + i * s * 0.1, s * 0.16, s * 0.1);
    set_colour(cr, gem_style(order[i]).base, 0.9);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  // The barrel is traced again for its outline alone, which puts the rim on top of the liquid.
  rounded_rect(cr, -s * 0.11, -s * 0.32, s * 0.22, s * 0.5, s * 0.04);
  outline(cr, kInk, 2.2);
  cairo_new_path(cr);
  rounded_rect(cr, -s * 0.2, s * 0.17, s * 0.4, s * 0.06, s * 0.03);
  set_colour(cr, kButtonPurple);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.8);
  cairo_new_path(cr);
  cairo_rectangle(cr, -s * 0.03, s * 0.23, s * 0.06, s * 0.14);
  set_colour(cr, kSteel);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.5);
  cairo_new_path(cr);
  rounded_rect(cr, -s * 0.13, s * 0.36, s * 0.26, s * 0.07, s * 0.03);
  set_colour(cr, kButtonPurple);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.8);
  cairo_restore(cr);
  // This is drawn in the picture's own axes, so it needs the barrel's angle itself. In a square
  // picture its centre lies about 0.085 s to the upper left of the barrel's axis, within the half
  // width of 0.11 s.
  gloss(cr, w * 0.44, h * 0.44, s * 0.05, s * 0.14, M_PI / 4, 0.6);
}

void draw_booster_wand(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, M_PI / 4);
  cairo_new_path(cr);
  rounded_rect(cr, -s * 0.045, -s * 0.15, s * 0.09, s * 0.58, s * 0.04);
  fill_vertical(cr, -s * 0.15, s * 0.43, {0.35, 0.3, 0.45}, {0.12, 0.1, 0.2});
  outline(cr, kInk, 2);
  cairo_new_path(cr);
  // The white piece has exactly the stick's width, and it stops 0.03 s short of the end so that a
  // strip of dark wood stays visible behind it.
  cairo_rectangle(cr, -s * 0.045, s * 0.3, s * 0.09, s * 0.1);
  set_colour(cr, kWhite);
  cairo_fill(cr);
  cairo_restore(cr);
  // The star at the tip, upper left.
  const double sx = w * 0.34, sy = h * 0.34;
  // The points are computed in the picture's own axes, after the restore, so the stick's tilt does
  // not turn the star.
  const auto star = star_points(sx, sy, s * 0.26, s * 0.12, 5, -M_PI / 2);
  cairo_new_path(cr);
  rounded_polygon(cr, star, 2);
  fill_lit(cr, sx, sy, s * 0.26, {1.0, 0.98, 0.7}, kGold, darken(kGold, 0.35));
  outline(cr, kInk, 2.2);
  cairo_new_path(cr);
  sparkle(cr, w * 0.72, h * 0.2, s * 0.09, 0.95);
  sparkle(cr, w * 0.18, h * 0.7, s * 0.07, 0.9);
}

}  // namespace assetgen
