#!/usr/bin/env python3
"""The include check: every #include "folder/..." of the game's sources goes
from a folder to one its row of the table lets it use, and no includes go
round in a circle between folders.

The table (folder_uses.txt) names, for each source folder, the folders its
files may include besides its own. A file belongs to the longest folder of
the table its path starts with (screens/popups/x.cpp is in screens/ unless the
table has a row screens/popups). The known exceptions (include_exceptions.txt)
are includes that break the table today and are still to be moved; a listed
exception that no longer breaks it fails the check too, so the list only
shrinks.

Exit status 0 when the tree keeps the table, 1 when it does not (every fault
on stderr, one a line), 2 on a broken table or exceptions file.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
# Folders whose files may include anything: the tests, benchmarks and fuzz
# targets, and what the build writes.
NOT_CHECKED = ("tests", "bench", "fuzz", "build", "scripts", "cmake", "assets")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class BadInput(Exception):
    pass


def read_table(path):
    """{folder: set of folders it may include} from 'folder: used used ...' lines."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if ":" not in line:
                raise BadInput(f"{path}:{number}: expected 'folder: used folders'")
            folder, uses = line.split(":", 1)
            folder = folder.strip().strip("/")
            if folder in table:
                raise BadInput(f"{path}:{number}: {folder}/ has two rows")
            table[folder] = {u.strip("/") for u in uses.split()}
    for folder, uses in table.items():
        for used in sorted(uses - set(table)):
            raise BadInput(f"{path}: {folder}/ may use {used}/, which has no row")
    return table


def read_exceptions(path):
    """{(file, included header): line number} from 'file -> header  # why' lines."""
    exceptions = {}
    if not os.path.exists(path):
        return exceptions
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = [p.strip() for p in line.split("->")]
            if len(parts) != 2 or not all(parts):
                raise BadInput(f"{path}:{number}: expected 'file -> included header'")
            exceptions[tuple(parts)] = number
    return exceptions


def folder_of(path, table):
    """The longest folder of the table that `path` lies in, or None."""
    best = None
    for folder in table:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def source_files(root, table):
    """Every source file under the table's folders, and the top folders that have
    sources but no row."""
    files, unplaced = [], set()
    for top in sorted(os.listdir(root)):
        top_path = os.path.join(root, top)
        if top.startswith(".") or top in NOT_CHECKED or top.startswith("build") or not os.path.isdir(top_path):
            continue
        for dirpath, dirnames, filenames in os.walk(top_path):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                if folder_of(rel, table) is None:
                    unplaced.add(rel.split("/", 1)[0])
                else:
                    files.append(rel)
    return files, unplaced


def includes_of(root, rel, table):
    """(line, included path as written, folder of the included file) for each
    quoted include of a file that names a folder of the table."""
    found = []
    here = os.path.dirname(rel)
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            written = m.group(1)
            # A name beside the including file is in its own folder.
            beside = os.path.normpath(os.path.join(here, written)).replace(os.sep, "/")
            if "/" not in written or os.path.exists(os.path.join(root, beside)):
                target = beside
            else:
                target = os.path.normpath(written).replace(os.sep, "/")
            folder = folder_of(target, table)
            if folder is not None:
                found.append((number, written, folder))
    return found


def find_cycles(edges):
    """The ways round of the includes: for each strongly connected group of
    more than one folder (Tarjan), closed walks that pass all its folders."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(set(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)

    cycles = []
    for group in groups:
        # The shortest way round through each folder of the group that no
        # way shown before passes.
        covered = set()
        for start in sorted(group):
            if start in covered:
                continue
            parent, queue, last = {}, [start], None
            while queue and last is None:
                node = queue.pop(0)
                for w in sorted(graph[node]):
                    if w not in group:
                        continue
                    if w == start:
                        last = node
                        break
                    if w not in parent:
                        parent[w] = node
                        queue.append(w)
            way = [last]
            while way[-1] != start:
                way.append(parent[way[-1]])
            walk = list(reversed(way)) + [start]
            covered.update(walk)
            cycles.append((sorted(group), walk))
    return cycles


def check(root, table, exceptions):
    """Every fault of the tree, one message each, in a stable order."""
    faults = []
    files, unplaced = source_files(root, table)
    for top in sorted(unplaced):
        faults.append(f"{top}/: a folder of sources without a row in the table")
    seen_exceptions, allowed_exceptions = set(), set()
    edges = {}  # (folder, used folder) -> ["file:line includes header", ...]
    for rel in files:
        mine = folder_of(rel, table)
        for number, written, used in includes_of(root, rel, table):
            allowed = used == mine or used in table[mine]
            key = (rel, written)
            if key in exceptions:
                seen_exceptions.add(key)
                if not allowed:
                    continue
                allowed_exceptions.add(key)
            if used == mine:
                continue
            where = f"{rel}:{number} includes {written}"
            if not allowed:
                faults.append(f"{where}: {mine}/ may not use {used}/")
            edges.setdefault((mine, used), []).append(where)
    for key in sorted(exceptions):
        if key not in seen_exceptions:
            faults.append(f"known exception {key[0]} -> {key[1]} no longer occurs: take it off the list")
        elif key in allowed_exceptions:
            faults.append(f"known exception {key[0]} -> {key[1]} keeps the table now: take it off the list")
    for group, walk in find_cycles(edges):
        faults.append("include cycle between folders " + " -> ".join(f + "/" for f in walk) + ":")
        for a, b in zip(walk, walk[1:]):
            for where in edges[(a, b)]:
                faults.append(f"  {where}")
    return faults


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--table", default=os.path.join(here, "folder_uses.txt"))
    parser.add_argument("--exceptions", default=os.path.join(here, "include_exceptions.txt"))
    parser.add_argument(
        "--list-violations",
        action="store_true",
        help="print every include that breaks the table, as lines of the exceptions file, and exit",
    )
    args = parser.parse_args(argv)
    try:
        table = read_table(args.table)
        exceptions = {} if args.list_violations else read_exceptions(args.exceptions)
    except (BadInput, OSError) as e:
        print(f"include check: {e}", file=sys.stderr)
        return 2
    if args.list_violations:
        files, _ = source_files(args.root, table)
        for rel in files:
            mine = folder_of(rel, table)
            for _, written, used in includes_of(args.root, rel, table):
                if used != mine and used not in table[mine]:
                    print(f"{rel} -> {written}")
        return 0
    faults = check(args.root, table, exceptions)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"include check: every include keeps the table ({len(exceptions)} known exceptions)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
