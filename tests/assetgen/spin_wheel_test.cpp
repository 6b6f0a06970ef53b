// The wheel turns clockwise by 60 t degrees to show prize t under the needle
// at its top: drawn turned so, the sector under the needle is t's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/assetgen/art_menu.h"
#include "tools/assetgen/canvas.h"

namespace assetgen {
namespace {

Rgb pixel(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
  const double a = ((argb >> 24) & 0xff) / 255.0;
  auto channel = [&](int shift) { return a > 0 ? ((argb >> shift) & 0xff) / 255.0 / a : 0.0; };
  return {channel(16), channel(8), channel(0)};
}

int nearest_sector(Rgb c) {
  int best = -1;
  double best_distance = std::numeric_limits<double>::max();
  for (int t = 0; t < 6; ++t) {
    const Rgb s = spin_sector_colour(t);
    const double d = std::pow(c.r - s.r, 2) + std::pow(c.g - s.g, 2) + std::pow(c.b - s.b, 2);
    if (d < best_distance) best_distance = d, best = t;
  }
  return best;
}

TEST(SpinWheel, TurnedBySixtyTDegreesItShowsPrizeTUnderTheNeedle) {
  const int size = 440;
  for (int t = 0; t < 6; ++t) {
    SurfacePtr surface = render(
        [t](cairo_t* cr, double w, double h) {
          // Clockwise on screen, as the engine turns a node.
          cairo_translate(cr, w / 2, h / 2);
          cairo_rotate(cr, t * M_PI / 3);
          cairo_translate(cr, -w / 2, -h / 2);
          draw_spin_wheel(cr, w, h);
        },
        size, size);
    // Just under the needle: the top of the wheel, inside its rim, beside the prize picture.
    EXPECT_EQ(nearest_sector(pixel(surface.get(), size / 2, 40)), t) << "turned " << 60 * t << " degrees";
  }
}

}  // namespace
}  // namespace assetgen
