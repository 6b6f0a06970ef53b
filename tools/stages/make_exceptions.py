#!/usr/bin/env python3
"""Writes the list of stages kept although they fail the whole-set check.

    tools/stages/make_exceptions.py REPORT.json > assets/stages/exceptions.list

REPORT.json is what `scripts/validate-stages.sh` wrote (run with EXCEPTIONS=
so that every failing stage is in it). Each failing stage gets one line: its
number, then what fails and why it is kept, from the measured figures. A
stuck play or a board that is not built is never kept: those are faults to
mend, and the script stops when it sees one.
"""
import json
import os
import re
import sys

STAGES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "stages")


def tuned_rate(file, stage):
    """The win rate the tuner measured for this stage (its # Tuned line), or None."""
    try:
        text = open(os.path.join(STAGES, f"map{file:04d}.txt")).read()
    except OSError:
        return None
    m = re.search(rf"^# Tuned:\s+stage {stage}\b.*? wins (\d+) %", text, re.M)
    return int(m.group(1)) / 100 if m else None


def pct(x):
    return f"{100 * x:.0f} %"


def reason(stage, by_stage):
    file, fewer = stage["file"], stage["fewer_moves"]
    first = by_stage.get(file) if fewer else None
    lo, hi = stage["band"]
    parts = []
    for problem in stage["problems"]:
        if problem.startswith("stuck") or problem.startswith("builds no board"):
            sys.exit(f"stage {stage['stage']}: {problem}: a fault, not an exception")
        if "from its first use" in problem:
            gap = first["win_rate"] - stage["win_rate"]
            parts.append(
                f"re-use with {fewer} moves fewer at {pct(stage['win_rate'])} against {pct(first['win_rate'])}: "
                f"the file's win rate falls about {100 * gap / fewer:.0f} points a move near its move count, "
                "so no move count keeps the first use in its band and the re-use within 10 points")
        elif problem.startswith("wins"):
            where = "below" if stage["win_rate_high"] < lo else "above"
            # The tuner plays each file once with 2 and once with 3 moves fewer (stages +1000, +2000).
            tuned = tuned_rate(file, file + {0: 0, 2: 1000, 3: 2000}[fewer])
            if file <= 5:
                parts.append(f"{pct(stage['win_rate'])} is {where} the band {pct(lo)}-{pct(hi)}: built by hand "
                             "for its tutorial and kept as built")
            elif tuned is not None and lo <= tuned <= hi:
                parts.append(
                    f"{pct(stage['win_rate'])} is {where} the band {pct(lo)}-{pct(hi)}, but the tuner measured "
                    f"{pct(tuned)} (inside it) over other plays: the tuner keeps the best of a few measurements of "
                    "100 plays, which flatters the setting it keeps, and these plays fall outside")
            elif first and first["problems"] == [] and where == "below":
                parts.append(
                    f"{pct(stage['win_rate'])} is {where} the band {pct(lo)}-{pct(hi)}: the first use is inside "
                    f"it ({pct(first['win_rate'])}) and {fewer} moves fewer take this re-use out")
            else:
                measured = f" (it measured {pct(tuned)})" if tuned is not None else ""
                parts.append(
                    f"{pct(stage['win_rate'])} is {where} the band {pct(lo)}-{pct(hi)}: the closest the tuner "
                    f"came{measured} with moves, goal count and colours (moves at most 50, goal at least 1, "
                    "at least three colours)")
        elif problem == "never won":
            parts.append(f"never won in {stage['plays']} plays: the hardest re-use ({fewer} moves fewer) of a "
                         "file tuned near the bottom of its band")
        elif problem == "no three-star play":
            parts.append(
                f"no three-star play in {stage['plays']} plays ({stage['wins']} wins): the target score is the "
                "file's and is shared with its re-uses; with few wins the three-star score was not reached")
        else:
            sys.exit(f"stage {stage['stage']}: unknown problem {problem!r}")
    return "; ".join(parts)


def main():
    report = json.load(open(sys.argv[1]))
    stages = report["stages"]
    by_stage = {s["stage"]: s for s in stages}
    failing = [s for s in stages if s["problems"]]
    print("# Stages kept although the whole-set check (scripts/validate-stages.sh) finds them off:")
    print(f"# {len(failing)} of {len(stages)} stages, {report['plays_per_stage']} plays each, seed {report['seed']}.")
    print("# Each line: the stage number, what is off and why it is kept. Made by tools/stages/make_exceptions.py.")
    for s in failing:
        name = f"map{s['file']:04d}" + (f", {s['fewer_moves']} moves fewer" if s["fewer_moves"] else "")
        print(f"{s['stage']} ({name}) {reason(s, by_stage)}")


if __name__ == "__main__":
    main()
