#!/usr/bin/env bash
# Every bad command line gets one line naming the option and a non-zero exit.
set -uo pipefail
game=$1
fail=0
check() {
  local want=$1; shift
  local out rc
  out=$("$game" "$@" 2>&1 >/dev/null); rc=$?
  if [ $rc -eq 0 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || [[ $out != *"$want"* ]]; then
    echo "tessolvane $*: exit $rc, said: $out"; fail=1
  fi
}
check "--bogus" --bogus
check "--frames" --headless --frames abc
check "--frames" --headless --frames -3
check "--frames" --headless --frames
check "--size" --size 12
check "--size" --size 800x
check "--clock" --headless --clock soon
"$game" --help | grep -q -- "--screenshot" || { echo "--help does not list the options"; fail=1; }
exit $fail
