#!/usr/bin/env bash
# Dumps every scenario and traces the random runs into AFTER, then compares
# them with BEFORE, made the same way from the code before a change.
#   scripts/compare-with-before.sh BEFORE AFTER [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
before=${1:?usage: $0 BEFORE AFTER [BUILD_DIR]}
after=${2:?usage: $0 BEFORE AFTER [BUILD_DIR]}
build=${3:-build/release}
rm -rf "$after"
scripts/dump-all-scenarios.sh "$after/dumps" "$build"
scripts/trace-random-runs.sh "$after/traces" "$build"
if diff -r "$before/dumps" "$after/dumps" && diff "$before/traces/blast.trace" "$after/traces/blast.trace" &&
  diff "$before/traces/specials.trace" "$after/traces/specials.trace" &&
  diff "$before/traces/obstacles.trace" "$after/traces/obstacles.trace"; then
  echo "identical: $(ls "$after/dumps" | wc -l) dump files and 3 random-run traces"
else
  echo "DIFFERENT"
  exit 1
fi
