// A tiny linear congruential generator: every bit of "noise" in the assets
// comes from here, seeded by constants, so each run writes the same bytes.
#pragma once

#include <cstdint>

namespace assetgen {

class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}

  uint32_t next_u32() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }
  // Uniform in [0, 1).
  double next_unit() { return (next_u32() >> 8) * (1.0 / 16777216.0); }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * next_unit(); }
  // Uniform in [-1, 1).
  double next_signed() { return next_unit() * 2.0 - 1.0; }

 private:
  uint32_t state_;
};

}  // namespace assetgen
