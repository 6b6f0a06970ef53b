#!/usr/bin/env bash
# Two game processes, headless, play a versus match over the loopback
# address with the automatic player until it is decided on both sides. The
# hosting game listens on a port the system picks and says which; the joining
# game starts only then, so it can neither race the listen nor reach a port
# some other program holds.
# usage: run_match.sh GAME_BINARY SIDE_SCRIPT
set -u
game=$1
script=$2
out=$(mktemp -d)
host_pid=
cleanup() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT

fail() {
  echo "match: $*"
  for side in host join; do
    echo "--- $side"
    cat "$out/$side.err" "$out/$side.json" 2>/dev/null
  done
  exit 1
}

"$game" --headless --clock 1000000 --scenario "$script" --versus-host 0 >"$out/host.json" 2>"$out/host.err" &
host_pid=$!
port=
for _ in $(seq 300); do  # 30 s at most, for a machine under load
  port=$(sed -n 's/^tessolvane: waiting for the other player on port \([0-9][0-9]*\)$/\1/p' "$out/host.err")
  [ -n "$port" ] && break
  kill -0 "$host_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || fail "the hosting game did not say which port it listens on"

"$game" --headless --clock 2000000 --scenario "$script" --versus-join "127.0.0.1:$port" >"$out/join.json" 2>"$out/join.err"
join_rc=$?
wait "$host_pid"
host_rc=$?
host_pid=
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
