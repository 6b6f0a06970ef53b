#!/usr/bin/env bash
# Two game processes, headless, play a versus match on a LAN the way two
# players do: the first hosts (--versus-host: a NATS server of its own on the
# loopback address and the match service) and prints the address and token
# for the other player; the second joins with them. The automatic player
# plays both sides until the match is decided, and both must show the same
# winner. The hosting game stops its server when it ends: no process and no
# folder is left.
# usage: run_match.sh GAME_BINARY SIDE_SCRIPT
set -u
game=$1
script=$2
out=$(mktemp -d)
host_pid=
cleanup() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null && wait "$host_pid" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT

fail() {
  echo "match: $*"
  for side in host join; do
    echo "--- $side"
    sed 's/nats:\/\/[^@ ]*@/nats:\/\/***@/g' "$out/$side.err" 2>/dev/null
    cat "$out/$side.json" 2>/dev/null
  done
  exit 1
}

mkdir -p "$out/tmp"
export TMPDIR=$out/tmp
# Board 18 is left out: the automatic player can run out of moves on it below 2500.
export TESSOLVANE_VERSUS_BOARDS=1-17,19,20
"$game" --headless --clock 1000000 --data "$out/host-data" --scenario "$script" --versus-host \
  >"$out/host.json" 2>"$out/host.err" &
host_pid=$!
url=
for _ in $(seq 300); do  # 30 s at most, for a machine under load
  url=$(sed -n 's/^tessolvane:   tessolvane --versus-join \(nats:\/\/[^ ]*\)$/\1/p' "$out/host.err")
  [ -n "$url" ] && break
  kill -0 "$host_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$url" ] || fail "the hosting game did not print the address for the other player"
case "$url" in
  nats://*@127.0.0.1:*) ;;
  *) fail "the hosting game does not listen on the loopback address only: $url" ;;
esac
# The hosting side's own address, without the token, is what it says to anybody else.
grep -q "hosting versus games at nats://127.0.0.1:" "$out/host.err" || fail "no address without the token"

"$game" --headless --clock 2000000 --data "$out/join-data" --scenario "$script" --versus-join "$url" \
  >"$out/join.json" 2>"$out/join.err"
join_rc=$?
wait "$host_pid"
host_rc=$?
host_pid=
[ "$host_rc" -eq 0 ] || fail "the hosting game failed ($host_rc)"
[ "$join_rc" -eq 0 ] || fail "the joining game failed ($join_rc)"

# One side won (7), the other lost (8); the loser saw the winner reach 2500 or leave.
python3 - "$out/host.json" "$out/join.json" <<'PY' || fail "the two sides do not show one winner"
import json, sys
states = [json.loads(open(f).read().strip().splitlines()[-1]) for f in sys.argv[1:]]
for side, s in zip(("host", "join"), states):
    print(side, {k: s[k] for k in ("game_state", "score", "opp_score", "last_message")})
ok = sorted(s["game_state"] for s in states) == [7, 8]
for s in states:
    if s["game_state"] == 7:
        ok = ok and (s["score"] >= 2500 or s["last_message"] == 111)
sys.exit(0 if ok else 1)
PY
# The hosting game's server and its folder went with it.
[ -z "$(ls -A "$out/tmp")" ] || fail "left in the temporary folder: $(ls -A "$out/tmp")"
