#!/usr/bin/env bash
# Plays every scenario fixture with a dump after each step, and a fixed run of
# pseudo-random taps on every packaged stage, writing one file of dumps per
# script into OUT. Two such folders taken before and after a change that must
# not alter the game's behaviour compare byte for byte (diff -r BEFORE AFTER).
#   scripts/dump-all-scenarios.sh OUT [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: $0 OUT [BUILD_DIR]}
build=${2:-build/release}
cli=$PWD/$build/cli/tessolvane-cli
assets=$PWD/$build/assets
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one script from its own folder; the dumps and the exit status go to OUT/NAME.
play() {
  local script=$1 name=$2
  local status=0
  (cd "$(dirname "$script")" && "$cli" --assets "$assets" scenario "$(basename "$script")") \
    >"$out/$name" 2>&1 || status=$?
  echo "exit $status" >>"$out/$name"
}

# The fixtures, each copied beside its stage files with a dump after every command that moves the game.
for script in tests/*/scenarios/*.scn; do
  folder=$(basename "$(dirname "$(dirname "$script")")")
  stem=$(basename "$script" .scn)
  mkdir -p "$work/$folder"
  cp -r "$(dirname "$script")"/. "$work/$folder/"
  awk '{ print } $1 ~ /^(start|tap|touch|press|key|frames|settle)$/ { print "dump" }' "$script" \
    >"$work/$folder/$stem.scn"
  play "$work/$folder/$stem.scn" "$folder.$stem.txt"
done

# Every packaged stage in its mode, played by a fixed sequence of taps.
seed=12345
next() {
  seed=$(((seed * 1103515245 + 12345) % 2147483648))
  echo $(((seed >> 8) % $1))
}
progress="progress$(printf ' 3%.0s' $(seq 30))"
runs=()
for i in $(seq 0 29); do runs+=("stage $i"); done
runs+=("challenge 0" "versus 0")
for run in "${runs[@]}"; do
  read -r mode index <<<"$run"
  script="$work/run.$mode.$index.scn"
  {
    echo "clock 1000000"
    echo "$progress"
    echo "mode $mode"
    echo "index $index"
    echo "start"
    echo "dump"
    for _ in $(seq 40); do
      echo "tap $(next 9) $((1 + $(next 9)))"
      echo "settle"
      echo "dump"
    done
  } >"$script"
  play "$script" "run.$mode.$index.txt"
done
