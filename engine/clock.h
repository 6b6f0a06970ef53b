// The game's only source of time. Real by default; in fixed mode (tests,
// recordings, autoplay) the clock starts at a chosen second and advances only
// with the frames.
#pragma once

#include <cstdint>

namespace engine::clock {

// The wall-clock seconds the game accepts: 1970 to the end of the year 9999.
// A clock set, read or saved outside them would overflow the game's
// arithmetic (a cooldown added to it, one time taken from another), so
// set_fixed keeps to them and the save files treat a time outside them as
// none saved.
constexpr int64_t kEarliestSecond = 0;
constexpr int64_t kLatestSecond = 253402300799;  // 9999-12-31 23:59:59
constexpr bool in_range(int64_t seconds) { return seconds >= kEarliestSecond && seconds <= kLatestSecond; }
// now - then, for any two values: saturated instead of overflowing.
constexpr int64_t seconds_between(int64_t then, int64_t now) {
  int64_t d = 0;
  if (__builtin_sub_overflow(now, then, &d)) return now < then ? INT64_MIN : INT64_MAX;
  return d;
}

// Seconds since the epoch, like time().
int64_t wall_seconds();
// Processor time in CLOCKS_PER_SEC units, like clock().
long processor_ticks();
// Like gettimeofday().
void time_of_day(int64_t& seconds, int64_t& microseconds);

// From now on the clock is simulated: wall time starts at `wall_seconds`
// (held within kEarliestSecond..kLatestSecond), processor ticks at 0, and both
// move only through advance().
void set_fixed(int64_t wall_seconds);
// Called by the Director with one frame step per stepped frame; ignored when real.
void advance(double seconds);
void set_real();
bool is_fixed();

}  // namespace engine::clock
