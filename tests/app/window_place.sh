#!/usr/bin/env bash
# The window's kept place under a real window manager (openbox on a display of
# its own): moved once by the player, it comes back to the same place on each
# of ten starts, not a title bar lower each time. F11 fills the screen and a
# second F11 brings the window back, with the manager and without one.
set -euo pipefail
game=$1 assets=$2
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/deps.sh installs it)"; exit 1; }
done
data=$(mktemp -d)
xvfb_pid="" wm_pid="" game_pid=""
stop() { [ -n "$1" ] && kill "$1" 2>/dev/null && wait "$1" 2>/dev/null || true; }
cleanup() { stop "$game_pid"; stop "$wm_pid"; stop "$xvfb_pid"; rm -rf "$data"; }
trap cleanup EXIT

# A display number nobody uses, told by the server itself.
Xvfb -displayfd 3 -screen 0 1600x1400x24 -nolisten tcp 3>"$data/display" >/dev/null 2>&1 &
xvfb_pid=$!
number=""
for _ in $(seq 100); do number=$(tr -dc 0-9 <"$data/display"); [ -n "$number" ] && break; sleep 0.1; done
[ -n "$number" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

start_wm() {
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && return; sleep 0.1; done
  echo "openbox did not start"; exit 1
}
kept() { # the kept X and Y
  tr -d ' \n' <"$data/settings.json" | grep -o '"DESKTOP_WINDOW_[XY]":-\?[0-9]*' | cut -d: -f2 | paste -sd,
}
window() { # the game's window id, once it shows
  for _ in $(seq 100); do
    id=$(xdotool search --name '^Tessolvane' 2>/dev/null | head -1) && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no game window" >&2; exit 1
}
size() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
run() { "$game" --data "$data" --assets "$assets" "$@" >>"$data/game.log" 2>&1; }

start_wm
# The player moves the window once.
run --frames 120 & game_pid=$!
w=$(window); sleep 0.5
xdotool windowmove "$w" 100 200; sleep 0.3
wait "$game_pid"; game_pid=""
first=$(kept)
[ -n "$first" ] || { echo "no place kept"; exit 1; }
for i in $(seq 10); do
  run --frames 45
  now=$(kept)
  [ "$now" = "$first" ] || { echo "start $i: kept $now, first $first: the window drifts"; exit 1; }
done

fullscreen_round_trip() { # $1: with or without a window manager
  run --frames 600 & game_pid=$!
  w=$(window); sleep 0.6
  local before full after
  before=$(size "$w")
  xdotool key --window "$w" F11; sleep 0.6
  full=$(size "$w")
  xdotool key --window "$w" F11; sleep 0.6
  after=$(size "$w")
  stop "$game_pid"; game_pid=""
  [ "$full" = "1600x1400" ] || { echo "$1: F11 gave $full, not the screen"; exit 1; }
  [ "$after" = "$before" ] || { echo "$1: the second F11 left $after, not $before"; exit 1; }
}
fullscreen_round_trip "with openbox"
stop "$wm_pid"; wm_pid=""
fullscreen_round_trip "without a window manager"
echo ok
