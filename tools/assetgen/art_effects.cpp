// The specials' effects: the flying missile halves and their trail, the
// launch flash and the marble's lights, the lightning bolt frames, and the
// skeletal animations of the bomb ("boom"), the two-bomb blast ("boom_big"),
// the two-marble wipe ("marble2") and a special made by the bonus
// ("spblock_creat_eff").
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/lcg.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sheet_table.h"
#include "tools/assetgen/skeleton_table.h"

namespace assetgen {
namespace {

// Paints the effect pictures with cairo and describes the skeletal animations as plain data.
// Control enters through the functions at the end: they fill tables of recipes, and a recipe pairs
// a name and a pixel size with a draw function, so painting happens when someone calls that
// function. A skeleton recipe lists its pictures as regions, then pieces that reuse those regions,
// then one animation whose bone and slot tracks refer to the pieces by name. The draw functions
// share only constants and the glow helper, and keep no state between calls. Random variation
// comes from generators seeded with fixed values.
constexpr Rgb kFlame = {1.0, 0.55, 0.12};
constexpr Rgb kFlameCore = {1.0, 0.93, 0.55};
constexpr Rgb kRocketRed = {0.93, 0.22, 0.22};
constexpr Rgb kRocketBlue = {0.20, 0.45, 0.92};
constexpr Rgb kRocketBody = {0.97, 0.97, 1.00};
constexpr Rgb kBolt = {0.55, 0.85, 1.0};

// A radial glow: `stops` of (offset, alpha) in one colour.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, std::initializer_list<std::pair<double, double>> stops) {
  // Offset 0 is the centre and 1 the rim at r. A cairo gradient carries its last colour on beyond
  // its end, so the disc filled below is what bounds the glow; a last stop with alpha 0 hides the
  // disc's edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  for (auto [offset, alpha] : stops) cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
  // Drops any path the caller left, which the fill would otherwise paint with the glow as well.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this gives up just the one made
  // here.
  cairo_pattern_destroy(p);
}

// The trail between the two halves: a beam bright in the middle, soft at the edges, the same all along its
// length (it is stretched to span the pieces).
void draw_trail(cairo_t* cr, double w, double h) {
  // The gradient runs down the height and the stops mirror each other around 0.5. At a height of
  // 40 the pale core lies between y 16.8 and 23.2. Nothing varies along x, which is what lets the
  // picture be stretched sideways.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0.0, kFlame.r, kFlame.g, kFlame.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.25, kFlame.r, kFlame.g, kFlame.b, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0.42, kFlameCore.r, kFlameCore.g, kFlameCore.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.58, kFlameCore.r, kFlameCore.g, kFlameCore.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.75, kFlame.r, kFlame.g, kFlame.b, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1.0, kFlame.r, kFlame.g, kFlame.b, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// One half of a fired missile: nose towards -x (left), fins and a flame at the tail.
void draw_missile_half(cairo_t* cr, double w, double h, bool nose_left) {
  cairo_save(cr);
  // Mirrors the drawing so that x lands on w - x: at a width of 64 the nose at 3 moves to 61. Both
  // halves therefore come from the same coordinates, and a change to the shape has to be made just
  // once, for the left-facing one.
  if (!nose_left) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  // At a height of 40, r is 9.6 and the fins, at 1.9 r, reach 18.24 from the middle, which leaves
  // under 2 px for their outline. A larger factor would cut them off at the picture's edge.
  const double cy = h / 2, r = h * 0.24;
  const double nose = 3, tail = w * 0.66;
  // Flame first: it sits behind the tail.
  cairo_new_path(cr);
  // Starts 2 px inside the tail so that the body, painted later, covers the joint.
  cairo_move_to(cr, tail - 2, cy - r * 0.8);
  cairo_curve_to(cr, tail + 8, cy - r * 1.1, w - 6, cy - r * 0.5, w - 1, cy);
  cairo_curve_to(cr, w - 6, cy + r * 0.5, tail + 8, cy + r * 1.1, tail - 2, cy + r * 0.8);
  cairo_close_path(cr);
  fill_vertical(cr, cy - r, cy + r, kFlame, {0.95, 0.3, 0.05}, 0.95);
  cairo_new_path(cr);
  cairo_move_to(cr, tail - 2, cy - r * 0.45);
  cairo_curve_to(cr, tail + 6, cy - r * 0.55, w - 12, cy - r * 0.25, w - 8, cy);
  cairo_curve_to(cr, w - 12, cy + r * 0.25, tail + 6, cy + r * 0.55, tail - 2, cy + r * 0.45);
  cairo_close_path(cr);
  set_colour(cr, kFlameCore);
  cairo_fill(cr);
  // Fins.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    // The fin's root sits at 0.7 r, inside the body's radius, and is hidden once the body is
    // painted over it. The sign in side mirrors the fin across the middle line.
    cairo_move_to(cr, tail - 14, cy + side * r * 0.7);
    cairo_line_to(cr, tail - 4, cy + side * r * 1.9);
    cairo_line_to(cr, tail + 2, cy + side * r * 1.9);
    cairo_line_to(cr, tail, cy + side * r * 0.7);
    cairo_close_path(cr);
    fill_vertical(cr, cy - 2 * r, cy + 2 * r, lighten(kRocketBlue, 0.35), kRocketBlue);
    outline(cr, kInk, 1.6);
  }
  // Body with a red ogive nose.
  auto body = [&](cairo_t* c) {
    // Kept as a function because the outline is built twice: cairo_clip consumes the path, so the
    // final stroke needs a fresh one.
    cairo_new_path(c);
    cairo_move_to(c, nose, cy);
    cairo_curve_to(c, nose + 4, cy - r * 0.8, nose + 10, cy - r, nose + 16, cy - r);
    cairo_line_to(c, tail, cy - r);
    cairo_line_to(c, tail, cy + r);
    cairo_line_to(c, nose + 16, cy + r);
    cairo_curve_to(c, nose + 10, cy + r, nose + 4, cy + r * 0.8, nose, cy);
    cairo_close_path(c);
  };
  body(cr);
  fill_vertical(cr, cy - r, cy + r, kRocketBody, {0.72, 0.75, 0.84});
  cairo_save(cr);
  // Clips to the body path, relying on fill_vertical to have left it current. The nose and band
  // can then be plain rectangles that take their curved edges from the clip.
  cairo_clip(cr);
  // The red ends at nose + 14, 2 px before the body reaches its full radius at nose + 16.
  cairo_rectangle(cr, 0, 0, nose + 14, h);
  fill_vertical(cr, cy - r, cy + r, lighten(kRocketRed, 0.3), darken(kRocketRed, 0.2));
  cairo_new_path(cr);
  cairo_rectangle(cr, tail - 8, 0, 4, h);
  fill_vertical(cr, cy - r, cy + r, {1.0, 0.9, 0.4}, {0.95, 0.65, 0.1});
  // The clip has to go before the outline is stroked, or the outer half of the line would be cut
  // away.
  cairo_restore(cr);
  body(cr);
  outline(cr, kInk, 1.8);
  cairo_new_path(cr);
  gloss(cr, nose + 24, cy - r * 0.45, 12, r * 0.22, 0, 0.8);
  cairo_restore(cr);
}

// The launch flash and the marble's spinning lights: a bright core with eight rays, four long and four short,
// so the turn can be seen.
void draw_light_burst(cairo_t* cr, double w, double h) {
  // Painted from back to front: a wide soft glow, the rays, then a small white core. The rays
  // start at 0.18 r and the core reaches 0.3 r, so it covers their blunt roots.
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  glow(cr, cx, cy, r, {1.0, 0.95, 0.75}, {{0, 0.9}, {0.35, 0.55}, {1, 0}});
  for (int i = 0; i < 8; ++i) {
    // Even rays are the long ones and point along the axes; odd ones are short and point along the
    // diagonals. In a 100 px picture r is 50, so the tips lie 49 and 31 px from the centre. half
    // is an angle in radians, applied at the ray's root.
    const double a = i * M_PI / 4, len = r * (i % 2 == 0 ? 0.98 : 0.62), half = i % 2 == 0 ? 0.16 : 0.2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + std::cos(a - half) * r * 0.18, cy + std::sin(a - half) * r * 0.18);
    cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
    cairo_line_to(cr, cx + std::cos(a + half) * r * 0.18, cy + std::sin(a + half) * r * 0.18);
    cairo_close_path(cr);
    // The gradient is as long as this ray, so a short ray fades out at its own tip just as a long
    // one does; sharing one pattern would leave the short tips blunt and visible.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, len);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  glow(cr, cx, cy, r * 0.3, kWhite, {{0, 1}, {0.6, 0.9}, {1, 0}});
}

// A lightning bolt across the whole width, from the middle of the left edge to the middle of the right edge;
// every frame zig-zags its own way.
void draw_bolt(cairo_t* cr, double w, double h, int frame) {
  // The seed depends on the frame alone, so a given frame number gets the same zig-zag on each run
  // while neighbouring frames differ.
  Lcg lcg(0xb017u + static_cast<uint32_t>(frame) * 97u);
  const int kinks = 7;
  std::vector<Point> points;
  points.push_back({0, h / 2});
  // Only the six inner points are displaced. The two ends stay at half height, so bolts of equal
  // height placed side by side join without a step.
  for (int i = 1; i < kinks; ++i) points.push_back({w * i / kinks, h / 2 + lcg.next_signed() * h * 0.3});
  points.push_back({w, h / 2});
  auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Butt caps end the stroke squarely at the picture's edges, while the round joins above keep
  // sharp kinks from growing long spikes.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // Wide and faint first, thin and opaque last, which reads as a glow around a white core. At a
  // height of 51 the widths are about 16.3, 8.2 and 3.1; the lower limit of 1.5 matters only for
  // pictures less than 25 px high.
  const double widths[3] = {h * 0.32, h * 0.16, h * 0.06};
  const double alphas[3] = {0.3, 0.7, 1.0};
  for (int layer = 0; layer < 3; ++layer) {
    // Rebuilt for each layer because cairo_stroke clears the path.
    path();
    cairo_set_line_width(cr, std::max(1.5, widths[layer]));
    set_colour(cr, layer == 2 ? kWhite : kBolt, alphas[layer]);
    cairo_stroke(cr);
  }
  // A forked spark off one kink.
  const Point& from = points[2 + frame % 3];
  cairo_new_path(cr);
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, from.x + w * 0.12, from.y + (frame % 2 ? 1 : -1) * h * 0.32);
  cairo_set_line_width(cr, std::max(1.2, h * 0.05));
  set_colour(cr, kWhite, 0.85);
  cairo_stroke(cr);
}

// ---- skeleton pieces ----

void draw_fireball(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  glow(cr, cx, cy, r, kFlame, {{0, 0.95}, {0.55, 0.8}, {0.8, 0.35}, {1, 0}});
  glow(cr, cx, cy, r * 0.6, kFlameCore, {{0, 1}, {0.7, 0.7}, {1, 0}});
}

void draw_shock_ring(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  // The gradient begins at 0.6 r with alpha 0, and cairo extends that first colour inwards, so
  // filling the whole disc still leaves the middle empty. The brightest line lies at 0.6 + 0.7 *
  // 0.4 = 0.88 of r.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.6, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.6, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.95, 0.8, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.4, 0);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void draw_smoke(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  // Each lobe is a centre and a radius, as fractions of the picture; the factor 2 below undoes the
  // halving in r. The lowest edge is 0.55 + 0.42 = 0.97, so on a square picture no lobe is cut
  // off.
  const double lobes[4][3] = {{0.5, 0.55, 0.42}, {0.32, 0.45, 0.3}, {0.68, 0.42, 0.3}, {0.5, 0.32, 0.3}};
  for (const auto& l : lobes) glow(cr, w * l[0], h * l[1], r * l[2] * 2, {0.45, 0.42, 0.48}, {{0, 0.75}, {1, 0}});
}

void draw_spark(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h / 2, std::min(w, h) / 2, kFlameCore, {{0, 1}, {0.5, 0.6}, {1, 0}});
  sparkle(cr, w / 2, h / 2, std::min(w, h) / 2, 0.95);
}

// Six bands of the jewel colours: the ring of the two-marble wipe.
void draw_rainbow_ring(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  const double band = r * 0.06;
  for (size_t i = 0; i < kAllGems.size(); ++i) {
    const Rgb c = lighten(gem_style(kAllGems[i]).base, 0.2);
    // Bands are counted inwards from the rim. With six colours the first starts at 0.64 r and the
    // last ends at r, and the white glow below uses 0.64 r to fit inside; changing the band width
    // or the number of gems means changing that factor too.
    const double inner = r - band * static_cast<double>(kAllGems.size() - i), outer = inner + band;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
    // Running the inner circle backwards gives it the opposite winding, so the fill leaves a hole
    // instead of a full disc.
    cairo_arc_negative(cr, cx, cy, inner, 2 * M_PI, 0);
    set_colour(cr, c, 0.9);
    cairo_fill(cr);
  }
  glow(cr, cx, cy, r * 0.64, kWhite, {{0, 0}, {0.8, 0}, {0.97, 0.7}, {1, 0}});
}

void draw_gem_star(cairo_t* cr, double w, double h, Gem gem) {
  const GemStyle& s = gem_style(gem);
  const double r = std::min(w, h) / 2 - 1;
  glow(cr, w / 2, h / 2, r, lighten(s.base, 0.4), {{0, 0.9}, {1, 0}});
  rounded_polygon(cr, star_points(w / 2, h / 2, r * 0.8, r * 0.35, 4, -M_PI / 2), 1.0);
  set_colour(cr, lighten(s.light, 0.5));
  cairo_fill(cr);
}

// An explosion `size` px across lasting `length` s: a flash, a fireball, a shock ring, smoke and sparks flying out.
SkeletonRecipe explosion(const std::string& name, int size, double length, uint32_t seed) {
  // A size of 240 gives 1. For 560 it is about 2.33, which makes the ring 513 px and the fire 373
  // after truncation. Sparks get a floor of 14 px, so that small blasts still show them.
  const double k = size / 240.0;  // the pieces scale with the blast
  const int flash = static_cast<int>(120 * k), ring = static_cast<int>(220 * k), fire = static_cast<int>(160 * k);
  const int smoke = static_cast<int>(70 * k), spark = std::max(14, static_cast<int>(22 * k));
  SkeletonRecipe s;
  s.name = name;
  s.width = size;
  s.height = size;
  s.regions.push_back({"flash", flash, flash, draw_light_burst});
  s.regions.push_back({"ring", ring, ring, draw_shock_ring});
  s.regions.push_back({"fire", fire, fire, draw_fireball});
  s.regions.push_back({"smoke", smoke, smoke, draw_smoke});
  s.regions.push_back({"spark", spark, spark, draw_spark});
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  SkeletonAnimation anim;
  anim.name = "animation";

  // One generator feeds the puffs and then the sparks, so another draw or another puff changes all
  // the values after it and thereby the look of the blast.
  Lcg lcg(seed);
  const int puffs = 6;
  for (int i = 0; i < puffs; ++i) {
    const std::string piece = "smoke" + std::to_string(i);
    add_piece(s, piece, "smoke", smoke, smoke);
    // The puffs are spread 60 degrees apart and then jittered, so they look irregular without
    // bunching on one side. At size 240 they drift between 62.4 and 86.4 units.
    const double a = (i * 60.0 + lcg.range(-15, 15)) * M_PI / 180, reach = size * lcg.range(0.26, 0.36);
    // The tracks are, in order, moves, turns and scales, with the time in seconds first in each
    // key. An empty list leaves that property unkeyed.
    anim.bones.push_back({piece,
                          {{0, 0, 0}, {length, reach * std::cos(a), reach * std::sin(a)}},
                          {{0, 0}, {length, lcg.range(-90, 90)}},
                          {{0, 0.4, 0.4}, {length, 1.3, 1.3}}});
    // Only the last two digits, the alpha, change. Smoke starts invisible and peaks at a quarter
    // of the length, when the flash is already fading.
    anim.slots.push_back({piece, {{0, "ffffff00"}, {length * 0.25, "ffffffd0"}, {length, "ffffff00"}}, {}});
  }
  add_piece(s, "fire", "fire", fire, fire);
  // Most of the growth falls in the first 30 percent, then it slows. At size 240 the fire ends at
  // 160 * 1.45 = 232 px, just inside the blast's own size.
  anim.bones.push_back({"fire", {}, {}, {{0, 0.3, 0.3}, {length * 0.3, 1.2, 1.2}, {length, 1.45, 1.45}}});
  anim.slots.push_back({"fire", {{0, "ffffffff"}, {length * 0.45, "ffffffe0"}, {length, "ffffff00"}}, {}});
  add_piece(s, "ring", "ring", ring, ring);
  anim.bones.push_back({"ring", {}, {}, {{0, 0.2, 0.2}, {length * 0.6, 1.1, 1.1}}});
  anim.slots.push_back({"ring", {{0, "ffffffff"}, {length * 0.6, "ffffff00"}}, {}});
  add_piece(s, "flash", "flash", flash, flash);
  anim.bones.push_back({"flash", {}, {{0, 0}, {length * 0.3, 30}}, {{0, 0.5, 0.5}, {length * 0.3, 1.6, 1.6}}});
  anim.slots.push_back({"flash", {{0, "ffffffff"}, {length * 0.3, "ffffff00"}}, {}});
  const int sparks = 10;
  for (int i = 0; i < sparks; ++i) {
    const std::string piece = "spark" + std::to_string(i);
    add_piece(s, piece, "spark", spark, spark);
    const double a = (i * 36.0 + lcg.range(-10, 10)) * M_PI / 180, reach = size * lcg.range(0.38, 0.48);
    // A spark covers 80 percent of its reach in the first half and the rest by 0.8 of the length,
    // so it seems to slow down. It shrinks and fades out by that same moment.
    anim.bones.push_back({piece,
                          {{0, 0, 0},
                           {length * 0.5, reach * 0.8 * std::cos(a), reach * 0.8 * std::sin(a)},
                           {length * 0.8, reach * std::cos(a), reach * std::sin(a) - 6 * k}},
                          {},
                          {{0, 1, 1}, {length * 0.8, 0.4, 0.4}}});
    anim.slots.push_back({piece, {{0, "ffffffff"}, {length * 0.5, "ffffffff"}, {length * 0.8, "ffffff00"}}, {}});
  }
  // This stores a copy, so it must follow the last track added to anim.
  s.animations.push_back(anim);
  return s;
}

// The two marbles: a white flash, then a rainbow ring sweeps out over the whole board with jewel-coloured stars.
SkeletonRecipe marble_wipe() {
  constexpr double kLength = 0.8;
  constexpr int kRing = 320;
  SkeletonRecipe s;
  s.name = "marble2";
  s.width = 720;
  s.height = 720;
  s.regions.push_back({"ring", kRing, kRing, draw_rainbow_ring});
  s.regions.push_back({"flash", 200, 200, draw_light_burst});
  for (Gem g : kAllGems) {
    // The gem is captured by value because the recipe keeps the function after the loop variable
    // is gone. The region name built here must match the one the stars build below.
    s.regions.push_back({std::string("star_") + gem_style(g).letter, 40, 40,
                         [g](cairo_t* cr, double w, double h) { draw_gem_star(cr, w, h, g); }});
  }
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  SkeletonAnimation anim;
  anim.name = "animation";
  add_piece(s, "ring", "ring", kRing, kRing);
  // The 320 px picture is scaled by 2.3 to 736 px, past the 720 px area, at 0.6 s. It fades out at
  // the same time, so the sweep leaves nothing behind.
  anim.bones.push_back({"ring", {}, {{0, 0}, {kLength, 90}}, {{0, 0.1, 0.1}, {kLength * 0.75, 2.3, 2.3}}});
  anim.slots.push_back({"ring", {{0, "ffffffff"}, {kLength * 0.55, "ffffffff"}, {kLength * 0.75, "ffffff00"}}, {}});
  add_piece(s, "flash", "flash", 200, 200);
  anim.bones.push_back({"flash", {}, {{0, 0}, {0.35, -45}}, {{0, 0.3, 0.3}, {0.35, 2.2, 2.2}}});
  anim.slots.push_back({"flash", {{0, "ffffffff"}, {0.35, "ffffff00"}}, {}});
  for (int i = 0; i < 18; ++i) {
    const std::string piece = "star" + std::to_string(i);
    const std::string region = std::string("star_") + gem_style(kAllGems[i % 6]).letter;
    add_piece(s, piece, region, 40, 40);
    // Stars sit 20 degrees apart, alternating between two distances and two directions of spin.
    // Colours repeat after six, so stars 0, 6 and 12 share one colour, stand 120 degrees apart and
    // fly equally far.
    const double a = i * 20.0 * M_PI / 180, reach = i % 2 ? 330 : 250;
    anim.bones.push_back({piece,
                          {{0, 0, 0}, {kLength, reach * std::cos(a), reach * std::sin(a)}},
                          {{0, 0}, {kLength, i % 2 ? 180.0 : -180.0}},
                          {{0, 0.5, 0.5}, {kLength * 0.5, 1.3, 1.3}, {kLength, 0.6, 0.6}}});
    anim.slots.push_back({piece, {{0, "ffffffff"}, {kLength * 0.6, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  }
  s.animations.push_back(anim);
  return s;
}

// A special made by the bonus: a ring of light opens on the cell and four twinkles spin out of it.
SkeletonRecipe special_made() {
  constexpr double kLength = 0.5;
  SkeletonRecipe s;
  s.name = "spblock_creat_eff";
  s.width = 160;
  s.height = 160;
  s.regions.push_back({"ring", 110, 110, draw_shock_ring});
  s.regions.push_back({"twinkle", 26, 26, draw_spark});
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  SkeletonAnimation anim;
  anim.name = "animation";
  add_piece(s, "ring", "ring", 110, 110);
  // Grows to 110 * 1.35 = 148.5 px, inside the 160 px area, and fades over the same half second.
  anim.bones.push_back({"ring", {}, {}, {{0, 0.3, 0.3}, {kLength, 1.35, 1.35}}});
  anim.slots.push_back({"ring", {{0, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  for (int i = 0; i < 4; ++i) {
    const std::string piece = "twinkle" + std::to_string(i);
    add_piece(s, piece, "twinkle", 26, 26);
    // Gives the diagonals 45, 135, 225 and 315 degrees. The twinkles start 12 units out, so they
    // are already apart at time 0.
    const double a = (45 + 90 * i) * M_PI / 180;
    anim.bones.push_back({piece,
                          {{0, 12 * std::cos(a), 12 * std::sin(a)}, {kLength, 58 * std::cos(a), 58 * std::sin(a)}},
                          {{0, 0}, {kLength, 120}},
                          {{0, 0.5, 0.5}, {kLength * 0.4, 1.3, 1.3}, {kLength, 0.5, 0.5}}});
    anim.slots.push_back({piece, {{0, "ffffffff"}, {kLength * 0.6, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  }
  s.animations.push_back(anim);
  return s;
}

}  // namespace

// The two missile halves share a size and a draw function; the small lambdas merely fix which way
// the nose points.
std::vector<FrameRecipe> special_effect_frames() {
  return {
      {"light1.webp", 76, 40, draw_trail},
      {"missile_L.webp", 64, 40, [](cairo_t* cr, double w, double h) { draw_missile_half(cr, w, h, true); }},
      {"missile_R.webp", 64, 40, [](cairo_t* cr, double w, double h) { draw_missile_half(cr, w, h, false); }},
      {"light_0.webp", 100, 100, draw_light_burst},
  };
}

std::vector<FrameRecipe> lightning_frames() {
  const int heights[4] = {51, 47, 34, 37};
  std::vector<FrameRecipe> f;
  // Counts from 1 because light_0 is the burst among the special effects. The bolt scales with the
  // height given here, and i is captured by value so that each recipe keeps its own frame number.
  for (int i = 1; i <= 4; ++i) {
    f.push_back({"light_" + std::to_string(i) + ".webp", 76, heights[i - 1],
                 [i](cairo_t* cr, double w, double h) { draw_bolt(cr, w, h, i); }});
  }
  return f;
}

// Appends to the caller's table and leaves its existing entries alone. The two blasts share one
// recipe builder and differ in size, length and seed.
void add_special_effects(std::vector<SkeletonRecipe>& table) {
  table.push_back(explosion("boom", 240, 0.5, 0xb00a1u));
  table.push_back(explosion("boom_big", 560, 0.7, 0xb00b2u));
  table.push_back(marble_wipe());
  table.push_back(special_made());
}

}  // namespace assetgen
