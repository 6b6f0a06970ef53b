#!/usr/bin/env bash
# Screenshots of the world map in a real window: a fresh map, the map around
# stage 40 and near stage 5000, every popup and both slides. Run by hand
# under a display (xvfb-run -a scripts/menu_screenshots.sh BUILD_DIR OUT_DIR).
set -euo pipefail
build=${1:-build/release} out=${2:-/tmp/menu-screens}
game=$build/platform/desktop/tessolvane assets=$build/assets
mkdir -p "$out"
cleared() { python3 -c "import sys; n=int(sys.argv[1]); print('progress', ' '.join(['3','2','1','0'][i%4] for i in range(n)), 4)" "$1"; }
shot() {  # NAME, then the script on standard input
  local data
  data=$(mktemp -d)
  "$game" --size 450x800 --data "$data" --assets "$assets" --sandbox-store on --scenario - --screenshot "$out/$1.png" >/dev/null
  rm -rf "$data"
}
shot fresh <<<$'menu\nframes 30'
{ cleared 39; echo menu; echo frames 30; } | shot stage40
{ cleared 4990; echo menu; echo frames 30; } | shot stage4990
shot shop <<<$'menu\npress 0\nframes 10'
shot exit <<<$'menu\nkey back\nframes 10'
shot spin_start <<<$'menu\npress 10\nframes 10'
shot spin_turning <<<$'menu\npress 10\npress 22\nframes 40'
shot spin_prize <<<$'menu\npress 10\npress 22\nsettle\nframes 10'
shot challenge <<<$'menu\npress 1\nframes 10'
shot service_slide <<<$'menu\npress 2\nframes 40'
shot options_slide <<<$'menu\npress 9\nframes 40'
# Offers that depend on the info file: the start counter and the bought packages.
with_info() {  # NAME COUNTER PACKAGES, then the rest of the script on standard input
  local data
  data=$(mktemp -d)
  printf "\\x01\\x01\\x00\\x$(printf %02x "$2")\\x$(printf %02x "$3")" >"$data/vantorInfo.dat"
  { echo "data $data"; cat; } | shot "$1"
  rm -rf "$data"
}
with_info signin 9 0 <<<$'menu\nframes 10'
# At this clock the package offer's draw falls under 30.
{ cleared 35; echo index 35; echo menu; echo frames 10; } | with_info package_both 3 0
{ cleared 35; echo index 35; echo menu; echo frames 10; } | with_info package_first 3 16
{ cleared 35; echo index 35; echo menu; echo frames 10; } | with_info package_second 3 1
echo "screenshots in $out"
