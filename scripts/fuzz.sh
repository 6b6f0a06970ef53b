#!/usr/bin/env bash
# Runs the fuzz targets (clang libFuzzer, ASan + UBSan) for as long as asked
# and reports, per target, the executions and the findings.
#
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [-o DIR] [TARGET...]
#
# -t: seconds per target (default 60); -j: targets run at once (default 1);
# -o: folder for this run's seeds, logs and findings (default build/fuzz/run).
# TARGET: names without the fuzz_ prefix (default: every target).
# Each target keeps its corpus in build/fuzz/corpus/NAME (grown run after run)
# and starts from seeds made of the game's real files; an input that breaks a
# rule lands in the run's findings/. Exit status 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60 jobs=1 run=build/fuzz/run
while getopts "t:j:o:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    o) run=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [-j JOBS] [-o DIR] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: no clang++-14, the fuzz targets are not built"
  exit 0
fi
release=build/release
assets=$PWD/$release/assets
if [ ! -f "$assets/manifest.txt" ] || [ ! -f "$assets/manifest-stages.txt" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target assets stages tessolvane
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

out=build/fuzz
bin=$out/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$bin"/fuzz_*; do targets+=("${f##*/fuzz_}"); done
fi

# --- seeds: real files of the game -------------------------------------------
seeds=$run/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{stage_binary,stage_text,stage_board,save_files,merge,host_entry,sheet,skeleton,scenario}
cp "$assets"/data/*.dat "$seeds/stage_binary/"
cp "$assets"/data/map000[1-9].dat "$seeds/stage_board/"
cp assets/stages/*.txt "$seeds/stage_text/"
cp "$assets"/gfx/*.plist "$seeds/sheet/"
while IFS= read -r json; do
  atlas=${json%.json}.atlas
  name=$(echo "${json#"$assets"/ani/}" | tr / _)
  { cat "$json"; printf '\0'; [ -f "$atlas" ] && cat "$atlas"; } >"$seeds/skeleton/$name"
done < <(find "$assets/ani" -name '*.json')
find tests -name '*.scn' -exec cp {} "$seeds/scenario/" \;
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$release/platform/desktop/tessolvane" --headless --frames 10 --data "$data" --assets "$assets" >/dev/null
i=0
for f in vantorInfo.dat vantorProb.dat vantorTime.dat vantorItem.dat vantoruuid.dat; do
  { printf "\\x0$i"; cat "$data/$f"; } >"$seeds/save_files/$f"
  cp "$data/$f" "$seeds/merge/$f"
  cp "$data/$f" "$seeds/host_entry/$f"
  i=$((i + 1))
done

# --- runs --------------------------------------------------------------------
rm -rf "$run/findings" "$run/logs"
mkdir -p "$run/findings" "$run/logs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TESS_ASSETS=$assets
# The save-file targets write (and sync) files on every input: in memory that
# costs microseconds instead of a disk's milliseconds.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
run_one() {
  local name=$1 corpus=$out/corpus/$1
  mkdir -p "$corpus"
  "$bin/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 -rss_limit_mb=4096 \
    -artifact_prefix="$run/findings/$name-" "$corpus" "$seeds/$name" >"$run/logs/$name.log" 2>&1 || true
}
running=0
for name in "${targets[@]}"; do
  [ -x "$bin/fuzz_$name" ] || { echo "fuzz: no target fuzz_$name" >&2; exit 2; }
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

status=0
printf '%-14s %14s %8s  %s\n' target executions corpus findings
for name in "${targets[@]}"; do
  log=$run/logs/$name.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(grep -cE '^(==[0-9]+==ERROR|SUMMARY: |fuzz: |.*runtime error:)' "$log" || true)
  # A slow input is kept for a look but is not a fault.
  files=$(find "$run/findings" -name "$name-*" ! -name "$name-slow-unit-*" | wc -l)
  printf '%-14s %14s %8s  %s\n' "$name" "${execs:-none}" "$(find "$out/corpus/$name" -type f | wc -l)" \
    "$([ "$files" -gt 0 ] || [ "$found" -gt 0 ] && echo "$files input(s), see $log" || echo none)"
  if [ -z "$execs" ] || [ "$files" -gt 0 ] || [ "$found" -gt 0 ]; then status=1; fi
done
exit $status
