#!/bin/bash
# Plays the stage a golden log is named after (mapNNNN: stage NNNN; challenge:
# the challenge board) with the automatic player from seed 1 and compares the
# turns with the log. On a difference the new log is written beside the old.
#   run_golden.sh CLI ASSETS DIR/NAME.log
set -u
cli=$1 assets=$2 log=$3
name=$(basename "$log" .log)
case "$name" in
  map[0-9][0-9][0-9][0-9]) what=(sim "$((10#${name#map}))") ;;
  challenge) what=(sim --mode challenge) ;;
  *) echo "no stage for the golden log $name" >&2; exit 1 ;;
esac
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if ! "$cli" --assets "$assets" "${what[@]}" --plays 1 --seed 1 --jobs 1 --log "$out" >/dev/null 2>&1; then
  echo "tessolvane-cli ${what[*]} failed" >&2
  exit 1
fi
if ! diff -u "$log" "$out"; then
  cp "$out" "$log.new"
  echo "the golden run of $name changed: the new log is $log.new" >&2
  exit 1
fi
rm -f "$log.new"
exit 0
