// Two pieces flying apart across the lines of the board (the columns of a
// row, or the rows of a column): every frame each piece sweeps the lines it
// has passed since the last frame and the one it is over, so no line is
// skipped however long a frame is. Missiles, the 3-wide sweep and the
// booster missiles all fly this way.
#pragma once

#include <cstdint>
#include <functional>

enum class LineSweepStep {
  flying,      // nothing new was reached this frame
  swept,       // at least one line was swept
  left_board,  // both pieces are off the board; every line still ahead of them was swept
};

struct LineSweep {
  int first = 0, last = 0;  // the board's lines: columns 0..8 or rows 1..9
  // Called for every line swept, in flight order; `high` tells which piece reached it.
  std::function<void(bool high, int line)> sweep;

  // One frame. `low_line` and `high_line` hold the last line each piece swept and are moved on; `low_now` and
  // `high_now` are the lines the pieces are over now, the low one flying towards `first`, the high one towards
  // `last`.
  LineSweepStep step(int8_t& low_line, int8_t& high_line, int low_now, int high_now) const;
};
