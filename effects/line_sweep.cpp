/*
 * Moves two outward-flying pieces on by one frame, calling sweep for the lines each has newly
 * reached and keeping its place in low_line or high_line between calls.
 */
#include "effects/line_sweep.h"

LineSweepStep LineSweep::step(int8_t& low_line, int8_t& high_line, int low_now, int high_now) const {
  // A piece counts as gone one whole line past the edge.
  if (low_now < first - 1 && high_now > last + 1) {
    // A piece that jumps past its edge has its remaining lines swept only here.
    for (int i = low_line - 1; i >= first; --i) sweep(false, i);
    for (int i = high_line + 1; i <= last; ++i) sweep(true, i);
    return LineSweepStep::left_board;
  }
  bool swept = false;
  if (low_now >= first && low_now <= last && low_now != low_line) {
    for (int i = low_line - 1; i > low_now; --i) sweep(false, i);
    low_line = static_cast<int8_t>(low_now);
    sweep(false, low_line);
    swept = true;
  }
  if (high_now >= first && high_now <= last && high_now != high_line) {
    for (int i = high_line + 1; i < high_now; ++i) sweep(true, i);
    high_line = static_cast<int8_t>(high_now);
    sweep(true, high_line);
    swept = true;
  }
  return swept ? LineSweepStep::swept : LineSweepStep::flying;
}
