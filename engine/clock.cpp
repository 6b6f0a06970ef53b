/*
 * Answers each time query from one shared state: the chosen start plus the elapsed seconds while
 * the clock is fixed, the system's own clocks otherwise.
 */
#include "engine/clock.h"

#include <sys/time.h>

#include <cmath>
#include <ctime>

namespace engine::clock {
namespace {

struct Simulated {
  bool fixed = false;
  int64_t start = 0;
  double elapsed = 0;  // seconds advanced since set_fixed
};

Simulated& state() {
  static Simulated s;
  return s;
}

}  // namespace

static int64_t held(double seconds) {
  // The negated test also sends NaN to the earliest second. Both limits are checked before the
  // cast, since converting a double that does not fit the integer is undefined.
  if (!(seconds >= static_cast<double>(kEarliestSecond))) return kEarliestSecond;
  if (seconds >= static_cast<double>(kLatestSecond)) return kLatestSecond;
  return static_cast<int64_t>(seconds);
}

int64_t wall_seconds() {
  const Simulated& s = state();
  if (s.fixed) return held(static_cast<double>(s.start) + std::floor(s.elapsed));
  return held(static_cast<double>(std::time(nullptr)));
}

long processor_ticks() {
  const Simulated& s = state();
  if (s.fixed) return static_cast<long>(s.elapsed * CLOCKS_PER_SEC);
  return static_cast<long>(std::clock());
}

void time_of_day(int64_t& seconds, int64_t& microseconds) {
  const Simulated& s = state();
  if (s.fixed) {
    double whole = std::floor(s.elapsed);
    seconds = held(static_cast<double>(s.start) + whole);
    // The part of elapsed below one second: 2.25 gives 250000.
    microseconds = static_cast<int64_t>((s.elapsed - whole) * 1e6);
    return;
  }
  timeval tv{};
  gettimeofday(&tv, nullptr);
  seconds = tv.tv_sec;
  microseconds = tv.tv_usec;
}

void set_fixed(int64_t wall) {
  Simulated& s = state();
  s.fixed = true;
  s.start = wall < kEarliestSecond ? kEarliestSecond : wall > kLatestSecond ? kLatestSecond : wall;
  s.elapsed = 0;
}

void advance(double seconds) {
  Simulated& s = state();
  // Steps of zero or less are ignored, so simulated time cannot run backwards.
  if (s.fixed && seconds > 0) s.elapsed += seconds;
}

void set_real() { state().fixed = false; }

bool is_fixed() { return state().fixed; }

}  // namespace engine::clock
