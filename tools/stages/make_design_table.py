#!/usr/bin/env python3
"""Writes the first draft of assets/stages/design.csv: one row per stage file.

The designer edits the table itself afterwards; this script only records how
the draft was laid out: which obstacles arrive at which stage, how often each
stays in use, which goal each stage asks for, and how the mix thickens along
the difficulty cycle. Run: tools/stages/make_design_table.py > assets/stages/design.csv
"""
import random

# Stage numbers at which each obstacle (or goal) is introduced by a tutorial.
INTRO = {"character": 6, "dice": 12, "can": 22, "bubble": 48, "missile_goal": 74,
         "web": 101, "ice": 111, "spider": 115}
BLOCKS_FROM, WARPS_FROM, SPECIAL_GOALS_FROM, SIX_COLOURS_FROM = 16, 36, 32, 41
KEEP = {1, 2, 3, 4, 5, 6, 12, 22}
BOOSTER_UNLOCKS = {8: "hammer", 13: "row missile", 20: "column missile", 26: "syringe", 31: "magic wand"}
COLOURS = ["red", "blue", "yellow", "green", "purple", "orange"]
CHARACTERS = ["bill", "girl", "jack", "kong", "pet", "son"]
DICE = ["white_dice", "red_dice", "blue_dice", "yellow_dice", "green_dice", "purple_dice", "orange_dice"]
SHAPES_EARLY = ["open", "open", "corners"]
SHAPES = ["open", "corners", "hourglass", "diamond", "pillars", "cross", "arch", "funnel", "frame", "steps"]


def difficulty(s):
    """0 (easy) .. 1 (hard): the climb to stage 100, then the ten-stage cycle."""
    if s <= 10:
        return 0.0
    if s <= 100:
        return 0.6 * (s - 11) / 89
    return 0.35 + 0.65 * ((s - 1) % 10) / 9


def unlocked(s):
    kinds = ["jewel"]
    if s >= INTRO["character"]:
        kinds.append("character")
    if s >= INTRO["dice"]:
        kinds.append("dice")
    if s >= BLOCKS_FROM:
        kinds.append("block")
    if s >= INTRO["can"]:
        kinds.append("can")
    if s >= SPECIAL_GOALS_FROM:
        kinds += ["bomb", "marble"]
    if s >= INTRO["bubble"]:
        kinds.append("bubble")
    if s >= INTRO["missile_goal"]:
        kinds.append("missile")
    if s >= INTRO["web"]:
        kinds.append("web")
    if s >= INTRO["ice"]:
        kinds.append("ice")
    return kinds


def obstacle_kinds(s):
    """Obstacles that may stand on the board of stage s."""
    kinds = []
    if s >= INTRO["dice"]:
        kinds.append("dice")
    if s >= BLOCKS_FROM:
        kinds.append("block")
    if s >= INTRO["can"]:
        kinds.append("can")
    if s >= INTRO["bubble"]:
        kinds.append("bubble")
    if s >= INTRO["web"]:
        kinds.append("web")
    if s >= INTRO["ice"]:
        kinds.append("ice")
    if s >= INTRO["spider"]:
        kinds.append("spider")
    return kinds


def count_range(kind, d):
    lo, hi = {"jewel": (18, 40), "character": (2, 5), "dice": (3, 8), "block": (2, 4), "can": (3, 8),
              "bomb": (2, 5), "marble": (1, 3), "bubble": (8, 18), "missile": (3, 8), "web": (6, 14),
              "ice": (6, 16)}[kind]
    c = lo + round((hi - lo) * d)
    return c, min(hi, c + max(1, (hi - lo) // 4))


def obstacle_amount(kind, d, rng):
    base = {"dice": (2, 6), "block": (1, 3), "can": (2, 6), "bubble": (4, 12), "web": (4, 10),
            "ice": (4, 12), "spider": (2, 4)}[kind]
    return base[0] + round((base[1] - base[0]) * d * rng.uniform(0.6, 1.0))


def main():
    rng = random.Random(17)
    last_used = {}
    print("# The design of every stage file: goal, obstacle mix, board shape family,")
    print("# colours and characters. `tessolvane-cli stage generate design.csv -d .`")
    print("# turns each row into NAME.txt; `keep` rows are hand-made sources the")
    print("# generator leaves alone; `stage tune` then settles moves and goal counts.")
    print("# count: the goal count (A-B: drawn from the range, at most what the board")
    print("# holds); obstacles: NAME:COUNT set in mirrored patterns; characters:")
    print("# KIND[+KIND]@RATE/MOST, the kinds listed in the table, the drop chance in")
    print("# percent and the most on the board at once.")
    print("file,goal,count,moves,obstacles,shape,colours,bias,characters,note")
    goal_cycle = []
    for s in range(1, 1101):
        name = "map%04d" % s
        if s in KEEP:
            print("%s,keep,,,,,,,,hand-made for its tutorial" % name)
            continue
        d = difficulty(s)
        pos = (s - 1) % 10
        colours = 6 if s >= SIX_COLOURS_FROM and pos in (7, 9) and s % 3 else 5
        kinds = unlocked(s)
        # The goal: an introduction asks for what it introduces; otherwise the
        # kinds rotate, jewels twice as often, the newest kind more often.
        intro = {INTRO[k]: k for k in INTRO}
        if s in intro:
            goal_kind = {"character": "character", "dice": "dice", "can": "can", "bubble": "bubble",
                         "missile_goal": "missile", "web": "web", "ice": "ice", "spider": "web"}[intro[s]]
        else:
            if not goal_cycle:
                goal_cycle = kinds + ["jewel"] * 2
                rng.shuffle(goal_cycle)
            goal_kind = goal_cycle.pop()
            if goal_kind not in kinds:
                goal_kind = "jewel"
        obstacles = {}
        characters = "-"
        bias = 0
        if goal_kind == "jewel":
            goal = COLOURS[rng.randrange(colours)]
            bias = 0 if d > 0.5 else 4
        elif goal_kind == "character":
            goal = CHARACTERS[(s // 7) % 6]
            characters = "%s@%d/1" % (goal, 14 - round(4 * d))
        elif goal_kind == "dice":
            options = [x for i, x in enumerate(DICE) if i <= colours]
            goal = options[0] if s < 30 else rng.choice(options)
        elif goal_kind == "can":
            goal = "can"
            characters = "c2"
        else:
            goal = goal_kind
        lo, hi = count_range(goal_kind, d)
        if goal_kind in ("dice", "block", "can", "bubble", "web", "ice"):
            key = "spider" if s == INTRO["spider"] else goal
            obstacles[goal] = hi + (1 if goal_kind == "ice" else 0)
            if s == INTRO["spider"]:
                obstacles["spider"] = 3
        if goal_kind == "can":
            obstacles["missile"] = 2 + round(2 * (1 - d))
            obstacles["bomb"] = 1
            if s % 3 == 0:
                obstacles["dented_can"] = 2
                characters = "c2+c1"
        if goal_kind == "marble" and (s % 2 or colours == 6):
            obstacles["marble"] = 1
        if goal_kind == "jewel" and (s % 4 == 1 or colours == 6):
            obstacles[goal[0] if goal != "orange" else "o"] = 4
        if pos == 0 and s > 100 and s % 3 == 0:
            obstacles["marble"] = 1
        # Keep every obstacle in regular use: the one unused longest joins the
        # mix, and a second one on the harder stages of a cycle.
        pool = [k for k in obstacle_kinds(s) if k not in ("dice",) or goal_kind != "dice"]
        pool.sort(key=lambda k: last_used.get(k, 0))
        extra = 0 if s <= 10 else (1 if d < 0.55 else 2)
        for k in pool[:extra]:
            if k == "dice":
                word = "white_dice"
            else:
                word = k
            if word in obstacles or (k == "spider" and "web" in obstacles and goal_kind == "web"):
                continue
            obstacles[word] = obstacle_amount(k, d, rng)
        for k in obstacle_kinds(s):
            word = "white_dice" if k == "dice" else k
            if word in obstacles or any(o.endswith("_dice") for o in obstacles) and k == "dice":
                last_used[k] = s
        if goal_kind in ("missile", "bomb", "marble") and s > 40 and rng.random() < 0.3:
            obstacles["bomb" if goal_kind != "bomb" else "missile"] = 1
        if s < 16:
            shape = rng.choice(SHAPES_EARLY)
        elif s >= WARPS_FROM and rng.random() < 0.15:
            shape = "warp"
        else:
            shape = rng.choice(SHAPES)
        moves = 22 + round(10 * d) + (3 if goal_kind in ("can", "character", "web") else 0)
        note = describe(goal_kind, goal, obstacles, s)
        obs = " ".join("%s:%d" % (k, v) for k, v in obstacles.items())
        print("%s,%s,%d-%d,%d,%s,%s,%d,%d,%s,%s" % (name, goal, lo, hi, moves, obs, shape, colours, bias,
                                                   characters, note))
    print("challenge,keep,,,,,,,,hand-made")
    for m in range(1, 6):
        print("multi%02d,keep,,,,,,,,hand-made" % m)
    versus_shapes = ["corners", "hourglass", "diamond", "pillars", "cross", "arch", "funnel", "frame", "steps",
                     "warp", "open", "diamond", "pillars", "cross", "warp"]
    versus_obstacles = ["", "bubble:6", "block:2", "ice:4", "", "bubble:4 block:1", "", "ice:6", "block:2",
                        "", "bubble:8", "", "ice:4 bubble:4", "block:1", ""]
    for i, m in enumerate(range(6, 21)):
        print("multi%02d,%s,99,99,%s,%s,5,0,-,versus board %d: first to the mode's target wins" % (
            m, COLOURS[i % 5], versus_obstacles[i], versus_shapes[i], m))


def describe(kind, goal, obstacles, s):
    words = {"jewel": "collect %s jewels" % goal, "character": "bring %s down" % goal,
             "dice": "roll the %s" % goal.replace("_", " "), "can": "open the cans",
             "bubble": "burst the bubbles", "missile": "make and fire missiles", "bomb": "make and fire bombs",
             "marble": "make colour marbles", "web": "tear the webs", "ice": "break the ice",
             "block": "break the ringed blocks"}
    text = words[kind]
    plural = {"_": "empty cells", "r": "red jewels", "b": "blue jewels", "y": "yellow jewels", "g": "green jewels",
              "p": "purple jewels", "o": "orange jewels", "marble": "a colour marble", "dented_can": "dented cans",
              "block": "ringed blocks", "can": "cans", "missile": "missiles", "bomb": "bombs", "bubble": "bubbles",
              "web": "webs", "spider": "spiders", "ice": "ice"}
    others = [plural.get(k, k.replace("_", " ")) for k in obstacles if k not in (goal,)]
    if others:
        text += " among " + " and ".join(others)
    if s in BOOSTER_UNLOCKS:
        text += " (the %s unlocks here; fair without it)" % BOOSTER_UNLOCKS[s]
    return text


if __name__ == "__main__":
    main()
