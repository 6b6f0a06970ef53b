/*
 * Marks every column whose bottom exits lead back to it, then cuts those exits and their matching
 * entries.
 */
#include "board/warp_links.h"

#include "state/codes.h"

namespace {

// Whether following the bottom exits from `start` comes back to it.
bool on_a_loop(const int8_t (&warp_link)[9][2], int start) {
  int c = start;
  for (int step = 0; step < 9; ++step) {
    c = warp_link[c][0];
    if (c == kNoWarpLink) return false;
    if (c == start) return true;
  }
  return false;
}

}  // namespace

void drop_warp_loops(int8_t (&warp_link)[9][2]) {
  bool looped[9] = {};
  // All columns are judged before anything is cut, since one cut opens the loop and its other
  // members would pass as loop-free.
  for (int c = 0; c < 9; ++c) looped[c] = on_a_loop(warp_link, c);
  for (int c = 0; c < 9; ++c) {
    if (!looped[c]) continue;
    const int8_t fed = warp_link[c][0];
    warp_link[c][0] = kNoWarpLink;
    if (warp_link[fed][1] == c) warp_link[fed][1] = kNoWarpLink;
  }
}
