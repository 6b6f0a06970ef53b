// The boosters at work: the booster missiles' heads, the ring turning over an
// armed booster, the six coloured syringes, the wand's lights and lightning,
// the explanation box, and the skeletal animations of the hammer blow
// ("item_hammer"), the wand ("magicwand") and the shuffle banner
// ("event_shuffling").
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_hud.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/sheet_table.h"
#include "tools/assetgen/skeleton_table.h"

namespace assetgen {
namespace {

// Draws the booster pictures and builds three skeletal animations around them. One entry point
// appends single pictures and the other appends recipes; both store drawing functions that take a
// context, a width and a height, and a lambda supplies the colour, direction or frame number where
// a picture needs one. draw_magic_light is a frame of its own and also the hammer's flash and the
// wand's twinkles, so a change to it shows in those three places.
constexpr Rgb kMagic = {0.78, 0.55, 1.0};
constexpr Rgb kMagicCore = {1.0, 0.92, 1.0};
constexpr Rgb kGlass = {0.92, 0.96, 1.0};
constexpr Rgb kNeedle = {0.72, 0.76, 0.84};

void halo(cairo_t* cr, double cx, double cy, double r, Rgb c, double inner_alpha) {
  // The middle stop, at 0.4 of the radius, has half the inner alpha, which gathers the light near
  // the centre: 0.8 falls to 0.4 there and to 0 at r, so the circle has no visible edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, inner_alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, inner_alpha * 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A booster missile's head with a glow around it: the blue one points left, the red one up.
void draw_drill(cairo_t* cr, double w, double h, bool blue) {
  halo(cr, w / 2, h / 2, std::min(w, h) / 2, blue ? Rgb{0.5, 0.75, 1.0} : Rgb{1.0, 0.6, 0.5}, 0.8);
  cairo_save(cr);
  // This maps x to w - x, so the sideways missile faces left. The shift must come before the flip,
  // or the picture would land at negative x, outside the area.
  if (blue) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  draw_booster_missile(cr, w, h, blue ? Rgb{0.2, 0.45, 0.95} : Rgb{0.92, 0.2, 0.2}, !blue);
  cairo_restore(cr);
}

// The ring over an armed booster: a dashed golden circle with two bright sparks, so its turning shows.
void draw_item_use(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 6;
  const double dash[] = {14, 8};
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, 7);
  set_colour(cr, kInk, 0.6);
  cairo_stroke_preserve(cr);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 4);
  set_colour(cr, {1.0, 0.85, 0.25});
  cairo_stroke(cr);
  // The dash pattern belongs to the context and would carry over to later strokes, so it is
  // switched off before the sparks. Their different sizes make half a turn distinguishable from
  // none.
  cairo_set_dash(cr, nullptr, 0, 0);
  sparkle(cr, cx + r, cy, 12, 1.0);
  sparkle(cr, cx - r, cy, 9, 0.9);
}

// A syringe full of one jewel colour, needle to the lower left.
void draw_colour_syringe(cairo_t* cr, double w, double h, Gem gem) {
  const GemStyle& g = gem_style(gem);
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // The syringe is laid out upright around the origin with the needle towards negative y. Turning
  // by -135 degrees sends (0, -1) to about (-0.71, 0.71), the lower left because y grows
  // downwards. Lengths are fractions of s, from the needle tip at -0.48 to the plate's end at
  // 0.42.
  cairo_rotate(cr, -M_PI / 4 - M_PI / 2);
  cairo_new_path(cr);
  cairo_rectangle(cr, -s * 0.015, -s * 0.48, s * 0.03, s * 0.17);
  set_colour(cr, kNeedle);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.2);
  cairo_new_path(cr);
  rounded_rect(cr, -s * 0.12, -s * 0.32, s * 0.24, s * 0.5, s * 0.04);
  set_colour(cr, kGlass, 0.95);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 2.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, -s * 0.09, -s * 0.29, s * 0.18, s * 0.36);
  fill_vertical(cr, -s * 0.29, s * 0.07, g.light, g.dark);
  cairo_new_path(cr);
  rounded_rect(cr, -s * 0.12, -s * 0.32, s * 0.24, s * 0.5, s * 0.04);
  outline(cr, kInk, 2.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, -s * 0.035, s * 0.18, s * 0.07, s * 0.17);
  set_colour(cr, kNeedle);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.5);
  cairo_new_path(cr);
  rounded_rect(cr, -s * 0.16, s * 0.34, s * 0.32, s * 0.08, s * 0.03);
  set_colour(cr, g.base);
  cairo_fill_preserve(cr);
  outline(cr, kInk, 1.8);
  cairo_restore(cr);
  // Drawn after the restore, so the position and angle are in the picture's own coordinates, not
  // the turned ones.
  gloss(cr, w * 0.52, h * 0.46, s * 0.05, s * 0.15, -M_PI / 4, 0.6);
}

// The wand's light: a violet star of eight rays around a white core.
void draw_magic_light(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  halo(cr, cx, cy, r, kMagic, 0.9);
  cairo_new_path(cr);
  rounded_polygon(cr, star_points(cx, cy, r * 0.95, r * 0.22, 8, 0), 1.0);
  set_colour(cr, kMagicCore, 0.9);
  cairo_fill(cr);
  halo(cr, cx, cy, r * 0.35, kWhite, 1.0);
}

// One frame of the wand's lightning: a zigzag bolt along the width, different in each frame.
void draw_magic_bolt(cairo_t* cr, double w, double h, int frame) {
  const double cy = h / 2, amp = h * 0.32;
  const int kinks = 5 + frame;
  cairo_new_path(cr);
  cairo_move_to(cr, 0, cy);
  for (int i = 1; i < kinks; ++i) {
    // The sign alternates and the size varies from 0.5 to 1, in a fixed pattern that repeats on
    // every run. In frame 1 with h = 51, amp is 16.32: i = 1 gives +0.5 and y 33.66, i = 2 gives
    // -0.75 and y 13.26.
    const double side = ((i + frame) % 2 == 0 ? 1 : -1) * (0.5 + 0.5 * ((i * 7 + frame * 3) % 5) / 4.0);
    cairo_line_to(cr, w * i / kinks, cy + side * amp);
  }
  cairo_line_to(cr, w, cy);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The glow reaches at most 0.32 h plus half of 0.28 h, or 0.46 h from the middle, so it stays
  // inside the picture. Round joins prevent long spikes at the kinks.
  cairo_set_line_width(cr, h * 0.28);
  set_colour(cr, kMagic, 0.45);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, h * 0.1);
  set_colour(cr, kMagicCore);
  cairo_stroke(cr);
}

// The explanation box: a dark, translucent rounded panel whose edges stay within the outer third (nine slices).
void draw_explain_panel(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  rounded_rect(cr, 3, 3, w - 6, h - 6, 30);
  cairo_set_source_rgba(cr, 0.08, 0.05, 0.2, 0.82);
  cairo_fill_preserve(cr);
  outline(cr, {1.0, 0.85, 0.35}, 4);
}

// The hammer rises, swings down onto the cell and strikes with a flash.
SkeletonRecipe hammer_blow() {
  SkeletonRecipe s;
  s.name = "item_hammer";
  s.width = 260;
  s.height = 260;
  s.regions.push_back({"hammer", 150, 150, draw_booster_hammer});
  s.regions.push_back({"flash", 120, 120, draw_magic_light});
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  SkeletonAnimation anim;
  anim.name = "animation";
  add_piece(s, "flash", "flash", 120, 120);
  // The flash stays at zero alpha until 0.38 and is solid at 0.42, around the hammer's landing at
  // 0.4, so the two sets of keys must move together.
  anim.bones.push_back({"flash", {}, {}, {{0, 0.1, 0.1}, {0.38, 0.1, 0.1}, {0.45, 1.5, 1.5}, {0.7, 2.0, 2.0}}});
  anim.slots.push_back({"flash", {{0, "ffffff00"}, {0.38, "ffffff00"}, {0.42, "ffffffff"}, {0.7, "ffffff00"}}, {}});
  add_piece(s, "hammer", "hammer", 150, 150);
  // The hammer winds up to 40 degrees, swings through 75 degrees between 0.25 and 0.4, then
  // rebounds from -35 to -28 and settles at -30.
  anim.bones.push_back({"hammer",
                        {{0, 50, 60}, {0.25, 60, 80}, {0.4, 20, 20}, {0.7, 20, 24}},
                        {{0, 10}, {0.25, 40}, {0.4, -35}, {0.5, -28}, {0.7, -30}},
                        {{0, 0.8, 0.8}, {0.4, 1.0, 1.0}}});
  anim.slots.push_back({"hammer", {{0, "ffffffff"}, {0.55, "ffffffff"}, {0.7, "ffffff00"}}, {}});
  s.animations.push_back(anim);
  return s;
}

// The wand waves over the tapped jewel, dropping twinkles.
SkeletonRecipe wand_wave() {
  SkeletonRecipe s;
  s.name = "magicwand";
  s.width = 240;
  s.height = 240;
  s.regions.push_back({"wand", 130, 130, draw_booster_wand});
  s.regions.push_back({"twinkle", 40, 40, draw_magic_light});
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  SkeletonAnimation anim;
  anim.name = "animation";
  add_piece(s, "wand", "wand", 130, 130);
  anim.bones.push_back({"wand",
                        {{0, 40, 50}, {0.25, -20, 60}, {0.5, 40, 50}},
                        {{0, -20}, {0.25, 25}, {0.5, -20}},
                        {{0, 0.7, 0.7}, {0.15, 1.0, 1.0}}});
  anim.slots.push_back({"wand", {{0, "ffffffff"}, {0.4, "ffffffff"}, {0.5, "ffffff00"}}, {}});
  for (int i = 0; i < 5; ++i) {
    const std::string piece = "twinkle" + std::to_string(i);
    add_piece(s, piece, "twinkle", 40, 40);
    // The twinkles leave (0, 20) at 72-degree steps: the first ends at (0, 90), the second at
    // about (-66.6, 41.6).
    const double a = (90 + 72 * i) * M_PI / 180;
    anim.bones.push_back({piece,
                          {{0, 0, 20}, {0.5, 70 * std::cos(a), 20 + 70 * std::sin(a)}},
                          {{0, 0}, {0.5, 180}},
                          {{0, 0.3, 0.3}, {0.25, 1.1, 1.1}, {0.5, 0.4, 0.4}}});
    anim.slots.push_back({piece, {{0, "ffffffff"}, {0.3, "ffffffff"}, {0.5, "ffffff00"}}, {}});
  }
  s.animations.push_back(anim);
  return s;
}

void draw_shuffle_banner(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  rounded_rect(cr, 4, 4, w - 8, h - 8, h / 2 - 4);
  fill_vertical(cr, 4, h - 4, {0.62, 0.42, 1.0}, {0.36, 0.18, 0.7});
  outline(cr, kInk, 4);
  cairo_new_path(cr);
  // Three curved arrows in a ring say "mixed again" in every language.
  const double cx = w / 2, cy = h / 2, r = h * 0.26;
  cairo_set_line_width(cr, h * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 3; ++k) {
    // An arrow gets a third of the circle but its arc stops 0.6 radians short, which leaves room
    // for the head before the next arrow.
    const double a0 = k * 2 * M_PI / 3 + 0.25, a1 = a0 + 2 * M_PI / 3 - 0.6;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    set_colour(cr, {1.0, 0.92, 0.5});
    cairo_stroke(cr);
    // Angles grow clockwise on screen, so t, a quarter turn past a1, is the direction of travel at
    // the arc's end. The tip lies 0.1 h ahead along t and the back corners 2.3 radians to either
    // side of it.
    const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1), t = a1 + M_PI / 2;
    cairo_move_to(cr, ex + std::cos(t) * h * 0.1, ey + std::sin(t) * h * 0.1);
    cairo_line_to(cr, ex + std::cos(t + 2.3) * h * 0.08, ey + std::sin(t + 2.3) * h * 0.08);
    cairo_line_to(cr, ex + std::cos(t - 2.3) * h * 0.08, ey + std::sin(t - 2.3) * h * 0.08);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
}

// A banner swells in the middle of the screen while jewels of every colour circle around it, then it fades.
SkeletonRecipe shuffle_banner() {
  constexpr double kLength = 1.0;
  SkeletonRecipe s;
  s.name = "event_shuffling";
  s.width = 600;
  s.height = 400;
  s.regions.push_back({"banner", 440, 120, draw_shuffle_banner});
  for (Gem g : kAllGems) {
    // Captured by value, because the region keeps the lambda after the loop variable is gone.
    s.regions.push_back({std::string("gem_") + gem_style(g).letter, 60, 60,
                         [g](cairo_t* cr, double w, double h) { draw_jewel(cr, w, h, g); }});
  }
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  SkeletonAnimation anim;
  anim.name = "animation";
  for (size_t i = 0; i < kAllGems.size(); ++i) {
    const std::string piece = "gem" + std::to_string(i);
    // The region name must be built from the letter exactly as above, while the piece itself is
    // numbered.
    add_piece(s, piece, std::string("gem_") + gem_style(kAllGems[i]).letter, 60, 60);
    std::vector<TranslateKey> path;
    for (int k = 0; k <= 4; ++k) {
      // The jewels start 60 degrees apart on an ellipse, and five keys take them once around, the
      // last matching the first. Jewel 1 starts at about (115, 104) and is at (-199, 60) after a
      // quarter of the time.
      const double a = (60.0 * static_cast<double>(i) + 90.0 * k) * M_PI / 180;
      path.push_back({kLength * k / 4, 230 * std::cos(a), 120 * std::sin(a)});
    }
    anim.bones.push_back({piece, path, {{0, 0}, {kLength, 360}}, {}});
    anim.slots.push_back({piece, {{0, "ffffff00"}, {0.15, "ffffffff"}, {0.8, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  }
  // Added after the jewels so that they pass behind the banner.
  add_piece(s, "banner", "banner", 440, 120);
  anim.bones.push_back({"banner", {}, {}, {{0, 0.2, 0.2}, {0.2, 1.1, 1.1}, {0.3, 1.0, 1.0}, {kLength, 1.0, 1.0}}});
  anim.slots.push_back({"banner", {{0, "ffffffff"}, {0.8, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  s.animations.push_back(anim);
  return s;
}

}  // namespace

void add_booster_frames(std::vector<FrameRecipe>& f) {
  f.push_back({"drill_b.webp", 96, 76, [](cairo_t* cr, double w, double h) { draw_drill(cr, w, h, true); }});
  f.push_back({"drill_r.webp", 76, 96, [](cairo_t* cr, double w, double h) { draw_drill(cr, w, h, false); }});
  f.push_back({"item_use.webp", 112, 112, draw_item_use});
  for (Gem g : kAllGems) {
    f.push_back({std::string("item_syringe_") + gem_style(g).letter + ".webp", 82, 84,
                 [g](cairo_t* cr, double w, double h) { draw_colour_syringe(cr, w, h, g); }});
  }
  f.push_back({"magiclight_0.webp", 100, 100, draw_magic_light});
  // Bolt frames count from 1, hence the i - 1 below. Swing and thickness scale with the height, so
  // frame 3, 34 high, can swing 10.9 from the middle and frame 1, 51 high, 16.3.
  const int heights[4] = {51, 47, 34, 37};
  for (int i = 1; i <= 4; ++i) {
    f.push_back({"magiclight_" + std::to_string(i) + ".webp", 76, heights[i - 1],
                 [i](cairo_t* cr, double w, double h) { draw_magic_bolt(cr, w, h, i); }});
  }
  f.push_back({"tutorial_bg.webp", 120, 120, draw_explain_panel});
}

void add_booster_effects(std::vector<SkeletonRecipe>& table) {
  table.push_back(hammer_blow());
  table.push_back(wand_wave());
  table.push_back(shuffle_banner());
}

}  // namespace assetgen
