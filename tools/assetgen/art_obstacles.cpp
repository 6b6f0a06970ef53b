// Obstacles and overlays: web, spider, bubble, ring block, ice and cans.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/lcg.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

constexpr Rgb kIce = {0.62, 0.88, 1.0};
constexpr Rgb kRingGold = {1.0, 0.78, 0.25};
constexpr Rgb kSpiderBody = {0.30, 0.22, 0.45};

// Scatters `count` dots whose centres fall inside the given rectangle, drawing four values per dot
// in a fixed order: x, y, radius, then light or dark. Adding, dropping or reordering a draw shifts
// the dots that follow, so the texture changes even with the same seed. A dot may reach 2 px past
// the rectangle, which is why callers clip first. It also discards the current path.
void speckle(cairo_t* cr, double x, double y, double w, double h, uint32_t seed, int count, double alpha) {
  Lcg lcg(seed);
  for (int i = 0; i < count; ++i) {
    const double px = x + lcg.next_unit() * w;
    const double py = y + lcg.next_unit() * h;
    const double r = lcg.range(0.6, 2.0);
    const bool light = lcg.next_unit() < 0.5;
    cairo_new_path(cr);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, light ? 1 : 0, light ? 1 : 0, light ? 1 : 0, alpha);
    cairo_fill(cr);
  }
}

// Appends the can's silhouette to the current path without painting it or clearing what is already
// there. draw_can calls it for the shadow, the body and the final outline, so the three match,
// dented or not.
void can_outline_path(cairo_t* cr, double w, double h, bool damaged) {
  const double left = w * 0.24;
  const double right = w * 0.76;
  const double top = h * 0.16;
  const double bottom = h * 0.86;
  const double ry = h * 0.07;
  cairo_new_sub_path(cr);
  if (!damaged) {
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, left, bottom);
    // Both control points hang 1.3 * ry below the sides, and a curve of this form reaches three
    // quarters of that depth. With h = 100, ry is 7, the controls lie 9.1 lower and the belly ends
    // about 6.8 below `bottom`.
    cairo_curve_to(cr, left, bottom + ry * 1.3, right, bottom + ry * 1.3, right, bottom);
    cairo_line_to(cr, right, top);
  } else {
    // Dented: the left side buckles in, the top is crushed at an angle.
    cairo_move_to(cr, left + w * 0.02, top + h * 0.05);
    cairo_line_to(cr, left, h * 0.42);
    cairo_line_to(cr, left + w * 0.07, h * 0.52);
    cairo_line_to(cr, left, h * 0.62);
    cairo_line_to(cr, left, bottom);
    cairo_curve_to(cr, left, bottom + ry * 1.3, right, bottom + ry * 1.3, right, bottom);
    cairo_line_to(cr, right - w * 0.04, h * 0.45);
    cairo_line_to(cr, right, top - h * 0.03);
  }
  // Closing draws the top edge. On the dented can it runs from 0.13 h at the right to 0.21 h at
  // the left, which gives the slanted, crushed top.
  cairo_close_path(cr);
}

}  // namespace

void draw_spider_web(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h / 2;
  const int spokes = 8;
  // Long enough to pass the corners: in a 100 by 100 picture the spokes are 77.8 long and a corner
  // is 70.7 from the centre, so the threads run off the edge instead of stopping short.
  const double reach = std::hypot(w, h) * 0.55;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A faint veil so the web reads over any jewel.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, w * 0.48, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.9, 0.92, 1.0, 0.12);
  cairo_fill(cr);
  for (int pass = 0; pass < 2; ++pass) {
    // A dark pass under a light pass keeps the threads visible on light jewels too.
    cairo_set_line_width(cr, pass == 0 ? 2.6 : 1.3);
    if (pass == 0) {
      cairo_set_source_rgba(cr, 0.1, 0.1, 0.25, 0.35);
    } else {
      cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    }
    // Spokes and rings of one pass go into a single path with one stroke. Stroking them one by one
    // would lay the translucent colour twice wherever threads cross and leave darker knots.
    cairo_new_path(cr);
    for (int i = 0; i < spokes; ++i) {
      // M_PI makes this floating-point arithmetic, so i / spokes does not truncate. The 0.2 radian
      // turn keeps the spokes off the exact horizontal and vertical; the rings and dew drops
      // repeat the formula and must change with it.
      const double a = 2 * M_PI * i / spokes + 0.2;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + std::cos(a) * reach, cy + std::sin(a) * reach);
    }
    for (double ring : {0.16, 0.3, 0.45, 0.62}) {
      const double rr = ring * w;
      for (int i = 0; i < spokes; ++i) {
        const double a0 = 2 * M_PI * i / spokes + 0.2;
        const double a1 = 2 * M_PI * (i + 1) / spokes + 0.2;
        const double am = (a0 + a1) / 2;
        // Threads sag towards the centre between spokes.
        const double sag = rr * 0.78;
        // Only the first segment moves the pen. Each later one starts where the last ended, since
        // a1 of one step is a0 of the next, and the eighth comes back to the start.
        if (i == 0) cairo_move_to(cr, cx + std::cos(a0) * rr, cy + std::sin(a0) * rr);
        // Both control points share one spot at 0.78 of the ring radius. Midway between spokes the
        // thread therefore passes at about 0.82 rr, while a straight line would pass at 0.92 rr.
        cairo_curve_to(cr, cx + std::cos(am) * sag, cy + std::sin(am) * sag, cx + std::cos(am) * sag,
                       cy + std::sin(am) * sag, cx + std::cos(a1) * rr, cy + std::sin(a1) * rr);
      }
    }
    cairo_stroke(cr);
  }
  // Dew drops.
  Lcg lcg(71);
  for (int i = 0; i < 5; ++i) {
    // The cast picks a whole spoke number, so a drop sits on a thread and not between two. The
    // fixed seed above keeps the five drops in the same places from run to run.
    const double a = 2 * M_PI * (static_cast<int>(lcg.next_unit() * spokes)) / spokes + 0.2;
    const double d = lcg.range(0.15, 0.42) * w;
    cairo_new_path(cr);
    cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 1.8, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void draw_spider(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h * 0.55;
  const double r = w * 0.27;
  cairo_save(cr);
  // Eight bent legs, four a side.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int side : {-1, 1}) {
    for (int i = 0; i < 4; ++i) {
      // The angle runs -0.7, -0.25, 0.2, 0.65 from the top leg to the bottom one. It fans the
      // knees out, while the feet step down evenly by 0.06 h. In a 100 by 100 picture the top
      // right leg has its knee near (80, 30) and its foot near (90, 65).
      const double a = (-0.7 + i * 0.45);
      const double kx = cx + side * (r + w * 0.12) * std::cos(a);
      const double ky = cy + (r * 0.4) * std::sin(a) * 2.2 - h * 0.1;
      const double fx = cx + side * (r + w * 0.2) * std::cos(a * 0.8);
      const double fy = cy + r * 0.55 + i * h * 0.06 - h * 0.05;
      cairo_new_path(cr);
      // The hip lies well inside the body circle. The body is painted after the legs and hides
      // these ends, so the legs must stay first.
      cairo_move_to(cr, cx + side * r * 0.5, cy + (i - 1.5) * r * 0.25);
      cairo_line_to(cr, kx, ky);
      cairo_line_to(cr, fx, fy);
      cairo_set_line_width(cr, 5);
      set_colour(cr, kInk);
      // The path is kept so the thinner coloured stroke runs along the same line, leaving about
      // 1.3 px of ink on either side.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 2.4);
      set_colour(cr, lighten(kSpiderBody, 0.15));
      cairo_stroke(cr);
    }
  }
  // A thread it hangs from.
  cairo_new_path(cr);
  cairo_move_to(cr, cx, 0);
  cairo_line_to(cr, cx, cy - r);
  cairo_set_line_width(cr, 1.4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_stroke(cr);
  // Body.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fill_lit(cr, cx, cy, r, lighten(kSpiderBody, 0.45), kSpiderBody, darken(kSpiderBody, 0.5));
  outline(cr, kInk, 2.2);
  cairo_new_path(cr);
  gloss(cr, cx - r * 0.4, cy - r * 0.5, r * 0.3, r * 0.16, -0.6, 0.6);
  // Big friendly eyes.
  for (int side : {-1, 1}) {
    // The eye centres are 0.38 r from the middle and their radius is 0.32 r, which leaves a gap of
    // 0.12 r between the whites. A larger radius soon makes them touch.
    const double ex = cx + side * r * 0.38;
    const double ey = cy - r * 0.12;
    cairo_new_path(cr);
    cairo_arc(cr, ex, ey, r * 0.32, 0, 2 * M_PI);
    set_colour(cr, kWhite);
    cairo_fill_preserve(cr);
    outline(cr, kInk, 1.4);
    cairo_new_path(cr);
    cairo_arc(cr, ex + side * r * 0.05, ey + r * 0.06, r * 0.17, 0, 2 * M_PI);
    set_colour(cr, kInk);
    cairo_fill(cr);
    // The preceding fill emptied the path, so this arc starts afresh. The glint sits up and
    // inwards from the pupil's centre and stays wholly inside it; moving the pupil means moving
    // the glint too.
    cairo_arc(cr, ex + side * r * 0.01, ey - r * 0.02, r * 0.06, 0, 2 * M_PI);
    set_colour(cr, kWhite);
    cairo_fill(cr);
    // Rosy cheeks.
    cairo_new_path(cr);
    cairo_arc(cr, cx + side * r * 0.62, cy + r * 0.35, r * 0.13, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.5, 0.65, 0.7);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  // Angles grow clockwise on screen because y points down. Going from 0.15 pi to 0.85 pi passes
  // through the lowest point, which makes a smile; the other half of the circle would be a frown.
  cairo_arc(cr, cx, cy + r * 0.3, r * 0.22, 0.15 * M_PI, 0.85 * M_PI);
  cairo_set_line_width(cr, 2);
  set_colour(cr, kInk);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_bubble(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h / 2;
  const double r = std::min(w, h) * 0.46;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The gradient starts at 0.2 r, so the stop at 0.75 falls at 0.8 r. Opacity climbs slowly from
  // 0.08 to 0.22 up to there, then quickly to 0.55 at the rim, which makes the ball look hollow.
  cairo_pattern_t* body = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(body, 0, 0.8, 0.95, 1.0, 0.08);
  cairo_pattern_add_color_stop_rgba(body, 0.75, 0.7, 0.9, 1.0, 0.22);
  cairo_pattern_add_color_stop_rgba(body, 1, 0.85, 0.95, 1.0, 0.55);
  cairo_set_source(cr, body);
  // Keeps the circle so the film gradient can be stroked along the same rim. Destroying the
  // pattern straight afterwards only drops this function's reference; the context holds its own
  // while the pattern is its source.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  // Soap-film colours on the rim.
  cairo_pattern_t* film = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  cairo_pattern_add_color_stop_rgba(film, 0, 0.5, 0.9, 1.0, 0.9);
  cairo_pattern_add_color_stop_rgba(film, 0.4, 1.0, 0.6, 0.9, 0.8);
  cairo_pattern_add_color_stop_rgba(film, 0.7, 1.0, 0.95, 0.5, 0.8);
  cairo_pattern_add_color_stop_rgba(film, 1, 0.5, 1.0, 0.8, 0.9);
  cairo_set_source(cr, film);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  cairo_pattern_destroy(film);
  // Highlights: a long arc and a dot.
  cairo_new_path(cr);
  // From 1.08 pi to 1.42 pi is the upper left of the circle, as y points down.
  cairo_arc(cr, cx, cy, r * 0.74, M_PI * 1.08, M_PI * 1.42);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 0.13);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx - r * 0.12, cy - r * 0.72, r * 0.06, 0, 2 * M_PI);
  // Uses the translucent white still set from the arc above.
  cairo_fill(cr);
  gloss(cr, cx + r * 0.5, cy + r * 0.5, r * 0.16, r * 0.08, -0.8, 0.5);
}

// Paints from the back forwards: shadow, stone, recess, then rings from the centre out. As
// `rings_left` falls, the outermost rings vanish first. Zero or less draws no ring but still
// leaves the gold centre dot, and values above nine look like nine.
void draw_ring_block(cairo_t* cr, double w, double h, int rings_left) {
  const double inset = 4;
  const double cx = w / 2;
  const double cy = h / 2;
  // Stone block with a bevel.
  shadow(
      cr, [&](cairo_t* c) { rounded_rect(c, inset, inset, w - 2 * inset, h - 2 * inset, 20); }, 0, 3, 0.4);
  cairo_new_path(cr);
  rounded_rect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 20);
  fill_vertical(cr, inset, h - inset, lighten(kStone, 0.3), darken(kStone, 0.2));
  cairo_save(cr);
  cairo_clip_preserve(cr);
  speckle(cr, inset, inset, w - 2 * inset, h - 2 * inset, 5, 160, 0.12);
  cairo_restore(cr);
  outline(cr, kInk, 3);
  cairo_new_path(cr);
  rounded_rect(cr, inset + 5, inset + 5, w - 2 * inset - 10, h - 2 * inset - 10, 15);
  outline(cr, lighten(kStone, 0.5), 2, 0.6);
  cairo_new_path(cr);
  // The recess the rings sit in.
  const double recess = std::min(w, h) * 0.43;
  cairo_arc(cr, cx, cy, recess, 0, 2 * M_PI);
  // The inner circle sits 0.2 of the recess above the centre, so the lighter spot is off-centre
  // and the hollow looks deep.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - recess * 0.2, recess * 0.2, cx, cy, recess);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.28, 0.27, 0.33);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.15, 0.2);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  outline(cr, lighten(kStone, 0.4), 2);
  cairo_new_path(cr);
  // Nine ring slots; the innermost `rings_left` are still there.
  const int max_rings = 9;
  // Nine radii are spread evenly from 0.14 to 0.92 of the recess. With a recess of 43 the first is
  // about 6.0, the step about 4.2 and the last about 39.6, so the outer ring's stroke still ends
  // inside the recess.
  const double inner = recess * 0.14;
  const double step = (recess * 0.92 - inner) / (max_rings - 1);
  for (int k = 0; k < std::min(rings_left, max_rings); ++k) {
    const double rr = inner + step * k;
    const Rgb ring = (k % 2 == 0) ? kRingGold : Rgb{1.0, 0.6, 0.2};
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
    // The dark stroke takes 0.72 of a step, so neighbouring rings keep a gap of 0.28 of a step.
    // The brighter stroke on the same path leaves a dark rim on both sides.
    cairo_set_line_width(cr, step * 0.72);
    set_colour(cr, darken(ring, 0.45));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, step * 0.5);
    set_colour(cr, ring);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, rr, M_PI * 1.1, M_PI * 1.45);
    cairo_set_line_width(cr, step * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.85);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, inner * 0.45, 0, 2 * M_PI);
  set_colour(cr, kRingGold);
  cairo_fill(cr);
}

void draw_ice(cairo_t* cr, double w, double h) {
  const double inset = 3;
  // Shared by the body and the final border, because clipping and the drawing in between use up
  // the first path.
  auto block = [&](cairo_t* c) { rounded_rect(c, inset, inset, w - 2 * inset, h - 2 * inset, 10); };
  cairo_new_path(cr);
  block(cr);
  // See-through in the middle, frosted towards the edges.
  cairo_pattern_t* body = cairo_pattern_create_radial(w / 2, h / 2, w * 0.15, w / 2, h / 2, w * 0.62);
  // Opacity grows from 0.35 within 0.15 w of the centre to 0.85 at 0.62 w. In a square picture the
  // middle of a side comes out near 0.72 and the corners get the full 0.85.
  cairo_pattern_add_color_stop_rgba(body, 0, kIce.r, kIce.g, kIce.b, 0.35);
  cairo_pattern_add_color_stop_rgba(body, 1, 0.85, 0.96, 1.0, 0.85);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_save(cr);
  // From here to the matching restore, the bevel, streaks, cracks and specks are cut to the
  // block's rounded shape. The bevel lines run along its edge, so only the inner half of their 7
  // px width shows.
  cairo_clip(cr);
  // Bevel: lit top-left rim, shaded bottom-right rim.
  cairo_new_path(cr);
  cairo_move_to(cr, inset, h - inset);
  cairo_line_to(cr, inset, inset);
  cairo_line_to(cr, w - inset, inset);
  cairo_set_line_width(cr, 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  cairo_stroke(cr);
  cairo_move_to(cr, w - inset, inset);
  cairo_line_to(cr, w - inset, h - inset);
  cairo_line_to(cr, inset, h - inset);
  // Only the colour changes; the 7 px width from the light rim still applies. Being painted
  // second, the shade covers the light at the two corners where the rims meet.
  cairo_set_source_rgba(cr, 0.2, 0.5, 0.8, 0.55);
  cairo_stroke(cr);
  // Diagonal shine streaks.
  cairo_new_path(cr);
  // Each streak is a band between two parallel diagonals. In a square picture the first lies
  // between x + y = 0.58 and 0.72 of the side, the second between 0.84 and 0.90.
  cairo_move_to(cr, w * 0.1, h * 0.48);
  cairo_line_to(cr, w * 0.48, h * 0.1);
  cairo_line_to(cr, w * 0.62, h * 0.1);
  cairo_line_to(cr, w * 0.1, h * 0.62);
  cairo_close_path(cr);
  cairo_move_to(cr, w * 0.1, h * 0.74);
  cairo_line_to(cr, w * 0.74, h * 0.1);
  cairo_line_to(cr, w * 0.8, h * 0.1);
  cairo_line_to(cr, w * 0.1, h * 0.8);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
  // Cracks and frost specks.
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.62, h * 0.5);
  cairo_line_to(cr, w * 0.74, h * 0.64);
  cairo_line_to(cr, w * 0.7, h * 0.8);
  // The two side cracks restart at the bend of the main crack, (0.74, 0.64), so the three must
  // move together.
  cairo_move_to(cr, w * 0.74, h * 0.64);
  cairo_line_to(cr, w * 0.9, h * 0.68);
  cairo_move_to(cr, w * 0.74, h * 0.64);
  cairo_line_to(cr, w * 0.86, h * 0.5);
  cairo_set_line_width(cr, 1.4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_stroke(cr);
  speckle(cr, inset, inset, w - 2 * inset, h - 2 * inset, 22, 26, 0.25);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The border is traced once the clip is gone; inside it, the outer half of the line would be cut
  // away.
  block(cr);
  outline(cr, {0.35, 0.65, 0.95}, 2.2);
  cairo_new_path(cr);
  sparkle(cr, w * 0.78, h * 0.24, 7, 0.95);
  sparkle(cr, w * 0.25, h * 0.8, 4, 0.8);
}

// Layers the can from back to front: shadow, metal, label, ribs, outline, lid and pull tab. The
// outline comes after the label to cover its cut edges, and the lid comes after the outline to
// cover the top of the body.
void draw_can(cairo_t* cr, double w, double h, bool damaged) {
  // These fractions repeat those in can_outline_path and have to change with them, or the lid,
  // ribs and gradient no longer line up with the body.
  const double left = w * 0.24;
  const double right = w * 0.76;
  const double top = h * 0.16;
  const double ry = h * 0.07;
  const double cx = w / 2;
  cairo_save(cr);
  shadow(
      cr, [&](cairo_t* c) { can_outline_path(c, w, h, damaged); }, 0, 2.5, 0.35);
  // Metal body: bright band left of centre like a real cylinder.
  cairo_new_path(cr);
  can_outline_path(cr, w, h, damaged);
  cairo_pattern_t* metal = cairo_pattern_create_linear(left, 0, right, 0);
  cairo_pattern_add_color_stop_rgb(metal, 0, 0.45, 0.47, 0.55);
  cairo_pattern_add_color_stop_rgb(metal, 0.3, 0.95, 0.96, 1.0);
  cairo_pattern_add_color_stop_rgb(metal, 0.6, 0.7, 0.72, 0.8);
  cairo_pattern_add_color_stop_rgb(metal, 1, 0.4, 0.42, 0.5);
  cairo_set_source(cr, metal);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(metal);
  // Label.
  cairo_save(cr);
  // The label rectangle below spans the whole picture and relies on this clip to follow the can's
  // sides, including the dent. The clip also uses up the body path.
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, h * 0.34, w, h * 0.36);
  fill_vertical(cr, h * 0.34, h * 0.7, {0.95, 0.3, 0.3}, {0.7, 0.1, 0.18}, 0.95);
  cairo_new_path(cr);
  rounded_polygon(cr, star_points(cx, h * 0.52, w * 0.12, w * 0.05, 5, -M_PI / 2), 1);
  set_colour(cr, {1.0, 0.92, 0.5});
  cairo_fill(cr);
  if (damaged) {
    // A jagged crack with one branch that starts again from the bend at (cx + 0.12 w, 0.5 h). It
    // is drawn while the clip is active, so its thick line cannot stick out past the can's side.
    cairo_new_path(cr);
    cairo_move_to(cr, right - w * 0.02, h * 0.28);
    cairo_line_to(cr, cx + w * 0.06, h * 0.42);
    cairo_line_to(cr, cx + w * 0.12, h * 0.5);
    cairo_line_to(cr, cx - w * 0.02, h * 0.62);
    cairo_move_to(cr, cx + w * 0.12, h * 0.5);
    cairo_line_to(cr, right, h * 0.6);
    cairo_set_line_width(cr, 2.2);
    set_colour(cr, kInk);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Ribs.
  for (double y : {h * 0.26, h * 0.78}) {
    cairo_new_path(cr);
    cairo_move_to(cr, left + 1, y);
    // The curve dips by three quarters of ry, about 0.05 h. The upper rib therefore bottoms out
    // near 0.31 h, clear of the label that starts at 0.34 h.
    cairo_curve_to(cr, left + 1, y + ry, right - 1, y + ry, right - 1, y);
    cairo_set_line_width(cr, 1.3);
    cairo_set_source_rgba(cr, 0.3, 0.32, 0.4, 0.7);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  can_outline_path(cr, w, h, damaged);
  outline(cr, kInk, 2.2);
  // Lid.
  cairo_save(cr);
  if (damaged) {
    // Moving to the lid's centre and back makes it tilt in place; a bare rotation would swing it
    // around the picture's corner. The tilt also carries the inner rim and the pull tab, until the
    // restore after the tab.
    cairo_translate(cr, cx, top);
    cairo_rotate(cr, 0.2);
    cairo_translate(cr, -cx, -top);
  }
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, top);
  // A unit circle under this scale becomes the lid's ellipse. The scale is undone before stroking,
  // or the line would be stretched too; the path itself survives the restore because cairo does
  // not save it with the state.
  cairo_scale(cr, (right - left) / 2, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  fill_vertical(cr, top - ry, top + ry, {0.95, 0.96, 1.0}, {0.6, 0.62, 0.7});
  outline(cr, kInk, 2.2);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, top);
  cairo_scale(cr, (right - left) / 2 * 0.75, ry * 0.7);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 0.35, 0.37, 0.45, 0.9);
  cairo_stroke(cr);
  // Pull tab.
  cairo_new_path(cr);
  rounded_rect(cr, cx - w * 0.06, top - ry * 0.5, w * 0.12, ry * 0.8, 2);
  cairo_set_source_rgb(cr, 0.8, 0.82, 0.88);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.2);
  cairo_restore(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
