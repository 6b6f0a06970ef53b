#!/usr/bin/env python3
"""Versus on a cluster that loses a server and a service instance midway.

Starts a three-node NATS cluster (JetStream, user and password) and two
instances of the match service on free loopback ports, then plays 100
matches between headless games driven by the automatic player: 200 game
processes, a few at a time, each asking the service for one match from the
versus screen. When half of them are done, one server node and one service
instance are killed. Every match must end once, with the same winner on both
sides, and the service that decided it must agree with both.

Every process started here is stopped and every folder removed, even when a
check fails.

usage: run_cluster.py GAME_BINARY CLI_BINARY SIDE_SCRIPT [MATCHES [AT_ONCE]]
"""
import collections
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

game, cli, script = sys.argv[1:4]
matches = int(sys.argv[4]) if len(sys.argv) > 4 else 100
at_once = int(sys.argv[5]) if len(sys.argv) > 5 else 8  # game processes running at the same time

procs = []


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_port(port, proc, seconds=15):
    until = time.time() + seconds
    while time.time() < until:
        if proc.poll() is not None:
            return False
        try:
            socket.create_connection(("127.0.0.1", port), 0.2).close()
            return True
        except OSError:
            time.sleep(0.05)
    return False


def start(argv, **kw):
    p = subprocess.Popen(argv, **kw)
    procs.append(p)
    return p


def stop(p, sig=signal.SIGTERM):
    if p.poll() is None:
        p.send_signal(sig)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def main(work):
    user, password = "tess", "pw" + os.urandom(8).hex()
    client = [free_port() for _ in range(3)]
    route = [free_port() for _ in range(3)]
    nodes = []
    for i in range(3):
        conf = os.path.join(work, f"n{i}.conf")
        routes = ", ".join(f'"nats-route://127.0.0.1:{route[j]}"' for j in range(3) if j != i)
        with open(conf, "w") as f:
            f.write(f'server_name: "n{i}"\nhost: "127.0.0.1"\nport: {client[i]}\n'
                    f'authorization {{ user: "{user}", password: "{password}" }}\n'
                    f'jetstream {{\n store_dir: "{work}/js{i}"\n max_memory_store: 64MB\n max_file_store: 256MB\n}}\n'
                    f'cluster {{\n name: "tess"\n host: "127.0.0.1"\n port: {route[i]}\n routes: [{routes}]\n}}\n')
        log = open(os.path.join(work, f"n{i}.log"), "w")
        nodes.append(start(["nats-server", "-c", conf], stdout=log, stderr=log))
    for i in range(3):
        if not wait_port(client[i], nodes[i]):
            return f"server node {i} did not start"
    urls = ",".join(f"nats://{user}:{password}@127.0.0.1:{p}" for p in client)

    services = []
    for i in range(2):
        log = open(os.path.join(work, f"s{i}.log"), "w")
        # Board 18 is left out: the automatic player can run out of moves on it below 2500, and a match
        # nobody can finish is no test of the service.
        services.append(start([cli, "versus-service", "--server", urls, "--replicas", "3", "--boards", "1-17,19,20"],
                              stderr=log))
    until = time.time() + 30
    while time.time() < until:
        ready = [("serving on" in open(os.path.join(work, f"s{i}.log")).read()) for i in range(2)]
        if all(ready):
            break
        if any(s.poll() is not None for s in services):
            return "a service instance stopped: " + open(os.path.join(work, "s0.log")).read()[-500:]
        time.sleep(0.1)
    else:
        return "the service instances did not come up"
    for i in range(2):
        if password in open(os.path.join(work, f"s{i}.log")).read():
            return "the service logged the password"

    env = dict(os.environ, TMPDIR=os.path.join(work, "tmp"))
    os.makedirs(env["TMPDIR"])
    games = 2 * matches
    running, done, killed = [], [], False
    started = 0
    t0 = time.time()
    while len(done) < games:
        while started < games and len(running) < at_once:
            k = started
            out = open(os.path.join(work, f"g{k}.json"), "w")
            err = open(os.path.join(work, f"g{k}.err"), "w")
            p = start([game, "--headless", "--clock", str(1000000 + 7919 * k), "--data",
                       os.path.join(work, f"d{k}"), "--scenario", script, "--versus-server", urls],
                      stdout=out, stderr=err, env=env)
            running.append((k, p))
            started += 1
        for k, p in list(running):
            if p.poll() is not None:
                running.remove((k, p))
                done.append((k, p.returncode))
        if not killed and len(done) >= games // 2:
            nodes[0].send_signal(signal.SIGKILL)  # a server node and a service instance fail midway
            services[0].send_signal(signal.SIGKILL)
            nodes[0].wait()
            services[0].wait()
            killed = True
        if time.time() - t0 > 150:
            return "the games did not end within 150 s"
        time.sleep(0.02)
    elapsed = time.time() - t0

    failed = [k for k, rc in done if rc != 0]
    if failed:
        k = failed[0]
        return (f"{len(failed)} games failed, e.g. game {k}:\n" + open(os.path.join(work, f"g{k}.err")).read()[-1500:] +
                open(os.path.join(work, f"g{k}.json")).read()[-800:])

    # Each game: the match it played, its side, the winner it was told, the state it shows.
    found = re.compile(r"versus match (\w+) decided: side (\d), winner (-?\d)")
    sides = collections.defaultdict(list)
    for k in range(games):
        err = open(os.path.join(work, f"g{k}.err")).read()
        lines = found.findall(err)
        if len(lines) != 1:
            return f"game {k} was told {len(lines)} results:\n{err[-800:]}"
        match, side, winner = lines[0][0], int(lines[0][1]), int(lines[0][2])
        dump = open(os.path.join(work, f"g{k}.json")).read().strip().splitlines()
        state_of = re.search(r'"game_state":(\d+)', dump[-1]) if dump else None
        if not state_of:
            return f"game {k} left no dump with its game_state:\n{err[-800:]}"
        state = int(state_of.group(1))
        shows_win = state == 7
        if shows_win != (winner == side):
            return f"game {k} shows game_state {state} but was told winner {winner} as side {side}"
        sides[match].append((side, winner, shows_win))
    if len(sides) != matches:
        return f"{len(sides)} distinct matches instead of {matches}"
    for match, both in sides.items():
        if sorted(s for s, _, _ in both) != [0, 1]:
            return f"match {match} has sides {both}"
        if len({w for _, w, _ in both}) != 1 or sum(1 for *_, win in both if win) != 1:
            return f"match {match} does not have one winner on both sides: {both}"

    decided = collections.Counter()
    verdict = {}
    for i in range(2):
        for m, w in re.findall(r"match (\w+) decided: \w+, winner (-?\d)", open(os.path.join(work, f"s{i}.log")).read()):
            decided[m] += 1
            verdict[m] = int(w)
    twice = [m for m, n in decided.items() if n > 1]
    if twice:
        return f"decided more than once: {twice}"
    for match, both in sides.items():
        if match in verdict and verdict[match] != both[0][1]:
            return f"match {match}: the service decided {verdict[match]}, the games were told {both[0][1]}"
    unlogged = [m for m in sides if m not in verdict]
    # Only a decision the killed instance stored but did not live to log can be missing from the logs.
    if len(unlogged) > 1:
        return f"{len(unlogged)} matches decided without a log line: {unlogged}"
    if os.listdir(env["TMPDIR"]):
        return "left in the temporary folder: " + " ".join(os.listdir(env["TMPDIR"]))
    print(f"cluster: {matches} matches, one winner each on both sides, {elapsed:.1f} s; "
          f"a server node and a service instance were killed after {games // 2} games")
    return None


work = tempfile.mkdtemp(prefix="tess-cluster-")
try:
    try:
        problem = main(work)
    except Exception:  # a check that cannot even read what it checks is a failure, said in full
        import traceback
        problem = traceback.format_exc()
finally:
    for p in reversed(procs):
        stop(p)
    if problem and os.environ.get("TESS_CLUSTER_KEEP"):
        print("cluster: kept", work)
    else:
        shutil.rmtree(work, ignore_errors=True)
if problem:
    print("cluster:", problem)
    sys.exit(1)
