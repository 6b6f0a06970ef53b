#include "cli/stage_bands.h"

#include <algorithm>

namespace stage {

Fold fold_stage(int stage) {
  const int n = stage - 1;
  if (n < 1100) return {n + 1, 0};
  if (n < 2100) return {n - 1000 + 1, 2};
  if (n < 3100) return {n - 2000 + 1, 3};
  if (n < 4100) return {n - 3000 + 1, 3};
  return {n - 3900 + 1, 3};
}

Band band_for_stage(int stage) {
  if (stage <= 10) return {0.95, 1.0};
  double centre;
  if (stage <= 100) {
    centre = 0.90 - 0.30 * (stage - 11) / 89.0;
  } else {
    // A re-used file sits at the same place of the cycle as its first use.
    const int position = (fold_stage(stage).file - 1) % 10;
    centre = 0.80 - 0.05 * position;
  }
  return {std::max(0.0, centre - 0.10), std::min(1.0, centre + 0.10)};
}

}  // namespace stage
