#!/bin/bash
# The game's --stage FILE and --auto: a stage file of any name starts straight
# into its board (the walled six red jewels of walled.txt), the automatic
# player takes the taps with --auto and not without, and bad uses are refused
# by name.
set -u
game=$1 assets=$2 stage=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$game" --headless --auto 2>&1) && fail "--auto without --stage was accepted"
[[ $out == *"--auto plays the stage of --stage FILE"* ]] || fail "--auto alone: $out"
out=$("$game" --headless --stage "$work/none.txt" --assets "$assets" 2>&1) && fail "a missing stage file was accepted"
[[ $out == *none.txt* ]] || fail "a missing stage file is not named: $out"
printf 'moves 3\n' >"$work/broken.txt"
out=$("$game" --headless --stage "$work/broken.txt" --assets "$assets" 2>&1) && fail "a broken stage text was accepted"
[[ $out == *broken.txt* ]] || fail "a broken stage text is not named: $out"

# Two seconds of the stage with and without the automatic player, from the same clock.
cp "$stage" "$work/walled.txt"
for mode in auto still; do
  extra=()
  [ $mode = auto ] && extra=(--auto)
  mkdir "$work/data-$mode"
  "$game" --headless --assets "$assets" --data "$work/data-$mode" --clock 1700000000 --stage "$work/walled.txt" \
    "${extra[@]}" --frames 150 --screenshot "$work/$mode.png" || fail "the game did not run the stage ($mode)"
done
cmp -s "$work/auto.png" "$work/still.png" && fail "with --auto the board looks as without: no tap was made"
# A designer's play without --data leaves the player's saves alone: its own folder goes with it.
before=$(ls -d "${TMPDIR:-/tmp}"/tess-stage-* 2>/dev/null | wc -l)
"$game" --headless --assets "$assets" --stage "$work/walled.txt" --frames 2 || fail "the stage did not start without --data"
after=$(ls -d "${TMPDIR:-/tmp}"/tess-stage-* 2>/dev/null | wc -l)
[ "$before" = "$after" ] || fail "the throw-away save folder was left behind"
echo "game --stage: ok"
