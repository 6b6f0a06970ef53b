// The difficulty the stage set is built to: for each stage number the band
// the automatic player's win rate must fall in, and which file a stage number
// reads with how many moves fewer (the fold of the stage index).
#pragma once

namespace stage {

struct Band {
  double low = 0, high = 1;  // win rate, 0..1
  bool holds(double rate) const { return rate >= low - 1e-9 && rate <= high + 1e-9; }
  double distance(double rate) const { return rate < low ? low - rate : rate > high ? rate - high : 0; }
};

// Stages 1..10 are won almost always; 11..100 climb from 90 % to 60 %; past
// 100 a cycle of ten stages runs from 80 % down to 35 %, the hardest last, and
// the next cycle opens with relief. Each band is its centre +-10 points.
Band band_for_stage(int stage);

struct Fold {
  int file = 1;         // map%04d of the file read
  int fewer_moves = 0;  // taken off the file's moves
};
Fold fold_stage(int stage);  // stage 1..5000

// The re-uses of a file keep within this many points of its first use.
constexpr double kReuseSpread = 0.10;

}  // namespace stage
