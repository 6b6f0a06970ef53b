// Mapping from design coordinates (y up, origin lower left) to output pixels
// (y down, origin top left). The output is the device's window; the phone's
// screen is the largest area of it with the design's proportions, centred,
// and the design area fits that screen exactly. So a 9:16 design keeps its
// shape in any window, with a backdrop around it.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "engine/screen_fit.h"

namespace engine {

class OutputMapping {
 public:
  OutputMapping() : OutputMapping(720, 1280, 720, 1280) {}
  OutputMapping(float design_w, float design_h, int output_w, int output_h)
      : design_width(design_w),
        design_height(design_h),
        output_width(output_w),
        output_height(output_h),
        screen(fitted_screen(design_w, design_h, output_w, output_h)) {
    scale_x_ = design_width > 0 ? screen.width / design_width : 1.0f;
    scale_y_ = design_height > 0 ? screen.height / design_height : 1.0f;
  }

  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }

  Vec2 to_output(Vec2 design) const {
    return {screen.x + design.x * scale_x_, screen.y + (design_height - design.y) * scale_y_};
  }

  // A design rectangle as whole output pixels (x, y of the top-left corner,
  // then width and height), rounded so adjacent clips share their edges.
  Rect to_output_pixels(const Rect& design) const {
    float left = screen.x + std::round(design.x * scale_x_);
    float right = screen.x + std::round((design.x + design.width) * scale_x_);
    float top = screen.y + std::round((design_height - (design.y + design.height)) * scale_y_);
    float bottom = screen.y + std::round((design_height - design.y) * scale_y_);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }

  float design_width, design_height;
  int output_width, output_height;
  Rect screen;  // the phone's screen in output pixels

 private:
  float scale_x_ = 1, scale_y_ = 1;
};

// Intersection of two pixel rectangles; an empty result has zero width or height.
inline Rect intersect_pixels(const Rect& a, const Rect& b) {
  float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace engine
