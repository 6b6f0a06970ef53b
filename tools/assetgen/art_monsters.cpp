// Six friendly monster characters, each with its own colour and feature so
// they stay apart at a glance: one eye, a bow, a pumpkin grin, a big brow,
// cat ears, little horns.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// Paints the large main shape of a monster from an outline callback: drop shadow, lit fill, then
// ink edge. The callback is handed to the shadow and also run here, so it must append the same
// shape each time and put back any transform it changes. The outline reuses the path left by the
// fill, and the last call empties it for the next feature. Each monster draws parts that belong
// behind the head before calling this and facial features after it, because later paint covers
// earlier paint.
void body(cairo_t* cr, const PathFn& path, double cx, double cy, double r, Rgb colour) {
  shadow(cr, path, 0, 2.5, 0.35);
  cairo_new_path(cr);
  path(cr);
  fill_lit(cr, cx, cy, r, lighten(colour, 0.45), colour, darken(colour, 0.45));
  outline(cr, kInk, 2.4);
  cairo_new_path(cr);
}

// Draws white, pupil and highlight as circles sized from r. look_x and look_y shift the pupil in
// fractions of r: with r = 10 and the defaults it sits 1.5 right and 1 down, with radius 5.5. The
// pupil stays inside the white as long as the length of that shift is at most 0.45 r.
void eye(cairo_t* cr, double cx, double cy, double r, double look_x = 0.15, double look_y = 0.1) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  set_colour(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.6);
  // An arc added to a path that has a current point is joined to it by a straight line, so the
  // pupil starts from an empty path.
  cairo_new_path(cr);
  cairo_arc(cr, cx + r * look_x, cy + r * look_y, r * 0.55, 0, 2 * M_PI);
  set_colour(cr, kInk);
  cairo_fill(cr);
  // The highlight is placed relative to the pupil, 0.18 r left and 0.2 r up from its centre, so it
  // follows the gaze. The fill above has already cleared the path.
  cairo_arc(cr, cx + r * (look_x - 0.18), cy + r * (look_y - 0.2), r * 0.2, 0, 2 * M_PI);
  set_colour(cr, kWhite);
  cairo_fill(cr);
}

// Strokes the path built by the caller and clears it, so several lines can be collected and inked
// in one call. Cap, join, width and colour stay set on the context afterwards.
void stroke_ink(cairo_t* cr, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  set_colour(cr, kInk);
  cairo_stroke(cr);
}

// Two mirrored blush spots, spread being the distance from cx to each centre. The paint is
// translucent, so the shading of the head shows through.
void cheeks(cairo_t* cr, double cx, double cy, double spread, double r) {
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + side * spread, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.45, 0.6, 0.55);
    cairo_fill(cr);
  }
}

// A smiling mouth: a dark half-moon with an optional tongue.
void smile(cairo_t* cr, double cx, double cy, double half_width, double depth, bool tongue) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - half_width, cy);
  // The control points lie 1.3 depths down, but the curve reaches only three quarters of that: for
  // depth 10 the lowest point is 9.75 below cy.
  cairo_curve_to(cr, cx - half_width * 0.6, cy + depth * 1.3, cx + half_width * 0.6, cy + depth * 1.3, cx + half_width,
                 cy);
  cairo_close_path(cr);
  set_colour(cr, {0.35, 0.08, 0.15});
  cairo_fill_preserve(cr);
  if (tongue) {
    cairo_save(cr);
    // Clipping keeps the tongue inside the mouth, so just the top of its circle shows. It also
    // consumes the mouth path, and the surrounding save and restore lift the clip again.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + depth * 1.1, half_width * 0.5, 0, 2 * M_PI);
    set_colour(cr, {1.0, 0.45, 0.5});
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The path is not part of the state cairo restores, so the mouth is built a second time for
    // the outline. These points must match the ones above, or edge and fill drift apart.
    cairo_move_to(cr, cx - half_width, cy);
    cairo_curve_to(cr, cx - half_width * 0.6, cy + depth * 1.3, cx + half_width * 0.6, cy + depth * 1.3,
                   cx + half_width, cy);
    cairo_close_path(cr);
  }
  outline(cr, kInk, 1.8);
  cairo_new_path(cr);
}

void zombill(cairo_t* cr, double w, double h) {
  const Rgb colour = {0.48, 0.80, 0.32};
  const double cx = w / 2;
  body(
      cr, [&](cairo_t* c) { rounded_rect(c, w * 0.1, h * 0.12, w * 0.8, h * 0.8, w * 0.24); }, cx, h * 0.5, w * 0.42,
      colour);
  // Stitched scar on the forehead.
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.2, h * 0.22);
  cairo_line_to(cr, w * 0.42, h * 0.18);
  stroke_ink(cr, 1.6);
  for (int i = 0; i < 3; ++i) {
    // The stitches follow the slope of the scar, which rises 0.04 h over 0.22 w, or about 0.013 h
    // for each 0.07 w step. They land at x = 0.24, 0.31 and 0.38 w. Moving the scar means changing
    // both formulas.
    const double x = w * (0.24 + i * 0.07);
    const double y = h * (0.215 - i * 0.013);
    cairo_move_to(cr, x, y - 3);
    cairo_line_to(cr, x + 0.5, y + 3);
  }
  // One stroke inks all three stitches, since each move_to began a separate segment.
  stroke_ink(cr, 1.4);
  eye(cr, cx, h * 0.43, w * 0.17, 0.1, 0.05);
  smile(cr, cx, h * 0.66, w * 0.2, h * 0.1, false);
  // Two square teeth.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // Each tooth is 0.06 w wide and centred 0.08 w from the middle, leaving a gap of 0.1 w. Its
    // top is 0.005 h above the mouth's upper edge, so it overlaps the lip line.
    cairo_rectangle(cr, cx + side * w * 0.08 - w * 0.03, h * 0.655, w * 0.06, h * 0.05);
    set_colour(cr, kWhite);
    cairo_fill_preserve(cr);
    outline(cr, kInk, 1.0);
  }
}

void zomgirl(cairo_t* cr, double w, double h) {
  const Rgb colour = {1.0, 0.56, 0.74};
  const double cx = w / 2;
  const double cy = h * 0.55;
  // The radius depends on the width alone, so the head stays a true circle when w and h differ.
  const double r = w * 0.38;
  body(
      cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, cx, cy, r, colour);
  // A bow on top.
  const double bx = cx + r * 0.45;
  // The knot is 0.45 r right of and 0.9 r above the head's centre, a distance of about 1.006 r,
  // which puts it right on the rim.
  const double by = cy - r * 0.9;
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx + side * w * 0.1, by - h * 0.14, bx + side * w * 0.2, by - h * 0.04, bx + side * w * 0.17,
                   by + h * 0.06);
    cairo_close_path(cr);
    fill_vertical(cr, by - h * 0.1, by + h * 0.06, {0.75, 0.45, 1.0}, {0.5, 0.2, 0.8});
    outline(cr, kInk, 1.8);
  }
  // The knot comes after both loops because it covers the point where they meet.
  cairo_new_path(cr);
  cairo_arc(cr, bx, by, w * 0.04, 0, 2 * M_PI);
  set_colour(cr, {0.85, 0.6, 1.0});
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.4);
  // Eyes with lashes.
  for (int side : {-1, 1}) {
    const double ex = cx + side * r * 0.38;
    const double ey = cy - r * 0.1;
    eye(cr, ex, ey, r * 0.24);
    for (int k = 0; k < 3; ++k) {
      // With y pointing down, -M_PI / 2 is straight up. The lashes lean outwards from there by
      // about 20, 40 and 60 degrees, and side mirrors the fan for the other eye.
      const double a = -M_PI / 2 + side * (0.35 + k * 0.35);
      cairo_new_path(cr);
      // A lash starts on the rim of the eye, so this 0.24 must change together with the radius
      // passed to eye().
      cairo_move_to(cr, ex + std::cos(a) * r * 0.24, ey + std::sin(a) * r * 0.24);
      cairo_line_to(cr, ex + std::cos(a) * r * 0.36, ey + std::sin(a) * r * 0.36);
      stroke_ink(cr, 1.4);
    }
  }
  cheeks(cr, cx, cy + r * 0.25, r * 0.62, r * 0.12);
  smile(cr, cx, cy + r * 0.32, r * 0.2, r * 0.18, true);
}

void zomjack(cairo_t* cr, double w, double h) {
  const Rgb colour = {1.0, 0.58, 0.15};
  const double cx = w / 2;
  const double cy = h * 0.56;
  // An ellipse made by scaling a unit circle. Path points are stored already transformed, so
  // restoring the scale keeps the shape while later strokes get an even width.
  auto pumpkin = [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_scale(c, w * 0.43, h * 0.36);
    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(c);
  };
  // Stem first so the head overlaps its foot.
  cairo_new_path(cr);
  // The foot is at cy - 0.3 h and the top of the head at cy - 0.36 h, so the body painted later
  // hides the lowest 0.06 h of the stem.
  cairo_move_to(cr, cx - w * 0.04, cy - h * 0.3);
  cairo_curve_to(cr, cx - w * 0.04, cy - h * 0.42, cx + w * 0.02, cy - h * 0.46, cx + w * 0.1, cy - h * 0.47);
  cairo_line_to(cr, cx + w * 0.1, cy - h * 0.4);
  cairo_curve_to(cr, cx + w * 0.06, cy - h * 0.4, cx + w * 0.04, cy - h * 0.36, cx + w * 0.04, cy - h * 0.3);
  cairo_close_path(cr);
  set_colour(cr, {0.3, 0.65, 0.25});
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.8);
  cairo_new_path(cr);
  body(cr, pumpkin, cx, cy, w * 0.43, colour);
  // Ribs.
  for (double k : {-0.55, 0.55}) {
    cairo_new_path(cr);
    // Each rib ends just inside the rim. It starts 0.11 w from the middle and bulges to about 0.23
    // w, well short of the head's half width of 0.43 w.
    cairo_move_to(cr, cx + k * w * 0.2, cy - h * 0.33);
    cairo_curve_to(cr, cx + k * w * 0.48, cy - h * 0.1, cx + k * w * 0.48, cy + h * 0.1, cx + k * w * 0.2,
                   cy + h * 0.34);
    cairo_set_line_width(cr, 1.6);
    set_colour(cr, darken(colour, 0.35), 0.8);
    cairo_stroke(cr);
  }
  // Triangle eyes with a warm glow.
  for (int side : {-1, 1}) {
    const double ex = cx + side * w * 0.15;
    const double ey = cy - h * 0.08;
    cairo_new_path(cr);
    // The upper corner is shifted outwards by side, which makes the two triangles mirror images
    // leaning away from each other.
    rounded_polygon(
        cr, {{ex - w * 0.08, ey + h * 0.06}, {ex + w * 0.08, ey + h * 0.06}, {ex + side * w * 0.02, ey - h * 0.09}},
        1.5);
    set_colour(cr, {0.35, 0.1, 0.05});
    cairo_fill_preserve(cr);
    outline(cr, kInk, 1.4);
    cairo_new_path(cr);
    cairo_arc(cr, ex, ey + h * 0.02, w * 0.025, 0, 2 * M_PI);
    set_colour(cr, {1.0, 0.95, 0.45});
    cairo_fill(cr);
  }
  // Jagged grin.
  cairo_new_path(cr);
  const double my = cy + h * 0.12;
  cairo_move_to(cr, cx - w * 0.24, my - h * 0.02);
  for (int i = 0; i < 6; ++i) {
    // Six points spaced 0.08 w apart fill the 0.48 w mouth, at offsets from -0.2 w to 0.2 w. Even
    // ones dip to 0.05 h and odd ones return to 0.01 h, giving the zigzag. Count, step and mouth
    // width depend on one another.
    const double x = cx - w * 0.24 + (i + 0.5) * w * 0.08;
    cairo_line_to(cr, x, my + ((i % 2 == 0) ? h * 0.05 : h * 0.01));
  }
  cairo_line_to(cr, cx + w * 0.24, my - h * 0.02);
  cairo_curve_to(cr, cx + w * 0.15, my + h * 0.16, cx - w * 0.15, my + h * 0.16, cx - w * 0.24, my - h * 0.02);
  cairo_close_path(cr);
  set_colour(cr, {0.35, 0.1, 0.05});
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.6);
}

void zomkong(cairo_t* cr, double w, double h) {
  const Rgb colour = {0.55, 0.36, 0.24};
  const Rgb face = {0.94, 0.78, 0.62};
  const double cx = w / 2;
  const double cy = h * 0.54;
  const double r = w * 0.37;
  // Ears behind the head.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // The ear centres lie almost on the rim of the head, so the body drawn later covers roughly
    // the inner half of each.
    cairo_arc(cr, cx + side * r * 0.98, cy - r * 0.02, r * 0.26, 0, 2 * M_PI);
    set_colour(cr, colour);
    cairo_fill_preserve(cr);
    outline(cr, kInk, 2);
    cairo_new_path(cr);
    cairo_arc(cr, cx + side * r * 0.98, cy - r * 0.02, r * 0.13, 0, 2 * M_PI);
    set_colour(cr, face);
    cairo_fill(cr);
  }
  // A tuft of hair on top.
  cairo_new_path(cr);
  // Both ends of the tuft are about 0.97 r from the centre of the head, just inside its circle, so
  // the body hides the base line.
  cairo_move_to(cr, cx - r * 0.35, cy - r * 0.9);
  cairo_line_to(cr, cx - r * 0.15, cy - r * 1.22);
  cairo_line_to(cr, cx, cy - r * 0.95);
  cairo_line_to(cr, cx + r * 0.2, cy - r * 1.25);
  cairo_line_to(cr, cx + r * 0.35, cy - r * 0.9);
  cairo_close_path(cr);
  set_colour(cr, darken(colour, 0.2));
  cairo_fill_preserve(cr);
  outline(cr, kInk, 2);
  body(
      cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, cx, cy, r, colour);
  // The pale face: two eye patches over a wide muzzle, in one shape.
  auto face_path = [&](cairo_t* c) {
    for (int side : {-1, 1}) {
      // Without a new sub-path, cairo would draw a connecting line from the end of one circle to
      // the start of the next.
      cairo_new_sub_path(c);
      cairo_arc(c, cx + side * r * 0.33, cy - r * 0.12, r * 0.34, 0, 2 * M_PI);
    }
    cairo_new_sub_path(c);
    cairo_save(c);
    cairo_translate(c, cx, cy + r * 0.38);
    cairo_scale(c, r * 0.68, r * 0.45);
    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(c);
  };
  cairo_new_path(cr);
  face_path(cr);
  set_colour(cr, face);
  // The patches and the muzzle overlap and all run in the same direction, so the winding rule
  // fills their union. The even-odd rule would leave holes in the overlaps. The setting lasts
  // until draw_monster restores the context.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  for (int side : {-1, 1}) eye(cr, cx + side * r * 0.33, cy - r * 0.1, r * 0.19, 0, 0.15);
  // Heavy brows, slanting in: a big gentle ape.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // The outer end is at 0.42 r above the centre and the inner end at 0.34 r, so the brows drop
    // towards the nose.
    cairo_move_to(cr, cx + side * r * 0.62, cy - r * 0.42);
    cairo_curve_to(cr, cx + side * r * 0.45, cy - r * 0.52, cx + side * r * 0.2, cy - r * 0.45, cx + side * r * 0.08,
                   cy - r * 0.34);
    stroke_ink(cr, 3.2);
  }
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_save(cr);
    // Nostrils: a unit circle squashed into a small ellipse, with the scale undone before the
    // fill.
    cairo_translate(cr, cx + side * r * 0.14, cy + r * 0.26);
    cairo_scale(cr, r * 0.08, r * 0.055);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_colour(cr, kInk);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  // With y pointing down, angles from 0.2 to 0.8 of M_PI run through the bottom of the circle, so
  // this open arc reads as a smile.
  cairo_arc(cr, cx, cy + r * 0.36, r * 0.32, 0.2 * M_PI, 0.8 * M_PI);
  stroke_ink(cr, 2);
}

void zompet(cairo_t* cr, double w, double h) {
  const Rgb colour = {0.66, 0.48, 0.92};
  const double cx = w / 2;
  const double cy = h * 0.57;
  const double r = w * 0.36;
  cairo_new_path(cr);
  body(
      cr,
      [&](cairo_t* c) {
        // Round head with two pointed cat ears in one outline.
        cairo_new_sub_path(c);
        // The arc runs from the upper right through the chin to the upper left, about 281 degrees.
        // The gap of about 79 degrees at the top is where the lines below add the ears, and
        // closing the path completes the right one.
        cairo_arc(c, cx, cy, r, -M_PI * 0.28, -M_PI * 0.72 + 2 * M_PI);
        cairo_line_to(c, cx - r * 0.85, cy - r * 1.3);
        cairo_line_to(c, cx - r * 0.3, cy - r * 0.95);
        cairo_line_to(c, cx + r * 0.3, cy - r * 0.95);
        cairo_line_to(c, cx + r * 0.85, cy - r * 1.3);
        cairo_close_path(c);
      },
      cx, cy, r, colour);
  // Pink inner ears.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * r * 0.72, cy - r * 1.08);
    cairo_line_to(cr, cx + side * r * 0.45, cy - r * 0.88);
    cairo_line_to(cr, cx + side * r * 0.72, cy - r * 0.75);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.6, 0.75, 0.9);
    cairo_fill(cr);
  }
  for (int side : {-1, 1}) {
    const double ex = cx + side * r * 0.4;
    const double ey = cy - r * 0.12;
    cairo_new_path(cr);
    // These eyes are drawn by hand because eye() makes only a white ball with a round pupil. Here
    // the pupil is an upright slit, 0.08 r by 0.2 r in half axes, inside a ball of 0.25 r.
    cairo_arc(cr, ex, ey, r * 0.25, 0, 2 * M_PI);
    set_colour(cr, {0.75, 1.0, 0.45});
    cairo_fill_preserve(cr);
    outline(cr, kInk, 1.6);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, r * 0.08, r * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_colour(cr, kInk);
    cairo_fill(cr);
    // The offset is not multiplied by side, so both highlights sit at the upper left as if lit
    // from the same direction.
    cairo_arc(cr, ex - r * 0.08, ey - r * 0.1, r * 0.06, 0, 2 * M_PI);
    set_colour(cr, kWhite);
    cairo_fill(cr);
  }
  // Nose, "w" mouth and whiskers.
  cairo_new_path(cr);
  rounded_polygon(cr, {{cx - r * 0.1, cy + r * 0.2}, {cx + r * 0.1, cy + r * 0.2}, {cx, cy + r * 0.32}}, 1);
  set_colour(cr, {1.0, 0.5, 0.65});
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.28, cy + r * 0.38);
  // Both halves meet at 0.34 r below the centre, just under the tip of the nose at 0.32 r, and
  // form one continuous line.
  cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.55, cx - r * 0.02, cy + r * 0.5, cx, cy + r * 0.34);
  cairo_curve_to(cr, cx + r * 0.02, cy + r * 0.5, cx + r * 0.2, cy + r * 0.55, cx + r * 0.28, cy + r * 0.38);
  stroke_ink(cr, 1.8);
  for (int side : {-1, 1}) {
    // k takes the values -1 and 1, for an upper and a lower whisker. They start 0.1 r apart and
    // end 0.32 r apart, beyond the side of the head, so they fan out.
    for (int k = -1; k <= 1; k += 2) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx + side * r * 0.5, cy + r * 0.3 + k * r * 0.05);
      cairo_line_to(cr, cx + side * r * 1.05, cy + r * 0.25 + k * r * 0.16);
      stroke_ink(cr, 1.2);
    }
  }
}

void zomson(cairo_t* cr, double w, double h) {
  const Rgb colour = {0.35, 0.75, 0.95};
  const double cx = w / 2;
  const double cy = h * 0.56;
  // Little horns behind the head.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // The horn's inner foot is at cy - 0.28 h, below the head's top edge at cy - 0.34 h, so the
    // body painted next covers it.
    cairo_move_to(cr, cx + side * w * 0.16, cy - h * 0.28);
    cairo_curve_to(cr, cx + side * w * 0.2, cy - h * 0.4, cx + side * w * 0.3, cy - h * 0.46, cx + side * w * 0.34,
                   cy - h * 0.47);
    cairo_curve_to(cr, cx + side * w * 0.32, cy - h * 0.38, cx + side * w * 0.32, cy - h * 0.3, cx + side * w * 0.3,
                   cy - h * 0.22);
    cairo_close_path(cr);
    fill_vertical(cr, cy - h * 0.47, cy - h * 0.22, {1.0, 0.97, 0.85}, {0.85, 0.78, 0.6});
    outline(cr, kInk, 1.8);
  }
  body(
      cr, [&](cairo_t* c) { rounded_rect(c, w * 0.13, h * 0.22, w * 0.74, h * 0.7, w * 0.3); }, cx, cy, w * 0.4,
      colour);
  // One eyebrow raised: a cheeky look.
  eye(cr, cx - w * 0.15, cy - h * 0.08, w * 0.11);
  // This eye is larger and 0.02 h higher than the other, leaving it wide open beneath the single
  // brow.
  eye(cr, cx + w * 0.15, cy - h * 0.1, w * 0.13);
  cairo_new_path(cr);
  cairo_move_to(cr, cx + w * 0.06, cy - h * 0.28);
  cairo_line_to(cr, cx + w * 0.25, cy - h * 0.31);
  stroke_ink(cr, 2.2);
  smile(cr, cx, cy + h * 0.12, w * 0.22, h * 0.11, false);
  cairo_new_path(cr);
  // A single tooth, left of the middle, from 0.1 w to 0.03 w off centre.
  cairo_rectangle(cr, cx - w * 0.1, cy + h * 0.115, w * 0.07, h * 0.06);
  set_colour(cr, kWhite);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.0);
  // A plaster on the cheek.
  cairo_save(cr);
  cairo_translate(cr, cx + w * 0.25, cy + h * 0.1);
  // The tilt, about 29 degrees anticlockwise on screen, applies to the whole plaster. The loop
  // then adds a quarter turn for the second strip, so the two always cross at right angles.
  cairo_rotate(cr, -0.5);
  for (double a : {0.0, M_PI / 2}) {
    cairo_save(cr);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    // The strip is centred on the origin so that it turns about its own middle. Both sides are
    // measured in w, which keeps its proportions whatever h is.
    rounded_rect(cr, -w * 0.09, -w * 0.03, w * 0.18, w * 0.06, 2);
    set_colour(cr, {1.0, 0.9, 0.75});
    cairo_fill_preserve(cr);
    outline(cr, kInk, 1.0);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace

// Draws one monster into a box of w by h with its corner at the current origin. Positions scale
// with the box, but line widths are fixed numbers, so ink looks relatively heavier in a small
// picture. The save and restore keep colours, line styles and the fill rule from reaching the
// caller. A value outside the listed cases draws nothing.
void draw_monster(cairo_t* cr, double w, double h, Monster monster) {
  cairo_save(cr);
  switch (monster) {
    case Monster::zombill:
      zombill(cr, w, h);
      break;
    case Monster::zomgirl:
      zomgirl(cr, w, h);
      break;
    case Monster::zomjack:
      zomjack(cr, w, h);
      break;
    case Monster::zomkong:
      zomkong(cr, w, h);
      break;
    case Monster::zompet:
      zompet(cr, w, h);
      break;
    case Monster::zomson:
      zomson(cr, w, h);
      break;
  }
  cairo_restore(cr);
}

}  // namespace assetgen
