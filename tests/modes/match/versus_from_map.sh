#!/usr/bin/env bash
# From the world map a desktop player asks for a versus match, with the key V
# or with --versus: the versus screen opens on a board drawn from the clock,
# the computer opponent's score arrives at a human pace while the automatic
# player plays this side, and the race ends with the result.
# usage: versus_from_map.sh GAME_BINARY
set -u
game=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

play() {  # NAME, then the game's options; the script comes on standard input
  local name=$1
  shift
  if ! "$game" --headless "$@" --scenario - >"$out/$name.json" 2>"$out/$name.err"; then
    echo "$name: the game failed"
    cat "$out/$name.err" "$out/$name.json"
    exit 1
  fi
}

# V away from the map asks for nothing; on the map it opens the versus screen
# and the match starts at once (the opponent's first tap is 1.5 s away).
play key <<'SCN'
clock 1000007
mode stage
start
key v
frames 10
expect scene "game"
expect ex_cPlaytype 0
menu
settle
key v
frames 2
expect scene "game"
expect ex_cPlaytype 2
expect ex_cEtcProbIdx 7
expect last_message 115
expect game_state 0
key v
frames 80
expect last_message 115
expect opp_score 0
auto on
await game_state 7 8
# The cascade of the deciding move comes to rest before the result opens.
frames 240
dump
SCN

play option --versus <<'SCN'
menu
frames 3
expect scene "game"
expect ex_cPlaytype 2
expect last_message 115
dump
SCN

python3 - "$out/key.json" <<'PY' || { cat "$out/key.json"; exit 1; }
import json, sys
state = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
print({k: state[k] for k in ("game_state", "score", "opp_score", "last_message", "frames")})
ok = state["scene"] == "game" and state["opp_score"] > 0 and state["popup"] and 35 in state["popup"]["buttons"]
if state["game_state"] == 8:
    ok = ok and state["opp_score"] >= 2500
else:
    ok = ok and state["game_state"] == 7 and state["score"] >= 2500
sys.exit(0 if ok else 1)
PY
