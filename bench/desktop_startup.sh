#!/usr/bin/env bash
# The desktop game beside GNOME's Swell Foop (a tile game from Debian), in one
# virtual display, and the ratios of the two:
#   - first drawn frame: from starting the program until its window shows a
#     drawn picture (ours: the logo; Swell Foop: its welcome screen), median
#     of RUNS starts;
#   - idle CPU: share of one core over 10 s with nothing moving, ours on the
#     world map and with a popup open (the options), Swell Foop on its board;
#   - play: peak resident memory (VmHWM) after 60 s of play, ours in a stage
#     played by the automatic player, Swell Foop on its board clicked twice
#     a second; and CPU per frame of ours while it plays.
# KEEP=DIR keeps the screenshots (the popup, the stage after 60 s) there.
#   bench/desktop_startup.sh [BUILD_DIR] [RUNS]
# Needs Xvfb, xdotool, python3 and swell-foop (Debian packages xvfb, xdotool,
# python3, swell-foop); the test command does not run it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/release}
runs=${2:-5}
game=$build/platform/desktop/tessolvane
foop=/usr/games/swell-foop
probe="python3 $here/x11_probe.py"
for tool in Xvfb xdotool python3; do command -v $tool >/dev/null || { echo "needs $tool"; exit 1; }; done
[ -x "$foop" ] || { echo "needs $foop: apt-get install swell-foop"; exit 1; }
[ -x "$game" ] || { echo "needs $game: build the release preset first"; exit 1; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1400x24 >/dev/null 2>&1 &
xvfb=$!
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill $xvfb 2>/dev/null || true
  if [ -n "${KEEP:-}" ]; then mkdir -p "$KEEP" && cp "$work"/*.png "$KEEP"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 0.5

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kb() { awk '/VmHWM/{print $2}' "/proc/$1/status"; }
median() { sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
ratio() { awk "BEGIN{printf \"%.2f\", $1/$2}"; }
# Percent of one core the process uses over SECONDS.
cpu_percent() {
  local pid=$1 seconds=$2 t0 t1
  t0=$(cpu_ticks "$pid")
  sleep "$seconds"
  t1=$(cpu_ticks "$pid")
  awk "BEGIN{printf \"%.1f\", ($t1 - $t0) * 100 / ($seconds * $hz)}"
}
# Starts a program and waits for its first drawn frame; sets started_ms and started_pid.
start_drawn() {
  local name=$1
  shift
  local out
  out=$($probe first-frame "$name" -- "$@")
  started_ms=$(echo "$out" | head -1)
  started_pid=$(echo "$out" | tail -1)
  pids+=("$started_pid")
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
# Clicks the window NAME at a point given as a fraction of its size.
click_at() {
  local name=$1 fx=$2 fy=$3 id x y w h
  read -r id x y w h < <($probe window "$name")
  xdotool mousemove "$(awk "BEGIN{print int($x + $w * $fx)}")" "$(awk "BEGIN{print int($y + $h * $fy)}")" click 1
}
ours=(--lang en --country US --size 720x1280)

# --- first drawn frame --------------------------------------------------------------
for i in $(seq 1 "$runs"); do
  start_drawn tessolvane "$game" --data "$work/first$i" "${ours[@]}"
  echo "$started_ms" >>"$work/game_ms"
  stop "$started_pid"
  start_drawn "Swell Foop" "$foop"
  echo "$started_ms" >>"$work/foop_ms"
  stop "$started_pid"
done
game_ms=$(median <"$work/game_ms")
foop_ms=$(median <"$work/foop_ms")

# --- idle ------------------------------------------------------------------------------
start_drawn tessolvane "$game" --data "$work/idle" "${ours[@]}"
pid=$started_pid
sleep 5  # the logo, then the map comes to rest
game_idle_map=$(cpu_percent "$pid" 10)
click_at tessolvane 0.93 0.15  # OPTION
sleep 3
game_idle_popup=$(cpu_percent "$pid" 10)
$probe shot tessolvane "$work/popup.png" || true
stop "$pid"

start_drawn "Swell Foop" "$foop"
pid=$started_pid
sleep 1
click_at "Swell Foop" 0.5 0.89  # Let's Play
sleep 3
foop_idle=$(cpu_percent "$pid" 10)

# --- 60 s of play ------------------------------------------------------------------------
t0=$(cpu_ticks "$pid")
for _ in $(seq 1 120); do
  click_at "Swell Foop" "0.$((10 + RANDOM % 80))" "0.$((25 + RANDOM % 70))" || true
  sleep 0.5
done
foop_play_cpu=$(awk "BEGIN{printf \"%.1f\", ($(cpu_ticks "$pid") - $t0) * 100 / (60 * $hz)}")
foop_kb=$(peak_kb "$pid")
stop "$pid"

# Ours: stages 1..11 cleared, stage 10 replayed (no first-play tutorial), the
# automatic player switched on with the A key.
mkdir -p "$work/play"
python3 -c "open('$work/play/vantorProb.dat', 'wb').write(bytes([3] * 11 + [4] + [5] * 4988))"
start_drawn tessolvane "$game" --data "$work/play" "${ours[@]}"
pid=$started_pid
sleep 4
click_at tessolvane 0.125 0.691  # stage 10
sleep 2
xdotool key a
t0=$(cpu_ticks "$pid")
sleep 60
game_ms_per_frame=$(awk "BEGIN{printf \"%.2f\", ($(cpu_ticks "$pid") - $t0) * 1000 / $hz / 3600}")
game_kb=$(peak_kb "$pid")
$probe shot tessolvane "$work/play.png" || true
stop "$pid"

echo "first drawn frame: tessolvane ${game_ms} ms, Swell Foop ${foop_ms} ms, ratio $(ratio "$game_ms" "$foop_ms")"
echo "idle CPU:          tessolvane ${game_idle_map} % on the map, ${game_idle_popup} % with a popup open; Swell Foop ${foop_idle} % on its board"
echo "play:              peak memory tessolvane $((game_kb / 1024)) MB, Swell Foop $((foop_kb / 1024)) MB, ratio $(ratio "$game_kb" "$foop_kb")"
echo "                   tessolvane ${game_ms_per_frame} ms of CPU a frame (60 s at 60 frames a second); Swell Foop ${foop_play_cpu} % of a core while clicked"
