#!/usr/bin/env bash
# The monkey under AddressSanitizer + UBSan: N random inputs over every
# screen, spread over JOBS processes, each with a seed of its own from SEED on
# (default 1), the rules checked after every input. Reports inputs, frames,
# screens visited, stages cleared, broken rules and crashes; every broken rule
# and every crash leaves the script that replays it in DIR (default
# build/monkey/run): tessolvane-cli scenario DIR/monkey-S.scn...
# Exit status 1 on a broken rule or a crash.
#
#   scripts/monkey.sh N [JOBS] [SEED] [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
inputs=${1:?usage: scripts/monkey.sh N [JOBS] [SEED] [DIR]}
jobs=${2:-$(nproc)}
first_seed=${3:-1}
out=${4:-build/monkey/run}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target tessolvane-cli assets stages
cli=$PWD/build/asan/cli/tessolvane-cli
assets=$PWD/build/asan/assets
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

start=$(date +%s)
for ((j = 0; j < jobs; ++j)); do
  seed=$((first_seed + j))
  share=$(((inputs + jobs - 1 - j) / jobs))
  (cd "$out" && "$cli" --assets "$assets" monkey "$share" --seed "$seed" >"monkey-$seed.log" 2>&1) &
done
wait || true  # a process that crashes or breaks a rule is counted below

total=0 frames=0 cleared=0 broken=0 crashed=0
screens=""
for ((j = 0; j < jobs; ++j)); do
  seed=$((first_seed + j))
  log=$out/monkey-$seed.log
  grep '^broken:' "$log" || true
  summary=$(grep '^monkey seed ' "$log" || true)
  if [ -z "$summary" ]; then
    crashed=$((crashed + 1))
    echo "seed $seed ended without a report (its inputs: $out/monkey-$seed.scn):"; tail -20 "$log"
    continue
  fi
  read -r i f _ c b < <(echo "$summary" | sed -E 's/^monkey seed [0-9]+//; s/[^0-9]+/ /g')
  total=$((total + i)) frames=$((frames + f)) cleared=$((cleared + c)) broken=$((broken + b))
  screens="$screens $(grep '^screens:' "$log" | cut -d: -f2-)"
done
visited=$(echo "$screens" | tr ' ' '\n' | sed '/^$/d' | sort -u | wc -l)
echo "monkey: $total inputs, $frames frames, $visited screens visited, $cleared stages cleared, $broken broken rules," \
  "$crashed crashed, in $(($(date +%s) - start)) s under ASan + UBSan (seeds $first_seed..$((first_seed + jobs - 1)))"
[ "$broken" -eq 0 ] && [ "$crashed" -eq 0 ] || exit 1
