#!/usr/bin/env bash
# Start-up and memory of the desktop game beside GNOME's Swell Foop (a tile
# game from Debian), in one virtual display: the time from starting each
# program until its first window is mapped, and the peak resident memory
# with a stage on screen (Swell Foop: with its board). Repeats each start a
# few times and prints the medians.
#   bench/desktop_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/release}
runs=${2:-5}
game=$build/platform/desktop/tessolvane
foop=/usr/games/swell-foop
for tool in Xvfb xwininfo; do command -v $tool >/dev/null || { echo "needs $tool (xvfb, x11-utils)"; exit 1; }; done
[ -x "$foop" ] || { echo "needs $foop: apt-get install swell-foop"; exit 1; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 0.5

now_ms() { date +%s%3N; }
# Milliseconds until a mapped window whose name matches $1 exists.
first_window() {
  local pattern=$1 start=$2
  for _ in $(seq 1 2000); do
    if xwininfo -root -tree 2>/dev/null | grep -E "^\s+0x[0-9a-f]+ \"$pattern\"" >/dev/null; then
      echo $(($(now_ms) - start))
      return
    fi
    sleep 0.005
  done
  echo 99999
}
peak_kb() { awk '/VmHWM/{print $2}' "/proc/$1/status"; }
median() { sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }

printf 'index 0\nstart\nframes 240\n' >"$work/stage.scn"
for i in $(seq 1 "$runs"); do
  data=$work/data$i
  start=$(now_ms)
  "$game" --data "$data" --scenario "$work/stage.scn" >/dev/null 2>&1 &
  pid=$!
  first_window "tessolvane" "$start" >>"$work/game_ms"
  sleep 3.5
  peak_kb $pid >>"$work/game_kb" || true
  wait $pid || true

  start=$(now_ms)
  "$foop" >/dev/null 2>&1 &
  pid=$!
  first_window "Swell Foop" "$start" >>"$work/foop_ms"
  sleep 3
  peak_kb $pid >>"$work/foop_kb" || true
  kill $pid; wait $pid 2>/dev/null || true
done

game_ms=$(median <"$work/game_ms") foop_ms=$(median <"$work/foop_ms")
game_kb=$(median <"$work/game_kb") foop_kb=$(median <"$work/foop_kb")
echo "first window: tessolvane ${game_ms} ms, Swell Foop ${foop_ms} ms, ratio $(awk "BEGIN{printf \"%.2f\", $game_ms/$foop_ms}")"
echo "peak memory:  tessolvane $((game_kb / 1024)) MB (a stage on screen), Swell Foop $((foop_kb / 1024)) MB, ratio $(awk "BEGIN{printf \"%.2f\", $game_kb/$foop_kb}")"
