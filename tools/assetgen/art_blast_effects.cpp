// Effects of the turn: the burst on a star mark of the score gauge when a
// star is reached ("starpoint"), the banner of a cleared stage
// ("event_clear") and the marker on the cell the automatic player is about
// to tap ("event_auto").
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/paint.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/skeleton_table.h"

namespace assetgen {
namespace {

// Builds four recipes for skeletal animations and appends them to the caller's table. A recipe
// stores its pictures as regions (a name, a size and a drawing function that is not called here),
// then the bones, pieces and timelines that refer to one another by name. add_piece takes the
// piece's own name and then its region's name, and the timelines repeat the piece's name, so
// renaming a piece means changing its timelines too. The builders share no state except the colour
// constants.
constexpr Rgb kGold = {1.0, 0.80, 0.16};
constexpr Rgb kGoldDeep = {0.86, 0.52, 0.06};
constexpr Rgb kRibbon = {0.86, 0.20, 0.36};

void draw_gold_star(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 3;
  rounded_polygon(cr, star_points(w / 2, h / 2 + 1, r, r * 0.48, 5, -M_PI / 2), 2.5);
  fill_vertical(cr, h / 2 - r, h / 2 + r, lighten(kGold, 0.35), kGoldDeep);
  outline(cr, darken(kGoldDeep, 0.45), 2.5);
  gloss(cr, w / 2 - r * 0.2, h / 2 - r * 0.35, r * 0.28, r * 0.14, -0.5, 0.6);
}

void draw_glow_ring(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 2;
  // Cairo extends the first stop inwards, and its alpha is 0, so the middle stays clear. In a
  // 100-unit picture r is 48: clear up to 21.6, brightest near 40, clear again at 48.
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, r * 0.45, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0);
  cairo_pattern_add_color_stop_rgba(glow, 0.7, 1, 0.88, 0.35, 0.85);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.2, 0);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

void draw_twinkle(cairo_t* cr, double w, double h) {
  sparkle(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 1.0);
  cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 7, 0, 2 * M_PI);
  set_colour(cr, lighten(kGold, 0.5));
  cairo_fill(cr);
}

// A ribbon with forked ends.
void draw_clear_banner(cairo_t* cr, double w, double h) {
  const double band_top = h * 0.22, band_bottom = h * 0.78, notch = h * 0.16;
  cairo_move_to(cr, 4, band_top);
  cairo_line_to(cr, w - 4, band_top);
  cairo_line_to(cr, w - 4 - notch, h / 2);
  cairo_line_to(cr, w - 4, band_bottom);
  cairo_line_to(cr, 4, band_bottom);
  cairo_line_to(cr, 4 + notch, h / 2);
  cairo_close_path(cr);
  fill_vertical(cr, band_top, band_bottom, lighten(kRibbon, 0.25), darken(kRibbon, 0.25));
  outline(cr, darken(kRibbon, 0.6), 4);
  // The words are the game's, written over the band in the player's language.
  cairo_new_path(cr);
}

void draw_rays(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  // The twelve wedges stand 30 degrees apart and are about 12.6 degrees wide. They gather in one
  // path that is filled once, so the translucent colour does not build up where they meet.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a - 0.11), cy + r * std::sin(a - 0.11));
    cairo_line_to(cr, cx + r * std::cos(a + 0.11), cy + r * std::sin(a + 0.11));
    cairo_close_path(cr);
  }
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.95, 0.7, 0.75);
  cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.85, 0.4, 0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

// A reached star: the star pops out of the mark with a ring of light and sparks.
SkeletonRecipe star_point() {
  constexpr double kLength = 0.6;
  SkeletonRecipe s;
  s.name = "starpoint";
  s.width = 140;
  s.height = 140;
  s.regions.push_back({"ring", 100, 100, draw_glow_ring});
  s.regions.push_back({"star", 46, 46, draw_gold_star});
  s.regions.push_back({"spark", 16, 16, draw_twinkle});
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  // Pieces added first lie behind later ones, so the order of these calls sets the stacking: ring,
  // star, then sparks.
  add_piece(s, "ring", "ring", 100, 100);
  add_piece(s, "star", "star", 46, 46);

  SkeletonAnimation anim;
  anim.name = "animation";
  // A bone entry holds its name, then translate, rotate and scale keys, with the time first in a
  // key. The ring grows to 1.4 x 100 = 140, the recipe's full width.
  anim.bones.push_back({"ring", {}, {}, {{0, 0.3, 0.3}, {kLength, 1.4, 1.4}}});
  anim.slots.push_back({"ring", {{0, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  // The star overshoots to 1.5 before it settles. Its turn ends at 72 degrees, a fifth of a
  // circle, so the five-pointed shape looks upright again.
  anim.bones.push_back({"star",
                        {},
                        {{0, 0}, {0.2, 40}, {0.4, 72}},
                        {{0, 0.2, 0.2}, {0.18, 1.5, 1.5}, {0.32, 1.0, 1.0}, {kLength, 1.1, 1.1}}});
  // The last two digits are alpha. The repeated opaque key at 0.45 holds the star solid until
  // then; without it the fade would begin at time 0.
  anim.slots.push_back({"star", {{0, "ffffffff"}, {0.45, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  for (int i = 0; i < 5; ++i) {
    const std::string name = "spark" + std::to_string(i);
    add_piece(s, name, "spark", 16, 16);
    // The first spark flies straight up and the others follow at 72-degree steps: for i = 1 the
    // angle is 162 degrees and the end point about (-53.3, 17.3).
    const double a = M_PI / 2 + i * 2 * M_PI / 5;
    anim.bones.push_back(
        {name, {{0, 0, 0}, {kLength, 56 * std::cos(a), 56 * std::sin(a)}}, {}, {{0, 0.6, 0.6}, {kLength, 1.2, 1.2}}});
    anim.slots.push_back({name, {{0, "ffffff00"}, {0.1, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  }
  // push_back copies the animation, so this must come after the last timeline; later changes to
  // anim would not reach the recipe.
  s.animations.push_back(anim);
  return s;
}

// The cleared stage: rays turn behind a ribbon that bounces in, stars burst around it.
SkeletonRecipe event_clear() {
  constexpr double kLength = 1.8;
  SkeletonRecipe s;
  s.name = "event_clear";
  s.width = 640;
  s.height = 420;
  s.regions.push_back({"rays", 380, 380, draw_rays});
  s.regions.push_back({"banner", 600, 170, draw_clear_banner});
  s.regions.push_back({"star", 60, 60, draw_gold_star});
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  add_piece(s, "rays", "rays", 380, 380);

  SkeletonAnimation anim;
  anim.name = "animation";
  BoneTimeline rays{"rays", {}, {}, {{0, 0.2, 0.2}, {0.4, 1.0, 1.0}, {kLength, 1.1, 1.1}}};
  // Seven keys, 0.3 apart, turn the rays evenly to -180 degrees. The pattern repeats every 30
  // degrees, so the rays look the same at each key apart from their scale.
  for (int k = 0; k <= 6; ++k) rays.rotate.push_back({kLength * k / 6, -30.0 * k});
  anim.bones.push_back(rays);
  anim.slots.push_back({"rays", {{0, "ffffff00"}, {0.3, "ffffffff"}, {1.4, "ffffffff"}, {kLength, "ffffff00"}}, {}});

  // These are the stars' final places. A bone rests at 40 percent of the distance and its
  // translate keys add the other 60: star 0 rests at (-100, 28), moves by (-150, 42) and ends at
  // (-250, 70). The two factors must add up to 1.
  const double star_x[4] = {-250, 250, -170, 170}, star_y[4] = {70, 70, -90, -90};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "star" + std::to_string(i);
    add_piece(s, name, "star", 60, 60, star_x[i] * 0.4, star_y[i] * 0.4);
    // Starts are staggered from 0.25 for star 0 to 0.49 for star 3. The colour is opaque from time
    // 0, so it is the zero scale that hides a star until its delay has passed.
    const double delay = 0.25 + 0.08 * i;
    anim.bones.push_back({name,
                          {{0, 0, 0}, {delay, 0, 0}, {delay + 0.3, star_x[i] * 0.6, star_y[i] * 0.6}},
                          {{0, 0}, {delay + 0.3, i % 2 ? 60.0 : -60.0}},
                          {{0, 0, 0}, {delay, 0, 0}, {delay + 0.2, 1.2, 1.2}, {delay + 0.4, 0.9, 0.9}}});
    anim.slots.push_back({name, {{0, "ffffffff"}, {1.4, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  }

  // Added last so that the banner covers the rays and stars. The scale passes 1.15 and 0.95 before
  // resting at 1.0, which makes the bounce.
  add_piece(s, "banner", "banner", 600, 170);
  anim.bones.push_back({"banner",
                        {{0, 0, 40}, {0.3, 0, 0}},
                        {},
                        {{0, 0.1, 0.1}, {0.25, 1.15, 1.15}, {0.4, 0.95, 0.95}, {0.5, 1.0, 1.0}, {kLength, 1.0, 1.0}}});
  anim.slots.push_back({"banner", {{0, "ffffffff"}, {1.45, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  s.animations.push_back(anim);
  return s;
}

void draw_confetti(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  rounded_rect(cr, 1, 1, w - 2, h - 2, 2);
  // White lets the slot colour set the final shade, since the tint multiplies the picture; one
  // region thus serves six colours.
  set_colour(cr, kWhite);
  cairo_fill(cr);
}

// The celebration before the result: stars burst out of the centre and
// confetti of every jewel colour rains down.
SkeletonRecipe result_ani() {
  constexpr double kLength = 1.5;
  SkeletonRecipe s;
  s.name = "result_ani";
  s.width = 700;
  s.height = 900;
  s.regions.push_back({"star", 60, 60, draw_gold_star});
  s.regions.push_back({"confetti", 14, 22, draw_confetti});
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  SkeletonAnimation anim;
  anim.name = "01";
  for (int i = 0; i < 8; ++i) {
    const std::string name = "star" + std::to_string(i);
    add_piece(s, name, "star", 60, 60);
    const double a = i * 2 * M_PI / 8 + 0.2, reach = 230 + 40 * (i % 3);
    const double delay = 0.05 * (i % 4);
    anim.bones.push_back({name,
                          {{0, 0, 0}, {delay, 0, 0}, {delay + 0.6, reach * std::cos(a), reach * std::sin(a)}},
                          {{0, 0}, {kLength, i % 2 ? 180.0 : -180.0}},
                          {{0, 0.2, 0.2}, {delay + 0.3, 1.3, 1.3}, {kLength, 0.7, 0.7}}});
    anim.slots.push_back({name, {{0, "ffffffff"}, {1.0, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  }
  const char* const colours[6] = {"ff4d5aff", "4d8cffff", "ffd633ff", "4dd166ff", "b366ffff", "ff9933ff"};
  for (int i = 0; i < 18; ++i) {
    const std::string name = "confetti" + std::to_string(i);
    // The 18 columns run from x -320 to 309, starting above half the recipe's height of 900.
    // Falling by top + 300 cancels the differing start heights, so the pieces end at y -300: piece
    // 1 goes from (-283, 510) to (-253, -300) in 0.95.
    const double x = -320 + 37.0 * i, top = 470 + 40 * (i % 4);
    add_piece(s, name, "confetti", 14, 22, x, top);
    const double fall = 0.9 + 0.05 * (i % 5);
    anim.bones.push_back(
        {name, {{0, 0, 0}, {fall, (i % 2 ? 30.0 : -30.0), -(top + 300)}}, {{0, 0}, {fall, 360.0 * (i % 3 + 1)}}, {}});
    anim.slots.push_back({name, {{0, colours[i % 6]}, {kLength, colours[i % 6]}}, {}});
  }
  s.animations.push_back(anim);
  return s;
}

// A white-and-cyan target ring with a soft centre: clear on every jewel colour.
void draw_target_ring(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 4;
  // The dark line of width 9 shows as a rim of 2 on both sides of the cyan line of width 5.
  // cairo_stroke empties the path, so the circle is laid down again for the second line.
  cairo_set_line_width(cr, 9);
  cairo_arc(cr, w / 2, h / 2, r - 4, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.1, 0.2, 0.35, 0.8);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 5);
  cairo_arc(cr, w / 2, h / 2, r - 4, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.55, 0.95, 1.0, 1);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    cairo_move_to(cr, w / 2 + (r - 16) * std::cos(a), h / 2 + (r - 16) * std::sin(a));
    cairo_line_to(cr, w / 2 + (r + 2) * std::cos(a), h / 2 + (r + 2) * std::sin(a));
  }
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_stroke(cr);
}

void draw_target_glow(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2;
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.85);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.55, 0.95, 1.0, 0);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

// The automatic player's choice: a ring closes in on the cell and fades as the tap lands.
SkeletonRecipe event_auto() {
  constexpr double kLength = 0.5;
  SkeletonRecipe s;
  s.name = "event_auto";
  s.width = 160;
  s.height = 160;
  s.regions.push_back({"glow", 60, 60, draw_target_glow});
  s.regions.push_back({"ring", 100, 100, draw_target_ring});
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  add_piece(s, "glow", "glow", 60, 60);
  add_piece(s, "ring", "ring", 100, 100);

  SkeletonAnimation anim;
  anim.name = "animation";
  // The ring starts at 1.6 x 100 = 160, the full recipe size. A quarter turn brings the four ticks
  // onto one another's places, so the ring ends looking as it began.
  anim.bones.push_back({"ring", {}, {{0, 0}, {kLength, 90}}, {{0, 1.6, 1.6}, {0.3, 0.85, 0.85}, {kLength, 0.9, 0.9}}});
  anim.slots.push_back({"ring", {{0, "ffffff00"}, {0.15, "ffffffff"}, {0.35, "ffffffff"}, {kLength, "ffffff00"}}, {}});
  anim.bones.push_back({"glow", {}, {}, {{0, 0.4, 0.4}, {0.3, 1.0, 1.0}, {kLength, 1.3, 1.3}}});
  anim.slots.push_back({"glow", {{0, "ffffff00"}, {0.25, "ffffffcc"}, {kLength, "ffffff00"}}, {}});
  s.animations.push_back(anim);
  return s;
}

}  // namespace

void add_blast_effects(std::vector<SkeletonRecipe>& table) {
  table.push_back(star_point());
  table.push_back(event_clear());
  table.push_back(result_ani());
  table.push_back(event_auto());
}

}  // namespace assetgen
