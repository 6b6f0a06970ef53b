#!/usr/bin/env bash
# Two game processes, headless, play a versus match over the loopback
# address with the automatic player until it is decided on both sides.
# usage: run_match.sh GAME_BINARY SIDE_SCRIPT
set -u
game=$1
script=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for attempt in 1 2 3 4 5; do
  port=$((20000 + (RANDOM % 40000)))
  "$game" --headless --clock 1000000 --scenario "$script" --versus-host "$port" >"$out/host.json" 2>"$out/host.err" &
  host_pid=$!
  "$game" --headless --clock 2000000 --scenario "$script" --versus-join "127.0.0.1:$port" >"$out/join.json" 2>"$out/join.err"
  join_rc=$?
  wait "$host_pid"
  host_rc=$?
  grep -q "cannot listen" "$out/host.err" && continue
  break
done

fail() {
  echo "match: $*"
  for side in host join; do
    echo "--- $side"
    cat "$out/$side.err" "$out/$side.json"
  done
  exit 1
}
[ "$host_rc" -eq 0 ] || fail "the hosting game failed ($host_rc)"
[ "$join_rc" -eq 0 ] || fail "the joining game failed ($join_rc)"

# Each side ends won (7) or lost (8); each saw the other's score; a side that
# lost saw the other reach 2500.
for side in host join; do
  python3 - "$out/$side.json" "$side" <<'PY' || fail "$side did not end the match as it should"
import json, sys
state = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
side = sys.argv[2]
ok = state["game_state"] in (7, 8) and state["opp_score"] > 0
if state["game_state"] == 8:
    ok = ok and state["opp_score"] >= 2500
if state["game_state"] == 7:
    ok = ok and (state["score"] >= 2500 or state["last_message"] == 111)
print(side, {k: state[k] for k in ("game_state", "score", "opp_score", "last_message")})
sys.exit(0 if ok else 1)
PY
done
