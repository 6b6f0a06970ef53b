#!/usr/bin/env bash
# Plays the whole stage set with the automatic player on every core and fails
# listing each stage outside its win-rate band, never won, stuck, without a
# three-star play or too far from its file's first use. Writes the report and
# the plots of win rate over the 5000 stages and by place in the ten-stage cycle.
# With 100 plays a stage's win rate is known to about 10 points either way, so
# a stage fails its band when its whole 95 % interval misses the band. The
# stages listed in assets/stages/exceptions.list (each with why it is kept) are
# reported but do not fail the run; EXCEPTIONS= (empty) fails them too.
# The plays use seed 2 (SEED=): the tuner measures with seed 1, so the check
# plays other games than the ones the stages were tuned on.
#
#   scripts/validate-stages.sh                 every stage 1..5000, 100 plays each
#   scripts/validate-stages.sh --sample 40     40 stages spread over the set (what the CI runs)
#   OUT=dir PRESET=release JOBS=n PLAYS=n SEED=n   where the report goes, which build, workers, plays, seed
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-release}
out=${OUT:-build/$preset/stage-validation}
cli=build/$preset/cli/tessolvane-cli
jobs=${JOBS:-$(nproc)}
plays=${PLAYS:-100}
seed=${SEED:-2}
if [ ! -x "$cli" ]; then
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
fi
mkdir -p "$out"
extra=(--interval)
exceptions=${EXCEPTIONS-assets/stages/exceptions.list}
[ -n "$exceptions" ] && extra+=(--exceptions "$exceptions")
start=$(date +%s)
status=0
"$cli" --assets "build/$preset/assets" stage validate --plays "$plays" --seed "$seed" --jobs "$jobs" "$@" "${extra[@]}" \
  --json "$out/report.json" --plot "$out/win-rate.png" | tee "$out/failures.txt" || status=$?
echo "report: $out/report.json  plot: $out/win-rate.png  ($(( $(date +%s) - start )) s, $jobs workers)"
exit $status
