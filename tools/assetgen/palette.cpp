/*
 * Blends colours, formats them as hex text and looks up the shared style of each gem colour.
 */
#include "tools/assetgen/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

// t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighten(Rgb c, double t) { return mix(c, kWhite, t); }
Rgb darken(Rgb c, double t) { return mix(c, Rgb{0, 0, 0}, t); }

std::string hex_rgba(Rgb c, double alpha) {
  // Clamping keeps each channel to two digits, so eight digits and the terminator fit the buffer;
  // 0.5 becomes 128, written 80.
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  char text[9];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(alpha));
  return text;
}

const GemStyle& gem_style(Gem gem) {
  // Rows are indexed by the enum value, so their order must match Gem. Being static, the returned
  // reference stays valid.
  static const std::array<GemStyle, 6> styles = {{
      {"red", 'r', {0.91, 0.18, 0.24}, {1.00, 0.55, 0.55}, {0.50, 0.04, 0.12}},
      {"blue", 'b', {0.16, 0.50, 0.96}, {0.55, 0.82, 1.00}, {0.05, 0.20, 0.55}},
      {"yellow", 'y', {1.00, 0.80, 0.10}, {1.00, 0.96, 0.55}, {0.62, 0.40, 0.00}},
      {"green", 'g', {0.22, 0.78, 0.27}, {0.64, 0.96, 0.52}, {0.05, 0.40, 0.14}},
      {"purple", 'p', {0.66, 0.30, 0.90}, {0.87, 0.64, 1.00}, {0.32, 0.08, 0.52}},
      {"orange", 'o', {1.00, 0.52, 0.10}, {1.00, 0.78, 0.45}, {0.62, 0.25, 0.00}},
  }};
  return styles[static_cast<int>(gem)];
}

}  // namespace assetgen
