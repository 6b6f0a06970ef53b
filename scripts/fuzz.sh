#!/usr/bin/env bash
# Runs the fuzz targets (clang libFuzzer, ASan + UBSan) for as long as asked
# and reports, per target, the executions and the findings.
#
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [-w WORKERS] [-o DIR] [-n] [-q] [TARGET...]
#
# -t: seconds per target (default 60); -j: targets run at once (default 1);
# -w: processes fuzzing each target side by side, sharing its corpus (default
# 1), so a run takes JOBS x WORKERS cores; -o: folder for this run's seeds,
# logs and findings (default build/fuzz/run); -n: run the targets as they
# are built (no build step, e.g. while other runs use the same build); -q:
# targets built without optimisation in build/fuzz-quick, in about half the
# build time but running slower: for short runs such as the CI's.
# TARGET: names without the fuzz_ prefix (default: every target).
# Each target keeps its corpus in build/fuzz/corpus/NAME (grown run after run)
# and starts from seeds made of the game's real files; an input that breaks a
# rule lands in the run's findings/. The executions reported are summed over
# a target's workers. Exit status 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60 jobs=1 workers=1 run=build/fuzz/run build=1 quick=0
while getopts "t:j:w:o:nq" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    w) workers=$OPTARG ;;
    o) run=$OPTARG ;;
    n) build=0 ;;
    q) quick=1 ;;
    *) echo "usage: $0 [-t SECONDS] [-j JOBS] [-w WORKERS] [-o DIR] [-n] [-q] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: no clang++-14, the fuzz targets are not built"
  exit 0
fi
release=build/release
assets=$PWD/$release/assets
if [ "$build" = 1 ]; then
  if [ ! -f "$assets/manifest.txt" ] || [ ! -f "$assets/manifest-stages.txt" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)" --target assets stages tessolvane
  fi
fi
out=build/fuzz
bin=$out/fuzz
if [ "$quick" = 1 ]; then
  bin=build/fuzz-quick/fuzz
  [ "$build" = 0 ] || cmake --preset fuzz -B build/fuzz-quick \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g1" >/dev/null
else
  [ "$build" = 0 ] || cmake --preset fuzz >/dev/null
fi
[ "$build" = 0 ] || cmake --build "${bin%/fuzz}" -j "$(nproc)" --target fuzz_targets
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
# The game-screen targets run the game for every input. For them the leak
# check after an input (a scan of the whole heap whenever an input ends with
# more blocks than it began, as a screen the next input releases does) and the
# rare-feature bookkeeping of a large program took three quarters of the time;
# leaks are still found, the sanitizer scans the heap when a worker ends.
options_for() {
  case $1 in
    stage_board | scenario) echo "-entropic=0 -detect_leaks=0" ;;
  esac
}
# Each worker reads the shared corpus again every second, so what one finds
# the others build on; each keeps a log of its own.
run_one() {
  local name=$1 corpus=$out/corpus/$1 w start=$SECONDS
  mkdir -p "$corpus"
  for w in $(seq 1 "$workers"); do
    # shellcheck disable=SC2046
    "$bin/fuzz_$name" $(options_for "$name") -max_total_time="$seconds" -print_final_stats=1 -timeout=30 \
      -rss_limit_mb=4096 -artifact_prefix="$run/findings/$name-" "$corpus" "$seeds/$name" >"$run/logs/$name.$w.log" 2>&1 || true &
  done
  wait
  echo $((SECONDS - start)) >"$run/logs/$name.seconds"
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
printf '%-14s %14s %8s %8s %8s  %s\n' target executions seconds workers corpus findings
for name in "${targets[@]}"; do
  logs=("$run/logs/$name".*.log)
  # Summed over the workers; a worker that stopped early (a finding) prints no
  # final figure, and then its last progress line counts.
  execs=0 reported=0 ran=$(cat "$run/logs/$name.seconds")
  for log in "${logs[@]}"; do
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    [ -n "$n" ] || n=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$log" | tail -1)
    [ -n "$n" ] && reported=$((reported + 1))
    execs=$((execs + ${n:-0}))
  done
  [ "$reported" -eq "${#logs[@]}" ] || execs=  # a worker that never ran is a fault
  found=$(cat "${logs[@]}" | grep -cE '^(==[0-9]+==ERROR|SUMMARY: |fuzz: |.*runtime error:)' || true)
  # A slow input is kept for a look but is not a fault.
  files=$(find "$run/findings" -name "$name-*" ! -name "$name-slow-unit-*" | wc -l)
  printf '%-14s %14s %8s %8s %8s  %s\n' "$name" "${execs:-none}" "$ran" "${#logs[@]}" \
    "$(find "$out/corpus/$name" -type f | wc -l)" \
    "$([ "$files" -gt 0 ] || [ "$found" -gt 0 ] && echo "$files input(s), see $run/logs/$name.*.log" || echo none)"
  if [ -z "$execs" ] || [ "$files" -gt 0 ] || [ "$found" -gt 0 ]; then status=1; fi
done
exit $status
