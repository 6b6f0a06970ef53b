#!/usr/bin/env bash
# Without its assets the game cannot be played: a missing assets folder or a
# sheet that does not load stops it with one line naming what is missing, and
# exit status 1, at start-up and when the game screen is built.
set -uo pipefail
game=$1 cli=$2 assets=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

expect_stop() {  # WHAT WANT COMMAND...
  local what=$1 want=$2; shift 2
  local out rc
  out=$(timeout 60 "$@" 2>&1 >/dev/null); rc=$?
  if [ $rc -ne 1 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || [[ $out != *"$want"* ]]; then
    echo "$what: exit $rc, said: $out"; fail=1
  fi
}

# A copy of the assets whose files are links, so one file can be spoilt.
broken=$work/assets
cp -rs "$assets" "$broken"

expect_stop "missing assets folder" "assets folder $work/none is missing" \
  "$game" --headless --frames 30 --data "$work" --assets "$work/none"

rm "$broken/gfx/objects.plist"
printf '<plist><dict><key>frames</key>' >"$broken/gfx/objects.plist"
expect_stop "corrupt start sheet" "gfx/objects.plist" "$game" --headless --frames 30 --data "$work" --assets "$broken"
rm "$broken/gfx/objects.plist" && ln -s "$assets/gfx/objects.plist" "$broken/gfx/objects.plist"

rm "$broken/gfx/game.plist"
printf 'start\nframes 5\ndump\n' >"$work/start.scn"
expect_stop "missing game sheet" "gfx/game.plist" "$cli" --assets "$broken" scenario "$work/start.scn"
exit $fail
