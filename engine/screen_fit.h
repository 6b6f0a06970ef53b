// Where the phone's screen lies in a window of another shape.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math.h"

namespace engine {

// The phone's screen inside an output of w x h pixels, in whole pixels
// (x, y of the top-left corner, width, height). An output within a pixel of
// the design's proportions is the screen as a whole.
inline Rect fitted_screen(float design_width, float design_height, int output_width, int output_height) {
  const float ow = static_cast<float>(output_width), oh = static_cast<float>(output_height);
  if (design_width <= 0 || design_height <= 0 || ow <= 0 || oh <= 0) return {0, 0, ow, oh};
  const float scale = std::min(ow / design_width, oh / design_height);
  float w = std::round(design_width * scale), h = std::round(design_height * scale);
  if (ow - w <= 1) w = ow;
  if (oh - h <= 1) h = oh;
  return {std::floor((ow - w) / 2), std::floor((oh - h) / 2), w, h};
}

}  // namespace engine
