#!/usr/bin/env bash
# Runs the random-run tests with a trace of the board after every turn, one
# file per test folder in OUT, for comparing a change that must not alter play.
#   scripts/trace-random-runs.sh OUT [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: $0 OUT [BUILD_DIR]}
build=${2:-build/release}
mkdir -p "$out"
out=$(cd "$out" && pwd)
for folder in blast specials obstacles; do
  rm -f "$out/$folder.trace"
  TESS_RUN_TRACE="$out/$folder.trace" "$build/tests/$folder/${folder}_tests" --gtest_filter='*RandomRun*:*CrowdedRun*' \
    >"$out/$folder.log" 2>&1 || echo "$folder: the random run failed (see $out/$folder.log)"
done
