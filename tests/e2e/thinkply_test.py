"""thinkply end to end: the real program in tmux on records in a fresh
temporary directory per test.

    python3 thinkply_test.py /path/to/thinkply [unittest arguments]
"""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxProgram  # noqa: E402
from game_records import RECORD, board_bytes, record_bytes, starting_pieces  # noqa: E402
from autoply_test import FORCED_CHAIN, AutoplyCase, fixture_bytes, is_sanitized, parse_record, visible  # noqa: E402

THINKPLY = None  # set from the command line


class ThinkplyCase(AutoplyCase):
    """A fresh directory per test, with the record helpers of the autoply tests."""

    def run_thinkply(self, *args, **options):
        prog = TmuxProgram([THINKPLY, *args], cwd=self.dir, **options)
        prog.start()
        self.addCleanup(prog.close)
        return prog


class PlaysATurn(ThinkplyCase):
    def test_an_opening_move_is_played_recorded_and_shown(self):
        before = record_bytes(8, "w", 5, board_bytes(8, starting_pieces()))
        self.write_record(before)
        prog = self.run_thinkply("--time", "300", "--seed", "1")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.assertEqual(prog.stderr(), "")
        size, colour, counter, rows = parse_record(self.read_record())
        self.assertEqual((size, colour, counter), (8, "b", 6))
        old = parse_record(before)[3]
        changed = [(r, c) for r in range(8) for c in range(8) if old[r][c] != rows[r][c]]
        self.assertEqual(len(changed), 2, changed)
        (fr, fc), (tr, tc) = changed
        self.assertEqual((fr, tr, abs(fc - tc)), (2, 3, 1), "a white man steps from row 2 to row 3")
        # The screen stays as the last redraw left it: the board after the turn.
        expected = ["color: b", "turn: 5", ""] + [visible(rows[r]) for r in range(7, -1, -1)]
        self.assertEqual(prog.snapshot().lines[:11], expected)

    def test_forced_captures_are_played_through(self):
        self.write_record(record_bytes(8, "w", 40, FORCED_CHAIN))
        prog = self.run_thinkply()
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        size, colour, counter, rows = parse_record(self.read_record())
        self.assertEqual((size, colour, counter), (8, "b", 41))
        self.assertEqual(b"".join(rows), board_bytes(8, {(6, 6): b"w", (7, 1): b"b"}))

    def test_of_two_captures_the_one_that_goes_on_is_played(self):
        # The man on (2, 2) takes (3, 1) alone, or (3, 3) and then (5, 5).
        board = board_bytes(8, {(2, 2): b"w", (3, 1): b"b", (3, 3): b"b", (5, 5): b"b", (7, 1): b"b"})
        self.write_record(record_bytes(8, "w", 3, board))
        prog = self.run_thinkply("--level", "3")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        rows = parse_record(self.read_record())[3]
        self.assertEqual(b"".join(rows), board_bytes(8, {(6, 6): b"w", (3, 1): b"b", (7, 1): b"b"}))


class PlaysUnderARuleSet(ThinkplyCase):
    def test_the_record_side_plays_by_the_set_and_the_record_is_written(self):
        # English draughts: black, the side the record names, opens.
        before = record_bytes(8, "b", 0, board_bytes(8, starting_pieces()))
        self.write_record(before)
        prog = self.run_thinkply("--rules", "english", "--level", "3", "--seed", "1")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.assertEqual(prog.stderr(), "")
        size, colour, counter, rows = parse_record(self.read_record())
        self.assertEqual((size, colour, counter), (8, "w", 1))
        old = parse_record(before)[3]
        changed = sorted((r, c) for r in range(8) for c in range(8) if old[r][c] != rows[r][c])
        self.assertEqual(len(changed), 2, changed)
        (tr, tc), (fr, fc) = changed
        self.assertEqual((fr, tr, abs(fc - tc), rows[tr][tc:tc + 1]), (5, 4, 1, b"b"), "a black man steps forward")
        expected = ["color: w", "turn: 1", ""] + [visible(rows[r]) for r in range(7, -1, -1)]
        self.assertEqual(prog.snapshot().lines[:11], expected)

    def test_a_blocked_side_has_lost_and_the_record_is_left(self):
        # Black's king cannot move: patted under the house rules, lost under Russian rules.
        record = b"8\nb\n12\n" + board_bytes(8, {(6, 6): b"w", (5, 5): b"w", (7, 7): b"B"})
        self.write_record(record)
        prog = self.run_thinkply("--rules", "russian")
        prog.wait_for("White won")
        prog.send_text("k")
        self.assertEqual(prog.wait_exit(), 1)
        self.assertEqual(self.read_record(), record)


class EndsWithoutPlaying(ThinkplyCase):
    def test_escape_while_thinking_quits_and_leaves_the_record(self):
        record = record_bytes(8, "w", 5, board_bytes(8, starting_pieces()))
        self.write_record(record)
        prog = self.run_thinkply("--time", "60000")
        deadline = time.monotonic() + 10
        while prog.running() and time.monotonic() < deadline:
            prog.send_keys("Escape")
            try:
                prog.wait_exit(timeout=0.5)
            except TimeoutError:
                pass
        self.assertEqual(prog.wait_exit(timeout=0.1), 1, prog.stderr())
        self.assertEqual(self.read_record(), record)

    def test_a_finished_game_shows_its_result_and_leaves_the_record(self):
        record = b"8\nb\n12\n" + board_bytes(8, {(0, 0): b"w", (3, 5): b"W"})
        self.write_record(record)
        prog = self.run_thinkply()
        prog.wait_for("White won")
        prog.send_text("k")
        self.assertEqual(prog.wait_exit(), 1)
        self.assertEqual(self.read_record(), record)


class KeepsItsTime(ThinkplyCase):
    def test_a_turn_among_kings_on_the_largest_board_keeps_the_limit(self):
        # 40 kings a side strewn over 50 x 50: long capture sequences, each
        # jump shown and played through the engine, all within the limit.
        # The bound here is generous (a loaded machine); the worst of 30
        # runs is measured by bench/thinkply_deadline.py.
        playing = [(r, c) for r in range(50) for c in range(50) if (r + c) % 2 == 0]
        pieces = {sq: b"W" for sq in playing[3::31][:40]}
        pieces.update({sq: b"B" for sq in playing[17::31][:40]})
        self.write_record(record_bytes(50, "w", 0, board_bytes(50, pieces)))
        start = time.monotonic()
        done = subprocess.run([THINKPLY, "--time", "100"], cwd=self.dir, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=30)
        spent = time.monotonic() - start
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(parse_record(self.read_record())[1:3], ("b", 1))
        self.assertLess(spent, 1.0)

    def test_a_turn_under_every_rule_set_keeps_the_limit_from_start_to_exit(self):
        # The whole run, the screen before the search and after it included,
        # against a generous bound; the worst of 30 runs is measured by
        # bench/thinkply_deadline.py.
        games = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "games")
        for rules in ("russian", "brazilian", "international", "canadian", "english"):
            with self.subTest(rules=rules):
                with open(os.path.join(games, "start-%s.sav" % rules), "rb") as f:
                    self.write_record(f.read())
                start = time.monotonic()
                done = subprocess.run([THINKPLY, "--rules", rules, "--time", "200"], cwd=self.dir,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                      timeout=30)
                spent = time.monotonic() - start
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertLess(spent, 0.3)


class KingsUnderEverySet(ThinkplyCase):
    def test_boards_of_kings_get_a_turn_or_a_refusal_in_bounded_time(self):
        # Under the sets where the capture of the most pieces is due, the
        # largest capture among so many kings cannot be found in the work a
        # listing may do: refused.  Elsewhere the turn is chosen among the
        # first ones listed.  The bound is generous for a loaded machine.
        # A sanitizer's debug build takes some twenty seconds for each
        # refusal: there one board, and one set that refuses.
        sanitized = is_sanitized(THINKPLY)
        majority = ("international",) if sanitized else ("brazilian", "international", "canadian")
        for name in ("kings-40",) if sanitized else ("kings-40", "kings-50"):
            for rules in ("house", "russian", "english") + majority:
                with self.subTest(board=name, rules=rules):
                    before = fixture_bytes(name)
                    self.write_record(before)
                    done = subprocess.run([THINKPLY, "--rules", rules, "--time", "100"], cwd=self.dir,
                                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.PIPE, timeout=120 if sanitized else 30)
                    if rules in majority:
                        self.assertEqual(done.returncode, 2)
                        self.assertEqual(done.stderr, b"thinkply: too many turns to list\n")
                        self.assertEqual(self.read_record(), before)
                    else:
                        self.assertEqual(done.returncode, 0, done.stderr)
                        self.assertEqual(parse_record(self.read_record())[1:3], ("b", 1))

    def test_a_flying_kings_long_chain_is_played_where_the_largest_capture_is_due(self):
        # The chain has more than a thousand orders of landings, more than a
        # node of the search may walk, but the turn chosen is found in the
        # whole work a listing may do, as lorbo-moves lists it.
        for rules in ("brazilian", "international", "canadian"):
            with self.subTest(rules=rules):
                self.write_record(fixture_bytes("king-chain-24"))
                done = subprocess.run([THINKPLY, "--rules", rules, "--time", "100"], cwd=self.dir,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, timeout=30)
                self.assertEqual(done.returncode, 0, done.stderr)
                size, colour, counter, rows = parse_record(self.read_record())
                self.assertEqual((colour, counter), ("b", 1))
                self.assertEqual(sum(row.count(b"b") for row in rows), 0)  # all 24 men taken


class SmallStack(ThinkplyCase):
    def test_a_chain_of_287_jumps_is_played_under_a_stack_of_64_kib(self):
        if is_sanitized(THINKPLY):
            self.skipTest("a sanitizer's stack frames are larger")
        for rules in ("house", "russian", "international"):
            with self.subTest(rules=rules):
                self.write_record(fixture_bytes("man-chain-287"))
                prog = self.run_thinkply("--rules", rules, "--time", "100", setup="ulimit -s 64")
                self.assertEqual(prog.wait_exit(timeout=60), 0, prog.stderr())
                size, colour, counter, rows = parse_record(self.read_record())
                self.assertEqual((colour, counter), ("b", 1))
                self.assertEqual(sum(row.count(b"b") for row in rows), 0)  # the one capture there is


class RefusesBadInput(ThinkplyCase):
    start = board_bytes(8, starting_pieces())

    def test_damaged_records_are_refused_untouched(self):
        for name, record in [("empty file", b""), ("colour not w or b", b"8\nx\n5\n" + self.start),
                             ("board cut short", b"8\nw\n5\n" + self.start[:-1])]:
            with self.subTest(name):
                self.write_record(record)
                prog = self.run_thinkply()
                self.assertEqual(prog.wait_exit(), 2)
                err = prog.stderr()
                self.assertTrue(err.startswith("thinkply: lorbo.sav: ") and err.count("\n") == 1, repr(err))
                self.assertEqual(prog.screen().strip(), "", "nothing may be drawn")
                self.assertEqual(self.read_record(), record)

    def test_bad_options_are_refused_and_help_is_given(self):
        record = record_bytes(8, "w", 5, self.start)
        self.write_record(record)
        for args in (["--level", "0"], ["--level", "6"], ["--time", "soon"], ["--depth"], ["--colour", "w"],
                     ["--rules", "chess"], ["--rules"]):
            with self.subTest(args):
                prog = self.run_thinkply(*args)
                self.assertEqual(prog.wait_exit(), 2)
                err = prog.stderr()
                self.assertTrue(err.startswith("thinkply: ") and err.count("\n") == 1, repr(err))
                self.assertEqual(self.read_record(), record)
        prog = self.run_thinkply("--help")
        self.assertEqual(prog.wait_exit(), 0)
        help_text = prog.screen()
        self.assertIn("--level N", help_text)
        self.assertIn("house, russian, brazilian, international, canadian, english", help_text)
        # The level table lists the five levels as they play, the default last.
        for level in ("1  a beginner       0.2 s, 2 turns ahead, 25 % slips", "3  a casual player  0.5 s, 6 turns ahead",
                      "5  the strongest    1 s, as far as the time allows"):
            self.assertIn(level, help_text)
        self.assertNotRegex(help_text, r"(?m)\b6  \d")
        self.assertEqual(self.read_record(), record)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: thinkply_test.py /path/to/thinkply [unittest arguments]")
    THINKPLY = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
