// The warp links of a stage, made safe to play: a chain of links that comes
// back to its start (a loop) would carry objects round for ever, since
// nothing enters it from the top. Such links are dropped, so the objects stay
// in their columns and the columns are simply not fed.
#pragma once

#include <cstdint>

// warp_link[c][0]: the column fed by c's bottom exit, [c][1]: the column that
// feeds c's top entry; kNoWarpLink for none.
void drop_warp_loops(int8_t (&warp_link)[9][2]);
