// Rounded dice in the jewel colours (and white) showing one to five pips.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/paint.h"

namespace assetgen {

void draw_die(cairo_t* cr, double w, double h, const Gem* colour, int face) {
  const Rgb base = colour ? gem_style(*colour).base : Rgb{0.95, 0.95, 0.97};
  const Rgb light = colour ? gem_style(*colour).light : kWhite;
  const Rgb dark = colour ? gem_style(*colour).dark : Rgb{0.62, 0.64, 0.72};
  const double inset = w * 0.08;
  const double size = w - 2 * inset;
  const double radius = size * 0.22;
  auto die = [&](cairo_t* c) { rounded_rect(c, inset, inset, size, size * (h / w), radius); };
  shadow(cr, die, 0, 3, 0.4);
  cairo_new_path(cr);
  die(cr);
  fill_vertical(cr, inset, h - inset, lighten(light, 0.2), mix(base, dark, 0.35));
  outline(cr, mix(dark, kInk, 0.6), 2.4);
  cairo_new_path(cr);
  // A raised face inside the rim.
  const double face_inset = inset + size * 0.08;
  const double face_size = w - 2 * face_inset;
  rounded_rect(cr, face_inset, face_inset, face_size, face_size, radius * 0.75);
  fill_vertical(cr, face_inset, face_inset + face_size, lighten(base, 0.3), base);
  cairo_new_path(cr);
  gloss(cr, w * 0.32, h * 0.22, w * 0.18, h * 0.06, -0.3, 0.7);

  // Pip positions on a 3x3 grid (-1, 0, 1).
  static const std::vector<std::vector<Point>> layouts = {
      {{0, 0}},
      {{-1, -1}, {1, 1}},
      {{-1, -1}, {0, 0}, {1, 1}},
      {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
      {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
  };
  const int index = std::clamp(face, 1, 5) - 1;
  const double spacing = face_size * 0.28;
  const double pip = face_size * (face == 1 ? 0.15 : 0.11);
  // Dark pips on the white die, white pips with a dark rim on the coloured ones.
  const Rgb pip_colour = colour ? kWhite : kInk;
  for (const Point& p : layouts[index]) {
    const double px = w / 2 + p.x * spacing;
    const double py = h / 2 + p.y * spacing;
    cairo_new_path(cr);
    cairo_arc(cr, px, py + 1, pip, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, px, py, pip, 0, 2 * M_PI);
    set_colour(cr, pip_colour);
    cairo_fill_preserve(cr);
    if (colour) outline(cr, mix(dark, kInk, 0.5), 1.6);
    cairo_new_path(cr);
  }
}

}  // namespace assetgen
