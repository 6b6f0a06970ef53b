#!/usr/bin/env python3
"""The include check on small trees: each case writes a tree, a table and a
list of exceptions into a folder of its own and runs the check on it."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "checks"))
import include_check  # noqa: E402

# low < mid < top; mid/sub is part of mid.
TABLE = "low:\nmid: low\ntop: mid low\n"

CASES = [
    # (name, files, table, exceptions, exit status, lines the report must hold)
    (
        "a tree that keeps the table passes",
        {
            "low/a.h": '#include <vector>\n#include "low/b.h"\n',
            "low/b.h": "",
            "mid/m.cpp": '#include "mid/m.h"\n#include "low/a.h"\n',
            "mid/m.h": "",
            "mid/sub/s.cpp": '#include "mid/m.h"\n#include "s.h"\n',
            "mid/sub/s.h": "",
            "top/t.cpp": '#include "mid/sub/s.h"\n#include "low/a.h"\n',
            "tests/any_test.cpp": '#include "top/t.h"\n',
        },
        TABLE,
        "",
        0,
        [],
    ),
    (
        "an include of a higher folder fails, naming file, line and header",
        {
            "low/a.h": "",
            "low/a.cpp": '#include "low/a.h"\n\n  #  include "top/t.h"\n',
            "top/t.h": "",
        },
        TABLE,
        "",
        1,
        ["low/a.cpp:3 includes top/t.h: low/ may not use top/"],
    ),
    (
        "a sub-folder keeps its folder's row",
        {"mid/sub/s.cpp": '#include "top/t.h"\n', "top/t.h": ""},
        TABLE,
        "",
        1,
        ["mid/sub/s.cpp:1 includes top/t.h: mid/ may not use top/"],
    ),
    (
        "a sub-folder with a row of its own is a folder of its own",
        {"mid/sub/s.cpp": '#include "mid/m.h"\n', "mid/m.h": ""},
        TABLE + "mid/sub: low\n",
        "",
        1,
        ["mid/sub/s.cpp:1 includes mid/m.h: mid/sub/ may not use mid/"],
    ),
    (
        "a cycle the table allows fails, with the includes that make it",
        {
            "one/a.h": '#include "two/b.h"\n',
            "two/b.cpp": '#include "two/b.h"\n#include "one/a.h"\n',
            "two/b.h": "",
        },
        "one: two\ntwo: one\n",
        "",
        1,
        [
            "include cycle between folders one/ -> two/ -> one/:",
            "  one/a.h:1 includes two/b.h",
            "  two/b.cpp:2 includes one/a.h",
        ],
    ),
    (
        "a cycle through three folders fails",
        {"a/x.h": '#include "b/y.h"\n', "b/y.h": '#include "c/z.h"\n', "c/z.h": '#include "a/x.h"\n'},
        "a: b\nb: c\nc: a\n",
        "",
        1,
        ["include cycle between folders a/ -> b/ -> c/ -> a/:"],
    ),
    (
        "a listed exception passes, and its include makes no cycle",
        {"low/a.cpp": '#include "mid/m.h"\n', "mid/m.h": '#include "low/a.h"\n', "low/a.h": ""},
        TABLE,
        "low/a.cpp -> mid/m.h  # still to move\n",
        0,
        [],
    ),
    (
        "an exception covers only its own file and header",
        {"low/a.cpp": '#include "mid/m.h"\n', "low/b.cpp": '#include "mid/m.h"\n', "mid/m.h": ""},
        TABLE,
        "low/a.cpp -> mid/m.h\n",
        1,
        ["low/b.cpp:1 includes mid/m.h: low/ may not use mid/"],
    ),
    (
        "an exception that no longer occurs fails",
        {"low/a.cpp": '#include "low/a.h"\n', "low/a.h": ""},
        TABLE,
        "low/a.cpp -> mid/m.h\n",
        1,
        ["known exception low/a.cpp -> mid/m.h no longer occurs: take it off the list"],
    ),
    (
        "an exception the table allows fails",
        {"mid/m.cpp": '#include "low/a.h"\n', "low/a.h": ""},
        TABLE,
        "mid/m.cpp -> low/a.h\n",
        1,
        ["known exception mid/m.cpp -> low/a.h keeps the table now: take it off the list"],
    ),
    (
        "a folder of sources without a row fails",
        {"low/a.h": "", "extra/e.cpp": '#include "low/a.h"\n'},
        TABLE,
        "",
        1,
        ["extra/: a folder of sources without a row in the table"],
    ),
    (
        "a row that uses a folder without a row is a broken table",
        {"low/a.h": ""},
        "low: nowhere\n",
        "",
        2,
        ["low/ may use nowhere/, which has no row"],
    ),
    (
        "an exceptions line without an arrow is a broken list",
        {"low/a.h": ""},
        TABLE,
        "low/a.h mid/m.h\n",
        2,
        ["expected 'file -> included header'"],
    ),
]


def run_case(files, table, exceptions):
    with tempfile.TemporaryDirectory() as root:
        tree = os.path.join(root, "tree")
        for rel, text in files.items():
            path = os.path.join(tree, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(root, "uses.txt"), "w", encoding="utf-8") as f:
            f.write(table)
        with open(os.path.join(root, "exceptions.txt"), "w", encoding="utf-8") as f:
            f.write(exceptions)
        report, said = io.StringIO(), io.StringIO()
        with contextlib.redirect_stderr(report), contextlib.redirect_stdout(said):
            code = include_check.main(
                [
                    "--root",
                    tree,
                    "--table",
                    os.path.join(root, "uses.txt"),
                    "--exceptions",
                    os.path.join(root, "exceptions.txt"),
                ]
            )
        return code, report.getvalue()


class IncludeCheck(unittest.TestCase):
    def test_cases(self):
        for name, files, table, exceptions, status, lines in CASES:
            with self.subTest(name):
                code, report = run_case(files, table, exceptions)
                self.assertEqual(code, status, report)
                for line in lines:
                    self.assertIn(line, report.splitlines() if status == 1 else report)
                if status == 0:
                    self.assertEqual(report, "")


if __name__ == "__main__":
    unittest.main()
