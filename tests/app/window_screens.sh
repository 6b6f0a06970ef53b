#!/usr/bin/env bash
# The game in a real window: a screenshot of the splash and of the menu after
# it. Needs a display (the test command runs the window tests under Xvfb).
set -euo pipefail
game=$1 assets=$2 out=$3
if [ -z "${DISPLAY:-}" ]; then echo "no display: run under xvfb-run"; exit 1; fi
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --frames 30 --size 360x640 --data "$data" --assets "$assets" --screenshot "$out/splash.png"
"$game" --frames 90 --size 360x640 --data "$data" --assets "$assets" --screenshot "$out/menu.png"
for f in splash menu; do
  [ -s "$out/$f.png" ] || { echo "no $f screenshot"; exit 1; }
  [ "$(head -c 8 "$out/$f.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || { echo "$f.png is not a PNG"; exit 1; }
done
cmp -s "$out/splash.png" "$out/menu.png" && { echo "the splash did not lead to another scene"; exit 1; }
echo ok
