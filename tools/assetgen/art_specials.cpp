// The special pieces: double-ended missiles, the bomb and the marbles.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

constexpr Rgb kRocketRed = {0.93, 0.22, 0.22};
constexpr Rgb kRocketBlue = {0.20, 0.45, 0.92};
constexpr Rgb kRocketBody = {0.97, 0.97, 1.00};
constexpr Rgb kBombBody = {0.20, 0.21, 0.32};

// Adds a closed outline centred on the origin, with tips at x = -L and L and sides at y = -R and
// R. Each nose takes 0.42 L, so the straight sides run from -0.58 L to 0.58 L. It only builds the
// path; draw_missile fills, clips or strokes it.
void missile_body_path(cairo_t* cr, double L, double R) {
  const double nose = L * 0.42;
  cairo_new_sub_path(cr);
  // Ogive noses: pointed tips that swell into the body.
  cairo_move_to(cr, -L, 0);
  // The second control point lies at the same height as the curve's end, so the nose meets the
  // straight side without a kink.
  cairo_curve_to(cr, -L + nose * 0.25, -R * 0.55, -L + nose * 0.55, -R, -L + nose, -R);
  cairo_line_to(cr, L - nose, -R);
  cairo_curve_to(cr, L - nose * 0.55, -R, L - nose * 0.25, -R * 0.55, L, 0);
  cairo_curve_to(cr, L - nose * 0.25, R * 0.55, L - nose * 0.55, R, L - nose, R);
  cairo_line_to(cr, -L + nose, R);
  cairo_curve_to(cr, -L + nose * 0.55, R, -L + nose * 0.25, R * 0.55, -L, 0);
  cairo_close_path(cr);
}

// Side is -1 or 1 and mirrors the fin across the long axis. The inner edge sits at 0.6 R, inside
// the body, so the body drawn afterwards hides the joint; the outer edge reaches 1.75 R.
void fin_path(cairo_t* cr, double L, double R, double side) {
  const double root = L * 0.36;
  const double tip = L * 0.22;
  const double out = R * 1.75;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -root, side * R * 0.6);
  cairo_line_to(cr, -tip, side * out);
  cairo_line_to(cr, tip, side * out);
  cairo_line_to(cr, root, side * R * 0.6);
  cairo_close_path(cr);
}

// Goes over a ball that is already painted: the layers are translucent or small, so the picture
// beneath shows through.
void marble_glass(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
  // Rim darkening and a bright crescent sell the glass.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // Up to 0.55 r the gradient is fully clear; from there it darkens to an alpha of 0.55 at the
  // rim.
  cairo_pattern_t* rim = cairo_pattern_create_radial(cx, cy, r * 0.55, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(rim, 1, tint.r * 0.4, tint.g * 0.4, tint.b * 0.5, 0.55);
  cairo_set_source(cr, rim);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(rim);
  outline(cr, mix(tint, kInk, 0.7), std::max(1.6, r * 0.07));
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
  // The smaller circle is shifted down and to the right, so the area inside just one of the two
  // circles is widest at the upper left, about 0.24 r, with a thinner sliver at the lower right.
  cairo_arc_negative(cr, cx + r * 0.12, cy + r * 0.14, r * 0.8, 2 * M_PI, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_restore(cr);
  gloss(cr, cx - r * 0.38, cy - r * 0.45, r * 0.26, r * 0.15, -0.7, 0.95);
  sparkle(cr, cx + r * 0.45, cy + r * 0.42, r * 0.12, 0.7);
}

}  // namespace

// Works in local coordinates with the missile lying along the x axis; positive angles turn it
// clockwise on screen. Layers go from back to front: shadow, fins, body, coloured bands, outline,
// gloss.
void draw_missile(cairo_t* cr, double cx, double cy, double half_length, double angle) {
  const double L = half_length;
  const double R = L * 0.33;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  shadow(
      cr, [&](cairo_t* c) { missile_body_path(c, L, R); }, 0, 2.5, 0.35);
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    fin_path(cr, L, R, side);
    fill_vertical(cr, -R * 2, R * 2, lighten(kRocketBlue, 0.35), kRocketBlue);
    outline(cr, kInk, 2.0);
  }
  cairo_new_path(cr);
  missile_body_path(cr, L, R);
  fill_vertical(cr, -R, R, kRocketBody, {0.72, 0.75, 0.84});
  // Red noses at both ends: it flies both ways.
  cairo_save(cr);
  // Relies on the body path still being current after the fill. The clip lets plain rectangles
  // colour the curved noses.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  // The extra pixel carries the bands past the body's edge. With L = 50 the red covers -51 to -25
  // and 25 to 51, the same at both ends.
  cairo_rectangle(cr, -L - 1, -R - 1, L * 0.52, 2 * R + 2);
  cairo_rectangle(cr, L * 0.48 + 1, -R - 1, L * 0.52, 2 * R + 2);
  fill_vertical(cr, -R, R, lighten(kRocketRed, 0.3), darken(kRocketRed, 0.2));
  cairo_new_path(cr);
  cairo_rectangle(cr, -L * 0.1, -R - 1, L * 0.2, 2 * R + 2);
  fill_vertical(cr, -R, R, {1.0, 0.9, 0.4}, {0.95, 0.65, 0.1});
  // The clip must go before the outline, or the outer half of the stroke would be cut away.
  cairo_restore(cr);
  cairo_new_path(cr);
  // Saving and restoring does not bring a path back, and the rectangles replaced it, so the body
  // is traced again.
  missile_body_path(cr, L, R);
  outline(cr, kInk, 2.2);
  cairo_new_path(cr);
  gloss(cr, 0, -R * 0.45, L * 0.55, R * 0.22, 0, 0.8);
  cairo_restore(cr);
}

void draw_missile_w(cairo_t* cr, double w, double h) { draw_missile(cr, w / 2, h / 2, w * 0.45, 0); }
void draw_missile_h(cairo_t* cr, double w, double h) { draw_missile(cr, w / 2, h / 2, h * 0.45, M_PI / 2); }

// Two crossed missiles, the second on top. At 45 degrees a half length of 0.5 w reaches only about
// 0.35 w along each axis, so the tips stay well inside the width.
void draw_missile_d(cairo_t* cr, double w, double h) {
  draw_missile(cr, w / 2, h / 2, w * 0.5, -M_PI / 4);
  draw_missile(cr, w / 2, h / 2, w * 0.5, M_PI / 4);
}

// Paints from back to front: the body comes after the cap and fuse so that it covers the cap's
// lower end.
void draw_bomb_at(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  shadow(
      cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, 0, r * 0.08, 0.35);
  // The fuse cap and fuse sit behind the body's top-right.
  const double a = -M_PI / 4;
  const double capx = cx + std::cos(a) * r * 0.92;
  const double capy = cy + std::sin(a) * r * 0.92;
  cairo_save(cr);
  cairo_translate(cr, capx, capy);
  // Turns the cap so that its local up points away from the bomb's centre. It then spans about
  // 0.76 r to 1.18 r from that centre, and the part within r is hidden by the body.
  cairo_rotate(cr, a + M_PI / 2);
  cairo_new_path(cr);
  rounded_rect(cr, -r * 0.3, -r * 0.26, r * 0.6, r * 0.42, r * 0.08);
  fill_vertical(cr, -r * 0.26, r * 0.16, {0.85, 0.86, 0.9}, {0.45, 0.47, 0.55});
  outline(cr, kInk, std::max(1.4, r * 0.08));
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, capx + r * 0.12, capy - r * 0.12);
  cairo_curve_to(cr, capx + r * 0.35, capy - r * 0.55, capx + r * 0.7, capy - r * 0.2, capx + r * 0.75, capy - r * 0.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(2.5, r * 0.16));
  set_colour(cr, kInk);
  // One path is stroked twice, wide in ink and then narrower in rope colour, which leaves an ink
  // edge. With r = 25 the widths are 4 and 2, so one pixel shows on each side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, std::max(1.2, r * 0.08));
  set_colour(cr, {0.88, 0.72, 0.45});
  cairo_stroke(cr);
  // Spark.
  const double sx = capx + r * 0.75;
  const double sy = capy - r * 0.6;
  cairo_new_path(cr);
  rounded_polygon(cr, star_points(sx, sy, r * 0.38, r * 0.15, 6, 0), r * 0.03);
  set_colour(cr, {1.0, 0.55, 0.1});
  cairo_fill(cr);
  cairo_new_path(cr);
  rounded_polygon(cr, star_points(sx, sy, r * 0.22, r * 0.1, 6, 0.5), r * 0.02);
  set_colour(cr, {1.0, 0.95, 0.5});
  cairo_fill(cr);
  // Body.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fill_lit(cr, cx, cy, r, {0.55, 0.58, 0.75}, kBombBody, {0.05, 0.05, 0.1});
  outline(cr, kInk, std::max(1.6, r * 0.08));
  cairo_new_path(cr);
  gloss(cr, cx - r * 0.35, cy - r * 0.4, r * 0.32, r * 0.18, -0.7, 0.75);
  cairo_restore(cr);
}

// The body sits left of and below the middle to make room for the fuse. In a 100 by 100 picture r
// is 33 and the spark's centre lands near (91, 16).
void draw_bomb(cairo_t* cr, double w, double h) { draw_bomb_at(cr, w * 0.45, h * 0.57, std::min(w, h) * 0.33); }

// The marble on the board is the rainbow swirl of its goal icon and preview,
// set in a ring of the colour it strikes, with that colour's jewel at its heart.
void draw_marble(cairo_t* cr, double w, double h, Gem gem) {
  const GemStyle& s = gem_style(gem);
  const double cx = w / 2;
  const double cy = h / 2;
  const double r = std::min(w, h) * 0.46;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fill_lit(cr, cx, cy, r, s.light, s.base, s.dark);
  outline(cr, kInk, 2);
  cairo_new_path(cr);
  // Covering only 0.8 of the disc leaves the coloured ring: with r = 46 the swirl's radius is 36.8
  // and the ring is 9.2 wide. The gem follows, since the swirl would paint over it.
  draw_rainbow_marble_at(cr, cx, cy, r * 0.8);
  draw_gem(cr, gem, cx, cy + r * 0.03, r * 0.3);
}

void draw_rainbow_marble_at(cairo_t* cr, double cx, double cy, double r) {
  shadow(
      cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, 0, r * 0.07, 0.35);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The arms run out to 1.6 r, and this clip trims them to the ball.
  cairo_clip(cr);
  // Six curved arms, one per jewel colour, swirl out from the centre.
  for (size_t i = 0; i < kAllGems.size(); ++i) {
    const GemStyle& s = gem_style(kAllGems[i]);
    // The fixed 6 must match the number of gems, or the arms would overlap or leave a gap. Each
    // arm's a1 is the next one's a0, so neighbours share an edge.
    const double a0 = 2 * M_PI * i / 6;
    const double a1 = 2 * M_PI * (i + 1) / 6;
    // In radians, about 63 degrees: the first arm's leading edge leaves the centre at 0 degrees
    // and bends round to 63.
    const double twist = 1.1;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + std::cos(a0) * r * 0.6, cy + std::sin(a0) * r * 0.6, cx + std::cos(a0 + twist) * r * 1.2,
                   cy + std::sin(a0 + twist) * r * 1.2, cx + std::cos(a0 + twist) * r * 1.6,
                   cy + std::sin(a0 + twist) * r * 1.6);
    // This straight end passes no nearer than about 1.39 r to the centre, so it stays outside the
    // clip.
    cairo_line_to(cr, cx + std::cos(a1 + twist) * r * 1.6, cy + std::sin(a1 + twist) * r * 1.6);
    // The other edge is the same curve turned by a sixth, with its points in reverse order to lead
    // back to the centre.
    cairo_curve_to(cr, cx + std::cos(a1 + twist) * r * 1.2, cy + std::sin(a1 + twist) * r * 1.2,
                   cx + std::cos(a1) * r * 0.6, cy + std::sin(a1) * r * 0.6, cx, cy);
    cairo_close_path(cr);
    set_colour(cr, s.base);
    cairo_fill(cr);
  }
  // Shade the sphere over the arms.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The light circle is off centre, up and to the left, which makes the flat swirl look round.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.1, 0.45);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_new_path(cr);
  // The white core comes after the shading, so it stays bright.
  cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  // Lifts the clip first, because the glass outline straddles the rim.
  cairo_restore(cr);
  marble_glass(cr, cx, cy, r, {0.5, 0.5, 0.7});
}

void draw_rainbow_marble(cairo_t* cr, double w, double h) {
  draw_rainbow_marble_at(cr, w / 2, h / 2, std::min(w, h) * 0.45);
}

}  // namespace assetgen
