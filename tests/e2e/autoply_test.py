"""autoply end to end: the real program in tmux on records in a fresh
temporary directory per test.

    python3 autoply_test.py /path/to/autoply [unittest arguments]
"""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxProgram  # noqa: E402
from game_records import CYAN, RED, RECORD, board_bytes, record_bytes, starting_pieces  # noqa: E402

AUTOPLY = None  # set from the command line
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")


def fixture_bytes(name):
    with open(os.path.join(FIXTURES, name + ".sav"), "rb") as f:
        return f.read()


def is_sanitized(program):
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


def parse_record(data):
    """(size, colour, counter, rows with row 0 first) of a record as the game writes it."""
    size, colour, counter, rest = data.split(b"\n", 3)
    size = int(size)
    assert len(rest) == size * size, "board of %d bytes for size %d" % (len(rest), size)
    rows = [rest[r * size:(r + 1) * size] for r in range(size)]
    return size, colour.decode(), int(counter), rows


def visible(row):
    """A board row as the screen shows it: unprintable bytes as '?'."""
    return "".join(chr(b) if 32 <= b < 127 else "?" for b in row)


def is_white(cell):
    _, fg, bold = cell
    return fg == 15 or (fg == 7 and bold)


# White man on (0, 0) must capture over (1, 1), (3, 3) and (5, 5) by itself:
# three forced jumps, each with its redraw and pauses.
FORCED_CHAIN = board_bytes(8, {(0, 0): b"w", (1, 1): b"b", (3, 3): b"b", (5, 5): b"b", (7, 1): b"b"})


class AutoplyCase(unittest.TestCase):
    width, height = 80, 24

    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="autoply-e2e-")
        self.dir = self._dir.name
        self.addCleanup(self._dir.cleanup)

    def write_record(self, data):
        with open(os.path.join(self.dir, RECORD), "wb") as f:
            f.write(data)

    def read_record(self):
        with open(os.path.join(self.dir, RECORD), "rb") as f:
            return f.read()

    def run_autoply(self, **options):
        options.setdefault("width", self.width)
        options.setdefault("height", self.height)
        prog = TmuxProgram([AUTOPLY], cwd=self.dir, **options)
        prog.start()
        self.addCleanup(prog.close)
        return prog

    def watch_until_exit(self, prog, wanted, timeout=10.0):
        """Polls the screen until the program ends; the first snapshot for
        which wanted(snapshot) holds, or None."""
        deadline = time.monotonic() + timeout
        while prog.running():
            shot = prog.snapshot()
            if wanted(shot):
                return shot
            self.assertLess(time.monotonic(), deadline, "autoply did not end:\n" + shot.text)
        return None


class PlaysATurn(AutoplyCase):
    def test_a_legal_opening_move_is_played_recorded_and_shown(self):
        pieces = starting_pieces()
        # Filler bytes that must never reach the terminal raw.
        pieces[7, 0] = b"\xff"
        pieces[0, 1] = b"\x01"
        before = record_bytes(8, "w", 5, board_bytes(8, pieces))
        # The driver's last redraw (cursor on screen square (4, 4)) lasts one
        # 150 ms pause; a run whose polls all miss it is tried again.
        for attempt in range(5):
            self.write_record(before)
            prog = self.run_autoply()
            shot = self.watch_until_exit(prog, lambda s: s.lines[0] == "color: b" and s.cursor == (4, 7))
            self.assertEqual(prog.wait_exit(), 0, prog.stderr())
            self.assertEqual(prog.stderr(), "")
            if shot is not None:
                break
        self.assertIsNotNone(shot, "never saw the final board with the cursor on its cursor square")

        size, colour, counter, rows = parse_record(self.read_record())
        self.assertEqual((size, colour, counter), (8, "b", 6))
        self.assert_one_opening_move(parse_record(before)[3], rows)
        self.assertEqual(rows[7][0:1], b"\xff")
        self.assertEqual(rows[0][1:2], b"\x01")

        # The last screen shows the board after the turn and the counter before its increase.
        expected = ["color: b", "turn: 5", ""] + [visible(rows[r]) for r in range(7, -1, -1)]
        self.assertEqual(shot.lines[:11], expected)
        self.assertTrue(all(line == "" for line in shot.lines[11:]), shot.text)
        cells = shot.cells()
        for y in range(11):
            for x, cell in enumerate(cells[y]):
                if cell[0] == " ":
                    continue
                if (x, y) == (4, 7):
                    self.assertEqual(cell[1], CYAN, "cursor square %r" % (cell,))
                else:
                    self.assertTrue(is_white(cell), "line %d column %d: %r" % (y + 1, x + 1, cell))

    def assert_one_opening_move(self, old, new):
        changed = [(r, c) for r in range(8) for c in range(8) if old[r][c] != new[r][c]]
        self.assertEqual(len(changed), 2, changed)
        (fr, fc), (tr, tc) = changed
        self.assertEqual((fr, tr), (2, 3), "a white man steps from row 2 to row 3")
        self.assertEqual(abs(fc - tc), 1)
        self.assertEqual((new[fr][fc:fc + 1], new[tr][tc:tc + 1]), (b".", b"w"))

    def test_forced_captures_are_played_through_and_typed_keys_do_not_stop_the_run(self):
        self.write_record(record_bytes(8, "w", 40, FORCED_CHAIN))
        prog = self.run_autoply()
        prog.wait_for(lambda s: s.lines[0] == "color: w")
        prog.send_text("xq")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        size, colour, counter, rows = parse_record(self.read_record())
        self.assertEqual((size, colour, counter), (8, "b", 41))
        self.assertEqual(b"".join(rows), board_bytes(8, {(6, 6): b"w", (7, 1): b"b"}))


class SmallStack(AutoplyCase):
    def test_a_chain_of_24_jumps_is_played_under_a_stack_of_64_kib(self):
        if is_sanitized(AUTOPLY):
            self.skipTest("a sanitizer's stack frames are larger")
        self.write_record(fixture_bytes("king-chain-24"))
        prog = self.run_autoply(setup="ulimit -s 64")
        self.assertEqual(prog.wait_exit(timeout=60), 0, prog.stderr())
        size, colour, counter, rows = parse_record(self.read_record())
        self.assertEqual((colour, counter), ("b", 1))
        # The king went up the chain (a turn chosen at random: some leave it early).
        self.assertEqual(rows[0][0:1], b".")
        self.assertLess(sum(row.count(b"b") for row in rows), 24)


class EndsWithoutPlaying(AutoplyCase):
    # Each: the record as prepared outside (odd spacing, CR LF, a final line
    # break: all kept byte for byte), and the message.
    finished_games = [
        ("no white piece left",
         b"8 w 3\r\n" + board_bytes(8, {(5, 1): b"b", (7, 7): b"B"}) + b"\r\n", "Black won"),
        ("no black piece left",
         b"8\nb\n12\n\n" + board_bytes(8, {(0, 0): b"w", (3, 5): b"W"}, filler=b" "), "White won"),
        ("white to move and blocked",
         b"8\nw\n7\n" + board_bytes(8, {(0, 0): b"w", (1, 1): b"b", (2, 2): b"b"}) + b"\n", "Game patted"),
    ]

    def test_a_finished_game_shows_its_result_waits_for_a_key_and_leaves_the_record(self):
        for name, record, message in self.finished_games:
            with self.subTest(name):
                self.write_record(record)
                prog = self.run_autoply()
                shot = prog.wait_for(message)
                self.assertEqual(shot.lines[11], "  " + message, "line n + 4 from column 3:\n" + shot.text)
                self.assertEqual(shot.lines[0], "color: " + record.split()[1].decode())
                time.sleep(0.5)
                self.assertTrue(prog.running(), "must wait for a key")
                prog.send_text("k")
                self.assertEqual(prog.wait_exit(), 1)
                self.assertEqual(self.read_record(), record)

    def test_escape_during_the_run_quits_and_leaves_the_record(self):
        record = record_bytes(8, "w", 40, FORCED_CHAIN)
        self.write_record(record)
        prog = self.run_autoply()
        prog.wait_for(lambda s: s.lines[0] == "color: w")
        prog.send_keys("Escape")
        self.assertEqual(prog.wait_exit(), 1, prog.stderr())
        self.assertEqual(self.read_record(), record)


class RefusesBadRecords(AutoplyCase):
    start = board_bytes(8, starting_pieces())
    damaged = [
        ("empty file", b""),
        ("header not a number", b"eight\nw\n5\n" + start),
        ("board size 0", b"0\nw\n5\n"),
        ("board size negative", b"-8\nw\n5\n" + start),
        ("board size above the largest", b"51\nw\n5\n" + b"." * 51 * 51),
        ("colour not w or b", b"8\nx\n5\n" + start),
        ("colour longer than one letter", b"8\nwhite\n5\n" + start),
        ("move counter missing", b"8\nw\n"),
        ("move counter beyond 16 bits", b"8\nw\n40000\n" + start),
        ("board cut short", b"8\nw\n5\n" + start[:-1]),
    ]

    def assert_refused(self, prog):
        self.assertEqual(prog.wait_exit(), 2)
        err = prog.stderr()
        self.assertTrue(err.startswith("autoply: lorbo.sav: ") and err.endswith("\n"), repr(err))
        self.assertEqual(err.count("\n"), 1, repr(err))
        self.assertGreater(len(err.strip()), len("autoply: lorbo.sav:"), repr(err))
        self.assertEqual(prog.screen().strip(), "", "nothing may be drawn")

    def test_each_damaged_record_is_refused_untouched(self):
        for name, record in self.damaged:
            with self.subTest(name):
                self.write_record(record)
                self.assert_refused(self.run_autoply())
                self.assertEqual(self.read_record(), record)

    def test_missing_record(self):
        self.assert_refused(self.run_autoply())
        self.assertEqual(os.listdir(self.dir), [])

    def test_record_that_cannot_be_read(self):
        os.mkdir(os.path.join(self.dir, RECORD))
        self.assert_refused(self.run_autoply())
        self.assertTrue(os.path.isdir(os.path.join(self.dir, RECORD)))


class KeepsTheOldRecordWhenSavingFails(AutoplyCase):
    # The record outgrows a 512-byte file size limit; with SIGXFSZ ignored
    # the write fails with an error, as on a full disk.  Root is not stopped
    # by permissions, but it is by this limit.
    width, height = 60, 60

    def test_unwritable_record_exits_2_and_the_old_record_stays(self):
        record = record_bytes(50, "w", 9, board_bytes(50, {(0, 0): b"w", (49, 49): b"b"}))
        self.write_record(record)
        prog = self.run_autoply(setup="ulimit -f 1; trap '' XFSZ")
        self.assertEqual(prog.wait_exit(), 2)
        err = prog.stderr()
        self.assertTrue(err.startswith("autoply: lorbo.sav: "), repr(err))
        self.assertEqual(err.count("\n"), 1, repr(err))
        self.assertEqual(self.read_record(), record)
        self.assertEqual(os.listdir(self.dir), [RECORD], "no partial file may be left behind")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: autoply_test.py /path/to/autoply [unittest arguments]")
    AUTOPLY = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
