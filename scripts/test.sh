#!/usr/bin/env bash
# Checks the formatting, then builds everything and runs the whole test suite
# twice: a release build, then the same tests under AddressSanitizer +
# UndefinedBehaviorSanitizer. Then a short soak of the automatic player, the
# thread test under ThreadSanitizer and a few seconds of every fuzz target.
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
    # Until every stage of the set is inside its band this lists the exceptions
    # without failing the run; STAGES_STRICT=1 makes them fail it.
    if ! PRESET=release JOBS="$jobs" PLAYS=40 scripts/validate-stages.sh --sample 40 &&
      [ "${STAGES_STRICT:-0}" = 1 ]; then
      exit 1
    fi
  fi
done
echo "=== soak: the automatic player plays 300 stages under ASan + UBSan"
scripts/soak.sh 300 "$jobs"
echo "=== tsan: build and thread test"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan
echo "=== fuzz: every target for a few seconds"
scripts/fuzz.sh -q -t 5 -j "$jobs" -o build/fuzz/ci
echo "=== all tests passed"
