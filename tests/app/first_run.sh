#!/usr/bin/env bash
# A headless first run creates the five save files with their default sizes
# and contents; a second run raises the start counter.
set -euo pipefail
game=$1 assets=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$game" --headless --frames 120 --data "$data" --assets "$assets"
for pair in vantorInfo.dat:5 vantorProb.dat:5000 vantorTime.dat:19 vantorItem.dat:18 vantoruuid.dat:38; do
  file=${pair%%:*} size=${pair##*:}
  actual=$(stat -c %s "$data/$file")
  [ "$actual" = "$size" ] || { echo "$file has $actual bytes, expected $size"; exit 1; }
done
[ "$(od -An -tu1 "$data/vantorInfo.dat" | tr -s ' ')" = " 0 1 0 1 0" ] || { echo "info file is not 0 1 0 1 0"; exit 1; }
uuid=$(head -c 36 "$data/vantoruuid.dat")
[[ $uuid =~ ^[0-9A-F]{8}-[0-9A-F]{4}-1[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F][13579BDF][0-7][0-9A-F]{3}[0-7][0-9A-F]{3}[0-7][0-9A-F]$ ]] \
  || { echo "identifier has the wrong shape: $uuid"; exit 1; }

"$game" --headless --frames 120 --data "$data" --assets "$assets"
[ "$(od -An -tu1 -j3 -N1 "$data/vantorInfo.dat" | tr -d ' ')" = "2" ] || { echo "second run did not raise byte 3 to 2"; exit 1; }
[ "$(head -c 36 "$data/vantoruuid.dat")" = "$uuid" ] || { echo "the identifier changed"; exit 1; }

# An unwritable data directory never crashes the game.
"$game" --headless --frames 90 --data /proc/no-such-dir --assets "$assets"
echo ok
