#!/usr/bin/env bash
# The automatic player plays N stages under AddressSanitizer + UBSan, with the
# board invariant check after every settled turn and a frame limit per stage,
# spread over JOBS processes (default: one per core). Reports stages played,
# turns, faults and stuck boards (each with how the board stood); exit status
# 1 on a fault, a crash or a board never built.
#
#   scripts/soak.sh N [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
plays=${1:?usage: scripts/soak.sh N [JOBS]}
jobs=${2:-$(nproc)}
[ "$jobs" -gt "$plays" ] && jobs=$plays
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target tessolvane-cli assets stages
cli=build/asan/cli/tessolvane-cli
assets=build/asan/assets
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

start=$(date +%s)
first=0
for ((j = 0; j < jobs; ++j)); do
  share=$(((plays - first) / (jobs - j)))
  "$cli" --assets "$assets" soak "$share" --first "$first" >"$out/$j.log" 2>&1 &
  first=$((first + share))
done
wait  # a process that crashes leaves no report, counted below

played=0 won=0 turns=0 faults=0 stuck=0 unbuilt=0 crashed=0
for ((j = 0; j < jobs; ++j)); do
  log=$out/$j.log
  grep -E '^(fault|stuck|unbuilt):' "$log" || true
  summary=$(grep '^soak: ' "$log" || true)
  if [ -z "$summary" ]; then
    crashed=$((crashed + 1))
    echo "process $j ended without a report:"; tail -20 "$log"
    continue
  fi
  read -r p w t f s u < <(echo "$summary" | sed -E 's/[^0-9]+/ /g')
  played=$((played + p)) won=$((won + w)) turns=$((turns + t)) faults=$((faults + f)) stuck=$((stuck + s))
  unbuilt=$((unbuilt + u))
done
echo "soak: $played stages played ($won won), $turns turns, $faults faults, $stuck stuck, $unbuilt unbuilt," \
  "$crashed crashed, in $(($(date +%s) - start)) s under ASan + UBSan"
[ "$faults" -eq 0 ] && [ "$unbuilt" -eq 0 ] && [ "$crashed" -eq 0 ] || exit 1
