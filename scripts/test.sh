#!/usr/bin/env bash
# Checks the formatting, then builds everything and runs the whole test suite
# twice: a release build, then the same tests under AddressSanitizer +
# UndefinedBehaviorSanitizer. Then a short soak of the automatic player, a
# short monkey run, the thread test under ThreadSanitizer and a few seconds of
# every fuzz target.
# Window tests need a display; without one they run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-format.sh
jobs=$(nproc)

run_ctest() {
  local preset=$1
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$jobs"
  else
    ctest --preset "$preset" -j "$jobs"
  fi
}

for preset in release asan; do
  echo "=== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset: tests"
  run_ctest "$preset"
  if [ "$preset" = release ]; then
    echo "=== $preset: a sample of the stage set played against its bands"
    # The same plays as the whole-set check makes for these stages, so a stage
    # fails here only when it would fail there and is not a listed exception.
    PRESET=release JOBS="$jobs" scripts/validate-stages.sh --sample 40
  fi
done
echo "=== soak: the automatic player plays 300 stages under ASan + UBSan"
scripts/soak.sh 300 "$jobs"
echo "=== monkey: 40000 random inputs over every screen under ASan + UBSan"
scripts/monkey.sh 40000 2 1 build/monkey/ci
echo "=== tsan: build and thread test"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan
echo "=== fuzz: every target for a few seconds"
scripts/fuzz.sh -q -t 5 -j "$jobs" -o build/fuzz/ci
echo "=== all tests passed"
