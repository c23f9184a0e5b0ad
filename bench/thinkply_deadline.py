"""thinkply --time T against the wall clock: the worst of 30 whole runs
(read, think, play the turn, show it, save) for each board and limit.

    python3 thinkply_deadline.py THINKPLY [RUNS]

Prints one line per board and limit, and a last line "worst W x the
limit".  Under the house rules the boards are 50 x 50 and hold 40, 150
and 400 kings a side, strewn at random (a fixed seed) over the playing
squares, white to move.  Under every other set (--rules NAME) they are the
set's usual start and positions a few random turns into the game, played
from it by thinkply itself at level 1 and 5 ms a turn.
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

LIMITS_MS = (100, 500)
KINGS = (40, 150, 400)
SET_LIMIT_MS = 200
SETS = ("russian", "brazilian", "international", "canadian", "english")
GAMES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "games")


def kings_record(kings, seed):
    rnd = random.Random(seed)
    squares = [b"." if (k // 50 + k % 50) % 2 == 0 else b"-" for k in range(2500)]
    playing = [k for k in range(2500) if (k // 50 + k % 50) % 2 == 0]
    for i, k in enumerate(rnd.sample(playing, 2 * kings)):
        squares[k] = b"W" if i < kings else b"B"
    return b"50\nw\n0\n" + b"".join(squares)


def set_record(thinkply, directory, rules, turns):
    """The set's usual start after `turns` turns, each thinkply's at level 1."""
    with open(os.path.join(GAMES, "start-%s.sav" % rules), "rb") as f:
        record = f.read()
    path = os.path.join(directory, "lorbo.sav")
    with open(path, "wb") as f:
        f.write(record)
    for seed in range(turns):
        subprocess.run([thinkply, "--rules", rules, "--time", "5", "--level", "1", "--seed", str(seed)],
                       cwd=directory, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)
    with open(path, "rb") as f:
        return f.read()


def wall_ms(thinkply, directory, record, limit, rules="house"):
    with open(os.path.join(directory, "lorbo.sav"), "wb") as f:
        f.write(record)
    start = time.monotonic()
    done = subprocess.run([thinkply, "--time", str(limit), "--rules", rules], cwd=directory,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    spent = (time.monotonic() - start) * 1000
    if done.returncode != 0:
        sys.exit("thinkply ended with %d: %s" % (done.returncode, done.stderr.decode(errors="replace")))
    return spent


def main():
    thinkply = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    directory = tempfile.mkdtemp(prefix="thinkply-deadline-")
    worst_ratio = 0.0
    try:
        for kings in KINGS:
            for limit in LIMITS_MS:
                times = [wall_ms(thinkply, directory, kings_record(kings, run), limit) for run in range(runs)]
                worst = max(times)
                worst_ratio = max(worst_ratio, worst / limit)
                print("50 x 50, %3d kings a side, --time %3d: worst %6.1f ms (%.3f x), median %6.1f ms, %d runs"
                      % (kings, limit, worst, worst / limit, sorted(times)[len(times) // 2], runs))
        for rules in SETS:
            records = [set_record(thinkply, directory, rules, run % 10) for run in range(runs)]
            times = [wall_ms(thinkply, directory, record, SET_LIMIT_MS, rules) for record in records]
            worst = max(times)
            worst_ratio = max(worst_ratio, worst / SET_LIMIT_MS)
            print("--rules %-13s --time %3d: worst %6.1f ms (%.3f x), median %6.1f ms, %d runs"
                  % (rules, SET_LIMIT_MS, worst, worst / SET_LIMIT_MS, sorted(times)[len(times) // 2], runs))
    finally:
        shutil.rmtree(directory, True)
    print("worst %.3f x the limit" % worst_ratio)


if __name__ == "__main__":
    main()
