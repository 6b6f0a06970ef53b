// Warp markers: a glowing ring on the edge of a column with sparks circling
// it and an arrow showing which way objects travel (always down).
#include <cmath>
#include <string>

#include "tools/assetgen/paint.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/skeleton_table.h"

namespace assetgen {
namespace {

// Length of the animation. Each timeline below has its last key at this time with the same pose as
// its first, so the loop repeats without a jump.
constexpr double kLoop = 1.2;
constexpr int kSparks = 3;

struct WarpColour {
  char letter;
  Rgb base;
};
// The letter becomes part of the recipe's name, so changing one renames two portals.
constexpr WarpColour kWarpColours[] = {
    {'b', {0.22, 0.55, 0.98}}, {'g', {0.25, 0.82, 0.40}}, {'p', {0.70, 0.38, 0.95}}, {'r', {0.96, 0.30, 0.32}}};

void draw_ring(cairo_t* cr, double w, double h, Rgb base) {
  const double cx = w / 2, cy = h / 2;
  for (int i = 4; i >= 1; --i) {  // soft glow, widest first
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The four ellipses grow from 0.775 to 1.0 of the half size. Their faint layers add up where
    // they overlap, to about 0.4 opacity in the middle, and thin out towards the edge.
    cairo_scale(cr, (w / 2 - 1) * (0.7 + 0.075 * i), (h / 2 - 1) * (0.7 + 0.075 * i));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_colour(cr, lighten(base, 0.2), 0.12);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, w * 0.36, h * 0.30);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Back to the normal scale before stroking, so the rim is 4 px wide all round; the ellipse path
  // is kept.
  cairo_restore(cr);
  set_colour(cr, darken(base, 0.55), 0.9);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  set_colour(cr, lighten(base, 0.45));
  cairo_stroke(cr);
}

void draw_spark(cairo_t* cr, double w, double h, Rgb base) {
  cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
  set_colour(cr, lighten(base, 0.6), 0.95);
  cairo_fill(cr);
  sparkle(cr, w / 2, h / 2, w / 2 - 1, 0.9);
}

void draw_arrow(cairo_t* cr, double w, double h, Rgb base) {
  cairo_move_to(cr, w * 0.5, h - 2);
  cairo_line_to(cr, 2, h * 0.45);
  cairo_line_to(cr, w * 0.3, h * 0.45);
  cairo_line_to(cr, w * 0.3, 2);
  cairo_line_to(cr, w * 0.7, 2);
  cairo_line_to(cr, w * 0.7, h * 0.45);
  cairo_line_to(cr, w - 2, h * 0.45);
  cairo_close_path(cr);
  set_colour(cr, lighten(base, 0.5));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  set_colour(cr, kInk, 0.8);
  cairo_stroke(cr);
}

// Builds one portal: three pictures, the bones that place them and one looping animation. The two
// variants differ only in name and in the sign of the ring's offset.
SkeletonRecipe warp_portal(const WarpColour& colour, bool top) {
  SkeletonRecipe s;
  s.name = std::string("portal_") + colour.letter + (top ? "_top" : "_bottom");
  s.width = 76;
  s.height = 76;
  const Rgb base = colour.base;
  // The painters copy `base`, so they stay valid when called after this function has returned.
  s.regions.push_back({"ring", 76, 34, [base](cairo_t* cr, double w, double h) { draw_ring(cr, w, h, base); }});
  s.regions.push_back({"spark", 10, 10, [base](cairo_t* cr, double w, double h) { draw_spark(cr, w, h, base); }});
  s.regions.push_back({"arrow", 22, 26, [base](cairo_t* cr, double w, double h) { draw_arrow(cr, w, h, base); }});

  // The ring lies on the column's edge: below the lowest cell for an exit,
  // above the highest one for an entry; the arrow in it points down.
  const double ring_y = top ? -20 : 20;
  s.bones.push_back({"root", "", 0, 0, 0, 1, 1});
  s.bones.push_back({"ring", "root", 0, ring_y, 0, 1, 1});
  // Hangs from the root and not from the ring, which keeps the ring's pulse away from the arrow.
  s.bones.push_back({"arrow", "root", 0, ring_y + 6, 0, 1, 1});
  s.slots.push_back({"ring", "ring", "ring", "ffffffff"});
  s.attachments.push_back({"ring", "ring", 0, 0, 0, 76, 34});

  SkeletonAnimation anim;
  anim.name = "animation";
  anim.bones.push_back({"ring", {}, {}, {{0, 1, 1}, {kLoop / 2, 1.06, 1.1}, {kLoop, 1, 1}}});
  for (int i = 0; i < kSparks; ++i) {
    const std::string name = "spark" + std::to_string(i);
    // Parented to the ring, so the orbit below is given relative to the ring's centre.
    s.bones.push_back({name, "ring", 0, 0, 0, 1, 1});
    s.slots.push_back({name, name, "spark", "ffffffff"});
    s.attachments.push_back({name, "spark", 0, 0, 0, 10, 10});
    BoneTimeline orbit;
    orbit.bone = name;
    constexpr int kSteps = 8;
    // Nine keys for eight steps: the last repeats the first position a full turn later and closes
    // the orbit. The sparks start a third of a turn apart. Spark 1 at k = 2 has an angle of 210
    // degrees, so at time 0.3 it is near (-26, -5.5).
    for (int k = 0; k <= kSteps; ++k) {
      const double a = 2 * M_PI * (static_cast<double>(k) / kSteps + static_cast<double>(i) / kSparks);
      orbit.translate.push_back({kLoop * k / kSteps, 30 * std::cos(a), 11 * std::sin(a)});
    }
    anim.bones.push_back(orbit);
  }
  // Added after the sparks so that the arrow comes last in the slot list.
  s.slots.push_back({"arrow", "arrow", "arrow", "ffffffff"});
  s.attachments.push_back({"arrow", "arrow", 0, 0, 0, 22, 26});
  anim.bones.push_back({"arrow", {{0, 0, 4}, {kLoop / 2, 0, -4}, {kLoop, 0, 4}}, {}, {}});
  anim.slots.push_back({"arrow", {{0, "ffffffcc"}, {kLoop / 2, "ffffffff"}, {kLoop, "ffffffcc"}}, {}});
  s.animations.push_back(anim);
  return s;
}

}  // namespace

// Appends eight recipes, two per colour with the bottom one first, and leaves the entries already
// in the table alone.
void add_warp_portals(std::vector<SkeletonRecipe>& table) {
  for (const WarpColour& colour : kWarpColours) {
    table.push_back(warp_portal(colour, false));
    table.push_back(warp_portal(colour, true));
  }
}

}  // namespace assetgen
