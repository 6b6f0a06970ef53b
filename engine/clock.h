// The game's only source of time. Real by default; in fixed mode (tests,
// recordings, autoplay) the clock starts at a chosen second and advances only
// with the frames.
#pragma once

#include <cstdint>

namespace engine::clock {

// Seconds since the epoch, like time().
int64_t wall_seconds();
// Processor time in CLOCKS_PER_SEC units, like clock().
long processor_ticks();
// Like gettimeofday().
void time_of_day(int64_t& seconds, int64_t& microseconds);

// From now on the clock is simulated: wall time starts at `wall_seconds`,
// processor ticks at 0, and both move only through advance().
void set_fixed(int64_t wall_seconds);
// Called by the Director with one frame step per stepped frame; ignored when real.
void advance(double seconds);
void set_real();
bool is_fixed();

}  // namespace engine::clock
