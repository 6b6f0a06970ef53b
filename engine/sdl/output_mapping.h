// Exact-fit mapping from design coordinates (y up, origin lower left) to output
// pixels (y down, origin top left): the design area is stretched in both
// directions to cover the whole output, so a 9:16 design on a square window is
// squashed horizontally rather than letter-boxed.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math.h"

namespace engine {

struct OutputMapping {
  float design_width = 720, design_height = 1280;
  int output_width = 720, output_height = 1280;

  float scale_x() const { return design_width > 0 ? output_width / design_width : 1.0f; }
  float scale_y() const { return design_height > 0 ? output_height / design_height : 1.0f; }

  Vec2 to_output(Vec2 design) const { return {design.x * scale_x(), (design_height - design.y) * scale_y()}; }

  // A design rectangle as whole output pixels (x, y of the top-left corner,
  // then width and height), rounded so adjacent clips share their edges.
  Rect to_output_pixels(const Rect& design) const {
    float left = std::round(design.x * scale_x());
    float right = std::round((design.x + design.width) * scale_x());
    float top = std::round((design_height - (design.y + design.height)) * scale_y());
    float bottom = std::round((design_height - design.y) * scale_y());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
};

// Intersection of two pixel rectangles; an empty result has zero width or height.
inline Rect intersect_pixels(const Rect& a, const Rect& b) {
  float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace engine
