#!/usr/bin/env bash
# Screenshots of the game screen's end of stage and popups in a real window,
# for a person to look at: the celebration, results, the continue offers,
# pause, exit, purchases, not-enough-gold, shop and the review request.
#   scripts/popup_screenshots.sh [BUILD_DIR] [OUT_DIR]   (needs xvfb-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
out=${2:-$build/popup-screenshots}
game=$build/platform/desktop/tessolvane
stages=$root/tests/result/scenarios
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
none="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 4"

shot() {  # NAME, then the script's lines
  local name=$1
  shift
  printf '%s\n' "$@" > "$work/$name.scn"
  # A virtual display can be briefly taken by another run: try again.
  for _ in 1 2 3; do
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --assets "$build/assets" --data "$work/data-$name" \
      --scenario "$work/$name.scn" --screenshot "$out/$name.png" > /dev/null 2>&1 && return 0
    sleep 1
  done
  echo "no screenshot of $name" >&2
  return 1
}

shot celebration "stage $stages/clear3.txt" "progress $none" "index 20" start "tap 1 1" "frames 275"
shot result_3_stars "stage $stages/clear3.txt" "progress $none" "index 20" start "tap 1 1" "frames 420"
shot continue_offer "stage $stages/pairs.txt" "index 20" "gold 150" start "tap 0 1" "frames 120"
shot continue_offer_again "stage $stages/pairs.txt" "index 20" "gold 150" start "tap 0 1" "frames 120" "press 24" \
  "tap 3 1" "tap 6 1" "tap 8 1" "frames 120"
shot result_failed "stage $stages/pairs.txt" "index 20" start "tap 0 1" "frames 120" "press 18" "frames 5"
shot pause_sound_on "stage $stages/clear0.txt" "progress $none" "index 20" start "press 0" "frames 2"
shot pause_sound_off "stage $stages/clear0.txt" "progress $none" "index 20" start "press 0" "press 12" "frames 2"
shot exit_confirmation "stage $stages/clear0.txt" "progress $none" "index 20" start "press 0" "press 14" "frames 2"
shot booster_purchase "stage $stages/clear0.txt" "progress $none" "index 20" "items 0 0 2 2 2" "gold 50" start \
  "press 1" "frames 2"
shot not_enough_gold "stage $stages/clear0.txt" "progress $none" "index 20" "items 0 0 2 2 2" "gold 50" start \
  "press 1" "press 19" "frames 2"
shot shop "stage $stages/clear0.txt" "progress $none" "index 20" "items 0 0 2 2 2" "gold 50" start "press 1" \
  "press 19" "press 17" "frames 2"
shot review_request "stage $stages/clear3.txt" "progress 3 3 3 3 4" "index 4" start "tap 1 1" "frames 230"
echo "screenshots in $out"
