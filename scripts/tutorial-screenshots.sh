#!/bin/bash
# Screenshots of every tutorial step and sub-step of stages 1..5, the goal
# introduction of stage 6 and the hammer unlock of stage 8, in English and in
# one language of each other script, for a person to look at (every sentence
# must stay inside its box).
#   scripts/tutorial-screenshots.sh [OUT_DIR] [BUILD_DIR]
set -eu
out=${1:-tutorial-screens}
build=${2:-build/release}
cli=$build/cli/tessolvane-cli
assets=$build/assets
mkdir -p "$out"

# The device language the game is told, and the suffix of its pictures.
languages="en:en ko:ko ja:ja zh_CN:zh th:th ru:ru hi:hi"

# name|progress|index|taps and settles before the picture (";" between commands)
shots=(
  "s1_sub0|4|0|frames 30"
  "s1_sub1|4|0|settle;tap 0 9;frames 30"
  "s1_sub2|4|0|settle;tap 0 9;tap 4 6;settle;frames 30"
  "s1_sub3|4|0|settle;tap 0 9;tap 4 6;settle;tap 4 3;settle"
  "s1_sub4|4|0|settle;tap 0 9;tap 4 6;settle;tap 4 3;settle;tap 0 9;settle;frames 30"
  "s2_sub0|3 4|1|frames 30"
  "s2_sub1|3 4|1|tap 4 6;settle;frames 30"
  "s3_sub0|3 3 4|2|frames 30"
  "s4_sub0|3 3 3 4|3|frames 30"
  "s5_sub0|3 3 3 3 4|4|frames 30"
  "s6_goal|3 3 3 3 3 2|5|frames 40"
  "s8_hammer|3 3 3 3 3 3 3 4|7|frames 20"
)

for lang in $languages; do
  code=${lang%%:*} suffix=${lang##*:}
  for shot in "${shots[@]}"; do
    IFS='|' read -r name progress stage steps <<<"$shot"
    script=$(mktemp)
    {
      echo "lang $code"
      echo "progress $progress"
      echo "items 2 0 0 0 0"
      echo "index $stage"
      echo "start"
      tr ';' '\n' <<<"$steps"
    } >"$script"
    "$cli" --assets "$assets" scenario "$script" --screenshot "$out/${name}_$suffix.png" >/dev/null
    rm -f "$script"
  done
done
echo "wrote $(ls "$out" | wc -l) pictures to $out"
