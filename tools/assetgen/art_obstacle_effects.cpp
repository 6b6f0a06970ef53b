// What the obstacles do when they are hit: the rings that fly off the 2x2
// block, the tumbling dice, the spider running off and its web being spun or
// torn, and the short bursts of breaking ice, a popping bubble and a can that
// is dented, then burst.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/lcg.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/sheet_table.h"
#include "tools/assetgen/skeleton_table.h"

namespace assetgen {
namespace {

constexpr Rgb kRingGold = {1.0, 0.78, 0.25};
constexpr Rgb kRingOrange = {1.0, 0.6, 0.2};
constexpr Rgb kIce = {0.62, 0.88, 1.0};

// The ring slots of the 2x2 block picture (152 px), so a flying ring is the
// very ring that went missing from it.
constexpr double kBlockSide = 152;
constexpr double kRecess = kBlockSide * 0.43;
constexpr double kInnerRing = kRecess * 0.14;
constexpr double kRingStep = (kRecess * 0.92 - kInnerRing) / 8;

double ring_radius(int slot) { return kInnerRing + kRingStep * slot; }

void draw_flying_ring(cairo_t* cr, double w, double h, int slot) {
  const double cx = w / 2, cy = h / 2, rr = ring_radius(slot);
  const Rgb ring = slot % 2 == 0 ? kRingGold : kRingOrange;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
  cairo_set_line_width(cr, kRingStep * 0.72);
  set_colour(cr, darken(ring, 0.45));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, kRingStep * 0.5);
  set_colour(cr, ring);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, rr, M_PI * 1.1, M_PI * 1.45);
  cairo_set_line_width(cr, kRingStep * 0.2);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.85);
  cairo_stroke(cr);
  cairo_new_path(cr);
  sparkle(cr, cx + rr * 0.7, cy - rr * 0.7, std::min(6.0, rr * 0.5), 0.9);
}

int ring_frame_side(int slot) { return static_cast<int>(std::ceil(2 * (ring_radius(slot) + kRingStep * 0.4))) + 8; }

// ---- Dice roll ----

constexpr int kRollWidth = 121, kRollHeight = 139;
constexpr int kRollFirst = 5, kRollLast = 18;

// One frame of the tumble: the die crouches, hops while turning over once and
// lands; the pips change as other faces come round.
void draw_dice_roll(cairo_t* cr, double w, double h, const Gem* colour, int frame) {
  constexpr double kHop = 16;
  const double t = static_cast<double>(frame - kRollFirst) / (kRollLast - kRollFirst);
  const double turn = (t * t * (3 - 2 * t)) * 2 * M_PI;
  const double squash = frame == kRollFirst || frame == kRollLast ? 0.08 : 0.0;
  const int face = 1 + (frame * 3) % 5;
  // At rest the die sits on the frame centre, where the board's dice stands.
  auto die_at = [&](double at, double angle, double alpha) {
    const double lift = std::sin(M_PI * at) * kHop;
    const double size = 1 - 0.1 * std::sin(M_PI * at);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2 - lift);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size * (1 + squash), size * (1 - squash));
    cairo_translate(cr, -38, -38);
    cairo_push_group(cr);
    draw_die(cr, 76, 76, colour, face);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  };
  // A shadow on the ground that shrinks as the die goes up.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2 + 40);
  cairo_scale(cr, 30 - std::sin(M_PI * t) * 8, 6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  if (t > 0 && t < 1) die_at(std::max(0.0, t - 0.08), turn - 0.5, 0.25);  // motion trail
  die_at(t, turn, 1.0);
  if (frame == kRollLast) {
    for (int side : {-1, 1}) {
      cairo_new_path(cr);
      sparkle(cr, w / 2 + side * 48, h / 2 + 30, 6, 0.8);
    }
  }
}

// ---- Spider webs ----

constexpr int kSpokes = 8;
constexpr double kSpokeTurn = 0.2;
constexpr double kWebRings[4] = {0.16, 0.3, 0.45, 0.62};
constexpr double kWebSide = 76;  // the web picture on a piece

// The threads of the web on a piece (the same geometry as the web picture):
// `spokes` of its eight spokes and the first `segments` of its 32 ring
// threads, in a 76 px box around (cx, cy).
void web_threads(cairo_t* cr, double cx, double cy, int spokes, int segments, double alpha) {
  const double reach = std::hypot(kWebSide, kWebSide) * 0.55;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - kWebSide / 2, cy - kWebSide / 2, kWebSide, kWebSide);
  cairo_clip(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (segments > 0) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kWebSide * 0.48, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.9, 0.92, 1.0, 0.12 * alpha * segments / 32.0);
    cairo_fill(cr);
  }
  for (int pass = 0; pass < 2; ++pass) {
    cairo_set_line_width(cr, pass == 0 ? 2.6 : 1.3);
    if (pass == 0)
      cairo_set_source_rgba(cr, 0.1, 0.1, 0.25, 0.35 * alpha);
    else
      cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * alpha);
    cairo_new_path(cr);
    for (int i = 0; i < spokes; ++i) {
      const double a = 2 * M_PI * i / kSpokes + kSpokeTurn;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + std::cos(a) * reach, cy + std::sin(a) * reach);
    }
    int drawn = 0;
    for (double ring : kWebRings) {
      const double rr = ring * kWebSide, sag = rr * 0.78;
      for (int i = 0; i < kSpokes && drawn < segments; ++i, ++drawn) {
        const double a0 = 2 * M_PI * i / kSpokes + kSpokeTurn;
        const double a1 = 2 * M_PI * (i + 1) / kSpokes + kSpokeTurn;
        const double am = (a0 + a1) / 2;
        cairo_move_to(cr, cx + std::cos(a0) * rr, cy + std::sin(a0) * rr);
        cairo_curve_to(cr, cx + std::cos(am) * sag, cy + std::sin(am) * sag, cx + std::cos(am) * sag,
                       cy + std::sin(am) * sag, cx + std::cos(a1) * rr, cy + std::sin(a1) * rr);
      }
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

constexpr int kSpunFrames = 13, kTornFrames = 10;

// The spider has run off up and to the left; its line stays and the web grows
// from the centre, spokes first, then the rings.
void draw_web_spun(cairo_t* cr, double w, double h, int frame) {
  const double cx = w / 2 - 2, cy = h / 2 + 0.5;  // the frame sits 2 px right of and 0.5 px above the cell centre
  const int spokes = std::clamp((frame - 1) * 2, 0, kSpokes);
  const int segments = std::clamp((frame - 5) * 4, 0, 32);
  web_threads(cr, cx, cy, spokes, segments, 1.0);
  const double fade = 1.0 - static_cast<double>(frame - 1) / (kSpunFrames - 1);
  if (fade > 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, 2, 2);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * fade);
    cairo_stroke(cr);
  }
}

// The web snaps into four pieces that drift apart, turn and fade.
void draw_web_torn(cairo_t* cr, double w, double h, int frame) {
  const double cx = w / 2 - 1.5, cy = h / 2 - 3;  // the frame sits 1.5 px right of and 3 px below the cell centre
  const double t = static_cast<double>(frame - 1) / (kTornFrames - 1);
  for (int q = 0; q < 4; ++q) {
    const double a = M_PI / 4 + q * M_PI / 2;
    const double drift = t * 16;
    cairo_save(cr);
    cairo_translate(cr, cx + std::cos(a) * drift, cy + std::sin(a) * drift + t * t * 6);
    cairo_rotate(cr, (q % 2 == 0 ? 1 : -1) * t * 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 60, a - M_PI / 4 + 0.04, a + M_PI / 4 - 0.04);
    cairo_close_path(cr);
    cairo_clip(cr);
    web_threads(cr, 0, 0, kSpokes, 32, 1.0 - t * 0.9);
    cairo_restore(cr);
  }
  if (frame > 1 && frame < 6) {
    cairo_new_path(cr);
    sparkle(cr, cx, cy, 10 - frame, 0.9);
  }
}

// ---- Bursts ----

void draw_ice_shard(cairo_t* cr, double w, double h, int variant) {
  const std::vector<Point> shapes[3] = {
      {{w * 0.5, 2}, {w - 2, h * 0.7}, {w * 0.3, h - 2}},
      {{2, h * 0.3}, {w * 0.8, 2}, {w - 2, h * 0.6}, {w * 0.35, h - 2}},
      {{w * 0.2, 2}, {w - 2, h * 0.45}, {w * 0.15, h - 2}},
  };
  rounded_polygon(cr, shapes[variant % 3], 1.5);
  fill_vertical(cr, 0, h, {0.92, 0.98, 1.0}, kIce, 0.95);
  outline(cr, {0.35, 0.65, 0.95}, 1.4);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.35, h * 0.3);
  cairo_line_to(cr, w * 0.55, h * 0.55);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_stroke(cr);
}

void draw_glow(cairo_t* cr, double w, double h, Rgb colour) {
  const double r = std::min(w, h) / 2;
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(glow, 0.45, colour.r, colour.g, colour.b, 0.6);
  cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

void draw_bubble_rim(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 3;
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  cairo_pattern_t* film = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgba(film, 0, 0.5, 0.9, 1.0, 0.9);
  cairo_pattern_add_color_stop_rgba(film, 0.5, 1.0, 0.6, 0.9, 0.85);
  cairo_pattern_add_color_stop_rgba(film, 1, 0.5, 1.0, 0.8, 0.9);
  cairo_set_source(cr, film);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_pattern_destroy(film);
}

void draw_droplet(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 1;
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  fill_lit(cr, w / 2, h / 2, r, {0.95, 1.0, 1.0}, {0.6, 0.85, 1.0}, {0.35, 0.6, 0.9}, 0.9);
  cairo_new_path(cr);
  gloss(cr, w / 2 - r * 0.3, h / 2 - r * 0.35, r * 0.35, r * 0.2, -0.6, 0.9);
}

void draw_metal_bit(cairo_t* cr, double w, double h, int variant) {
  const std::vector<Point> shapes[3] = {
      {{2, 2}, {w - 2, h * 0.3}, {w * 0.7, h - 2}, {w * 0.1, h * 0.7}},
      {{w * 0.4, 2}, {w - 2, h * 0.5}, {w * 0.4, h - 2}, {2, h * 0.5}},
      {{2, h * 0.2}, {w - 2, 2}, {w * 0.8, h - 2}},
  };
  rounded_polygon(cr, shapes[variant % 3], 1.2);
  fill_vertical(cr, 0, h, {0.95, 0.96, 1.0}, {0.5, 0.52, 0.6});
  outline(cr, kInk, 1.4);
}

void draw_label_bit(cairo_t* cr, double w, double h) {
  rounded_rect(cr, 2, 2, w - 4, h - 4, 3);
  fill_vertical(cr, 0, h, {0.95, 0.3, 0.3}, {0.7, 0.1, 0.18});
  outline(cr, kInk, 1.4);
}

void draw_bonk(cairo_t* cr, double w, double h) {
  rounded_polygon(cr, star_points(w / 2, h / 2, std::min(w, h) / 2 - 2, std::min(w, h) / 4, 8, -M_PI / 2), 1.5);
  fill_vertical(cr, 0, h, {1.0, 1.0, 0.85}, {1.0, 0.8, 0.25}, 0.95);
  outline(cr, {0.85, 0.5, 0.1}, 2);
}

void draw_twinkle(cairo_t* cr, double w, double h) { sparkle(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 1.0); }

struct Scatter {
  std::string region;
  int side;
  int count;
  double reach_lo, reach_hi;
  double fall;  // how far the pieces drop by the end
  double spin;  // degrees, either way
  uint32_t seed;
};

// Pieces of one region flying out from the centre, turning, dropping and fading by `length`.
void scatter(SkeletonRecipe& s, SkeletonAnimation& anim, const Scatter& p, double length) {
  Lcg lcg(p.seed);
  for (int i = 0; i < p.count; ++i) {
    const std::string name = p.region + "_" + std::to_string(i);
    add_piece(s, name, p.region, p.side, p.side);
    const double a = (i + lcg.range(-0.3, 0.3)) * 2 * M_PI / p.count + 0.4;
    const double reach = lcg.range(p.reach_lo, p.reach_hi);
    const double dx = std::cos(a) * reach, dy = std::sin(a) * reach;
    const double spin = (i % 2 == 0 ? 1 : -1) * p.spin * lcg.range(0.6, 1.0);
    anim.bones.push_back(
        {name,
         {{0, dx * 0.15, dy * 0.15}, {length * 0.4, dx * 0.7, dy * 0.7 - p.fall * 0.1}, {length, dx, dy - p.fall}},
         {{0, 0}, {length / 2, spin / 2}, {length, spin}},
         {{0, 1, 1}, {length, 0.5, 0.5}}});
    anim.slots.push_back({name, {{0, "ffffffff"}, {length * 0.55, "ffffffff"}, {length, "ffffff00"}}, {}});
  }
}

void add_glow(SkeletonRecipe& s, SkeletonAnimation& anim, const std::string& region, int side, double from, double to,
              double length) {
  add_piece(s, region, region, side, side);
  anim.bones.push_back({region, {}, {}, {{0, from, from}, {length, to, to}}});
  anim.slots.push_back({region, {{0, "ffffffff"}, {length, "ffffff00"}}, {{0, region}, {length, std::nullopt}}});
}

SkeletonRecipe base(const std::string& name) {
  SkeletonRecipe s;
  s.name = name;
  s.width = 152;
  s.height = 152;
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  return s;
}

// An ice block shatters: a cold flash and shards that fly out and drop.
SkeletonRecipe ice_break() {
  constexpr double kLength = 0.45;
  SkeletonRecipe s = base("ice");
  s.regions.push_back({"flash", 90, 90, [](cairo_t* cr, double w, double h) { draw_glow(cr, w, h, kIce); }});
  for (int v = 0; v < 3; ++v)
    s.regions.push_back(
        {"shard" + std::to_string(v), 24, 24, [v](cairo_t* cr, double w, double h) { draw_ice_shard(cr, w, h, v); }});
  SkeletonAnimation anim{"animation", {}, {}};
  add_glow(s, anim, "flash", 90, 0.6, 1.4, 0.25);
  for (int v = 0; v < 3; ++v)
    scatter(s, anim, {"shard" + std::to_string(v), 24, 3, 40, 62, 24, 300, 0x1ce0u + v}, kLength);
  s.animations.push_back(anim);
  return s;
}

// A bubble pops: its rim widens and vanishes, droplets spray out.
SkeletonRecipe bubble_pop() {
  constexpr double kLength = 0.35;
  SkeletonRecipe s = base("bubble");
  s.regions.push_back({"rim", 76, 76, draw_bubble_rim});
  s.regions.push_back({"drop", 12, 12, draw_droplet});
  SkeletonAnimation anim{"animation", {}, {}};
  add_glow(s, anim, "rim", 76, 0.9, 1.5, 0.2);
  scatter(s, anim, {"drop", 12, 8, 40, 56, 10, 0, 0xb0bbu}, kLength);
  s.animations.push_back(anim);
  return s;
}

// A can is dented: a bonk star flashes and a few sparks jump off.
SkeletonRecipe can_dent() {
  constexpr double kLength = 0.4;
  SkeletonRecipe s = base("can_1");
  s.regions.push_back({"bonk", 56, 56, draw_bonk});
  s.regions.push_back({"spark", 16, 16, draw_twinkle});
  SkeletonAnimation anim{"animation", {}, {}};
  add_glow(s, anim, "bonk", 56, 0.4, 1.2, 0.25);
  scatter(s, anim, {"spark", 16, 4, 34, 46, 0, 90, 0xca01u}, kLength);
  s.animations.push_back(anim);
  return s;
}

// A dented can bursts: metal bits and the torn label fly apart.
SkeletonRecipe can_burst() {
  constexpr double kLength = 0.5;
  SkeletonRecipe s = base("can_2");
  s.regions.push_back({"flash", 96, 96, [](cairo_t* cr, double w, double h) { draw_glow(cr, w, h, kMetal); }});
  for (int v = 0; v < 3; ++v)
    s.regions.push_back(
        {"bit" + std::to_string(v), 20, 20, [v](cairo_t* cr, double w, double h) { draw_metal_bit(cr, w, h, v); }});
  s.regions.push_back({"label", 22, 22, draw_label_bit});
  SkeletonAnimation anim{"animation", {}, {}};
  add_glow(s, anim, "flash", 96, 0.5, 1.3, 0.25);
  for (int v = 0; v < 3; ++v)
    scatter(s, anim, {"bit" + std::to_string(v), 20, 2, 44, 66, 30, 360, 0xca20u + v}, kLength);
  scatter(s, anim, {"label", 22, 2, 36, 50, 36, 200, 0xca2fu}, kLength);
  s.animations.push_back(anim);
  return s;
}

}  // namespace

void add_obstacle_effect_frames(std::vector<FrameRecipe>& f) {
  // Ring i + 2 of the stack is slot i + 1 of the block picture (slot 0 is its core).
  for (int n = 2; n <= 9; ++n) {
    const int side = ring_frame_side(n - 1);
    f.push_back({"ring2_" + std::to_string(n) + ".webp", side, side,
                 [n](cairo_t* cr, double w, double h) { draw_flying_ring(cr, w, h, n - 1); }});
  }
  f.push_back({"spider.webp", 76, 76, draw_spider});
  for (int n = 1; n <= kSpunFrames; ++n)
    f.push_back({"spider1_" + std::to_string(n) + ".webp", 85, 97,
                 [n](cairo_t* cr, double w, double h) { draw_web_spun(cr, w, h, n); }});
  for (int n = 1; n <= kTornFrames; ++n)
    f.push_back({"spider2_" + std::to_string(n) + ".webp", 89, 89,
                 [n](cairo_t* cr, double w, double h) { draw_web_torn(cr, w, h, n); }});
}

void add_dice_roll_frames(std::vector<FrameRecipe>& f) {
  for (int frame = kRollFirst; frame <= kRollLast; ++frame) {
    f.push_back({"dice_w_" + std::to_string(frame) + ".webp", kRollWidth, kRollHeight,
                 [frame](cairo_t* cr, double w, double h) { draw_dice_roll(cr, w, h, nullptr, frame); }});
    for (Gem g : kAllGems) {
      f.push_back({"dice_" + std::string(1, gem_style(g).letter) + "_" + std::to_string(frame) + ".webp", kRollWidth,
                   kRollHeight, [g, frame](cairo_t* cr, double w, double h) { draw_dice_roll(cr, w, h, &g, frame); }});
    }
  }
}

void add_obstacle_effects(std::vector<SkeletonRecipe>& table) {
  table.push_back(ice_break());
  table.push_back(bubble_pop());
  table.push_back(can_dent());
  table.push_back(can_burst());
}

}  // namespace assetgen
