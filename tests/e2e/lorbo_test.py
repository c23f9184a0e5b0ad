"""lorbo end to end: the real program in tmux, played with real keys, in a
fresh game directory per test.

    python3 lorbo_test.py LORBO HANDPLY AUTOPLY GROUP

Squares are named as on lorbo's screen (a1 is white's left corner).  With
white at the bottom of an 8 x 8 board, square (row, col) is drawn at tmux
column 5 + 3 col, line 3 + 7 - row, and the terminal cursor sits on the
square the board cursor is on.
"""

import os
import pwd
import re
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxProgram  # noqa: E402
from game_records import RECORD, board_bytes, record_bytes, starting_pieces  # noqa: E402

LORBO = HANDPLY = AUTOPLY = None  # set from the command line
HISTORY = "lorbo.history"
GAMES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "games")
COLOUR_CODE = re.compile(r"\x1b\[(?:[0-9;]*;)?(?:3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]")
YELLOW_BACKGROUND = 3  # the last move's squares
GREEN_BACKGROUND, RED_BACKGROUND = 2, 1  # a playing square; a piece that must capture
PICKED_BACKGROUND = 5


def square(name):
    return int(name[1:]) - 1, ord(name[0]) - ord("a")


def place(name, size=8):
    row, col = square(name)
    return 5 + 3 * col, 3 + size - 1 - row


def backgrounds(shot):
    """{(x, y): background palette number} of the cells drawn with one."""
    found = {}
    for y, line in enumerate(shot.styled.split("\n")):
        x, bg = 0, None
        for token in re.split(r"(\x1b\[[0-9;:]*m)", line):
            if token.startswith("\x1b["):
                codes = [int(c) if c else 0 for c in re.split("[;:]", token[2:-1])] or [0]
                for c in codes:
                    if c in (0, 49):
                        bg = None
                    elif 40 <= c <= 47:
                        bg = c - 40
                    elif 100 <= c <= 107:
                        bg = c - 100 + 8
                continue
            for _ in token:
                if bg is not None:
                    found[x, y] = bg
                x += 1
    return found


def char_at(shot, x, y):
    """The character at (x, y), " " past the end of its line (a screen caught
    while a frame is still drawing may be short)."""
    line = shot.lines[y]
    return line[x] if x < len(line) else " "


def board_lines(shot, size=8):
    """The board as drawn, less the cursor's brackets."""
    return [re.sub(r"[\[\]]", " ", line[:4 + 3 * size]).rstrip() for line in shot.lines[3:4 + size]]


def screen_board(shot, size=8):
    """The board on the screen as a record holds it, "-" off the playing squares."""
    squares = bytearray()
    for row in range(size):
        for col in range(size):
            if (row + col) % 2:
                squares += b"-"
                continue
            x, y = 5 + 3 * col, 3 + size - 1 - row
            drawn = char_at(shot, x, y)
            squares += {"x": b"."}.get(drawn, drawn.encode())
    return bytes(squares)


def picked(shot, name):
    """Whether the board cursor's brackets stand round the square `name`."""
    x, y = place(name)
    return char_at(shot, x - 1, y) == "["


def piece_at(shot, name):
    return char_at(shot, *place(name))


def first_turn_screen(shot):
    """A turn's first screen, drawn down to the keys on its last line: the
    screen starts blank, so the last line drawn means the first frame is whole."""
    return "to move" in shot.text and shot.lines[-1].strip() != ""


class LorboCase(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="lorbo-e2e-")
        self.dir = self._dir.name
        self.addCleanup(self._dir.cleanup)

    def path(self, name=RECORD):
        return os.path.join(self.dir, name)

    def read(self, name=RECORD):
        with open(self.path(name), "rb") as f:
            return f.read()

    def write_record(self, data):
        with open(self.path(), "wb") as f:
            f.write(data)

    def start(self, *args, wait=None, **options):
        """Runs lorbo on the test's directory; waits for `wait` (text or a test of
        the screen), by default for the first screen of a turn drawn whole."""
        wait = wait or first_turn_screen
        if os.environ.get("LORBO_SANITIZER") == "thread" and re.search(r"ulimit -[fv]", options.get("setup", "")):
            self.skipTest("the ThreadSanitizer runtime cannot start under a file size or memory limit")
        argv = [LORBO, "--dir", self.dir, "--pace", "0"] + list(args)
        self.prog = TmuxProgram(argv, cwd=self.dir, **options).start()
        self.addCleanup(self.prog.close)
        self.addCleanup(self.assert_no_sanitizer_report, self.prog)
        return self.prog.wait_for(wait)

    def assert_no_sanitizer_report(self, prog):
        """A sanitizer build reports as it finds, whether the program goes on or not."""
        report = prog.stderr()
        if "Sanitizer" in report:
            self.fail(report[:4000])

    def start_two_people(self, *args, **options):
        return self.start("--white", "person", "--black", "person", *args, **options)

    def go_to(self, name):
        """Arrow keys from wherever the cursor is to the square `name`."""
        target = place(name)
        x, y = self.prog.snapshot().cursor
        keys = (["Right"] * ((target[0] - x) // 3) + ["Left"] * ((x - target[0]) // 3)
                + ["Down"] * (target[1] - y) + ["Up"] * (y - target[1]))
        if keys:
            self.prog.send_keys(*keys)
        self.prog.wait_for(lambda s: s.cursor == target)

    def move(self, *squares):
        """Picks the first square with Space and lands on the others with Enter."""
        self.go_to(squares[0])
        self.prog.send_keys("Space")
        self.prog.wait_for(lambda s: picked(s, squares[0]))
        for name in squares[1:]:
            self.go_to(name)
            self.prog.send_keys("Enter")

    def quit(self):
        self.prog.send_keys("q")
        self.assertEqual(self.prog.wait_exit(), 0, self.prog.stderr())

    def pdn_name(self, number):
        """The name the game's PDN file gets: lorbo-YYYY-MM-DD-N.pdn, from the game's date."""
        date = re.search(rb"^date (\S+)$", self.read(HISTORY), re.M).group(1).decode()
        return "lorbo-%s-%d.pdn" % (date.replace(".", "-"), number)

    def save_pdn(self, number=1):
        """s; the text written to the game's file, the message naming its path."""
        self.prog.send_keys("s")
        self.prog.wait_for(lambda s: "written to %s/%s." % (self.dir, self.pdn_name(number))
                           in re.sub(r"\s+", " ", s.text))
        return self.read(self.pdn_name(number)).decode()

    def pdn(self):
        done = subprocess.run([LORBO, "--dir", self.dir, "--pdn"], capture_output=True, text=True, timeout=10)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout


class PersonMove(LorboCase):
    def test_a_move_is_played_recorded_listed_and_the_reply_marked(self):
        self.start("--black", "computer:1", "--think", "5")
        self.move("c3", "d4")
        shot = self.prog.wait_for(lambda s: "White to move" in s.text and "Last move: black:" in s.text)
        self.assertRegex(shot.text, r" 1\. c3-d4  [a-h][1-8][-:][a-h][1-8]")
        reply = re.search(r"Last move: black: (\S+)", shot.text).group(1)
        marked = backgrounds(shot)
        for name in re.findall(r"[a-h][1-8]", reply):
            self.assertEqual(marked.get(place(name)), YELLOW_BACKGROUND, name)
        self.assertNotEqual(marked.get(place("d4")), YELLOW_BACKGROUND)
        turns = int(re.search(r"\(turn (\d+)\)", shot.text).group(1))
        self.assertGreaterEqual(turns, 2)
        self.assertEqual(self.read(), b"8\nw\n%d\n" % turns + screen_board(shot))
        self.quit()


class Refusals(LorboCase):
    def test_a_refused_move_shows_its_reason_and_keeps_the_pick(self):
        self.start_two_people()
        self.go_to("b6")
        self.prog.send_keys("Space")
        self.prog.wait_for("Not your piece")
        self.move("c3", "e5")
        shot = self.prog.wait_for(lambda s: not picked(s, "c3") and "No such move" in s.text)
        self.assertIn("White to move", shot.text)
        self.assertEqual(self.read()[:6], b"8\nw\n0\n")
        # The reason goes once a move is played: the message line is drawn after
        # the side to move, so only a screen without it is the move's whole frame.
        self.go_to("d4")
        self.prog.send_keys("Enter")
        self.prog.wait_for(lambda s: "Black to move" in s.text and "No such move" not in s.text)

    def test_the_pieces_that_must_capture_are_marked_until_one_is_picked(self):
        # c3 and e3 can both take d4; g1 has only plain moves.
        self.write_record(record_bytes(8, "w", 4, board_bytes(8, {(2, 2): b"w", (2, 4): b"w", (0, 6): b"w",
                                                                  (3, 3): b"b", (7, 7): b"b"})))
        shot = self.start_two_people()
        marked = backgrounds(shot)
        self.assertEqual([marked.get(place(n)) for n in ("c3", "e3", "g1")],
                         [RED_BACKGROUND, RED_BACKGROUND, GREEN_BACKGROUND])
        self.go_to("g1")
        self.prog.send_keys("Space")
        self.prog.wait_for("capture is compulsory")
        self.go_to("c3")
        self.prog.send_keys("Space")
        shot = self.prog.wait_for(lambda s: backgrounds(s).get(place("e3")) == GREEN_BACKGROUND)
        self.assertNotEqual(backgrounds(shot).get(place("c3")), RED_BACKGROUND)

    def test_a_typed_move_is_matched_against_the_legal_turns(self):
        self.start_two_people()
        self.prog.send_keys(":")
        self.prog.send_text("c3-e5")
        self.prog.wait_for("Move: c3-e5_")
        self.prog.send_keys("Enter")
        self.prog.wait_for("c3-e5: no such move")
        self.prog.send_keys(":")
        self.prog.send_text("c3-d5")
        self.prog.send_keys("BSpace")
        self.prog.send_text("4")
        self.prog.send_keys("Enter")
        self.prog.wait_for(lambda s: "Black to move" in s.text and "1. c3-d4" in s.text)
        self.assertTrue(self.read().startswith(b"8\nb\n1\n"))

    def test_a_refused_typed_move_keeps_the_picked_piece(self):
        self.start_two_people()
        self.move("c3")
        self.prog.wait_for(lambda s: backgrounds(s).get(place("c3")) == PICKED_BACKGROUND)
        self.prog.send_keys(":")
        self.prog.send_text("c3-e5")
        self.prog.send_keys("Enter")
        shot = self.prog.wait_for("c3-e5: no such move")
        self.assertEqual(backgrounds(shot).get(place("c3")), PICKED_BACKGROUND)
        self.go_to("d4")
        self.prog.send_keys("Enter")
        self.prog.wait_for("1. c3-d4")

    def test_the_longest_refusal_shows_whole_on_forty_columns(self):
        # Eight white men can capture: a plain move is refused naming them all.
        pieces = {}
        for col in (1, 3, 5, 7):
            pieces[5, col] = pieces[3, col] = b"w"
            pieces[6, col - 1] = pieces[2, col - 1] = b"b"
        self.write_record(record_bytes(8, "w", 4, board_bytes(8, pieces)))
        self.start_two_people(width=40, height=24)
        self.prog.send_keys(":")
        self.prog.send_text("b4-a5")
        self.prog.send_keys("Enter")
        message = "b4-a5: a capture is compulsory: b4, d4, f4, h4, b6, d6, f6 or h6 can capture."
        shot = self.prog.wait_for("h6 can capture.")
        foot = " ".join(line.strip() for line in shot.lines[12:] if line.strip())
        self.assertIn(message, foot)
        self.assertTrue(all(len(line) <= 40 for line in shot.lines))


class TypedAhead(LorboCase):
    # Black's two men on its far row, white's on its home row: the computer
    # thinks its whole time, and white's a1-b2 is legal after any reply.
    RECORD = record_bytes(8, "b", 4, board_bytes(8, {(0, 0): b"w", (0, 2): b"w", (7, 1): b"b", (7, 5): b"b"}))

    def test_a_move_typed_while_the_computer_thinks_is_played_after_it(self):
        self.write_record(self.RECORD)
        self.start("--black", "computer", "--think", "3000", wait="Black is thinking")
        self.prog.send_keys(":")
        self.prog.send_text("a1-c3")
        self.prog.send_keys("Enter", ":")
        self.prog.send_text("a1-b2")
        self.prog.send_keys("Enter")
        self.prog.wait_for("keys kept")
        shot = self.prog.wait_for(lambda s: "4. a1-b2" in s.text, timeout=20)
        self.assertRegex(shot.text, r"3\. \.\.\.  [a-h]8-[a-h]7")
        self.assertTrue(self.read().startswith(b"8\nb\n6\n"))

    def test_u_while_the_computer_thinks_stops_it_and_takes_back(self):
        self.write_record(self.RECORD)
        self.start("--black", "computer", "--think", "3000", wait="Black is thinking")
        self.prog.send_keys(":")
        self.prog.send_text("a1-b2")
        self.prog.send_keys("Enter")
        self.prog.wait_for(lambda s: "4. a1-b2" in s.text and "Black is thinking" in s.text, timeout=20)
        after_reply = self.read(HISTORY)
        self.prog.send_keys("u")
        # Well before the computer's three seconds are up.
        shot = self.prog.wait_for("Taken back to move 4.", timeout=2)
        self.assertIn("White to move", shot.text)
        self.assertNotIn("4. a1-b2", shot.text)
        self.assertTrue(self.read().startswith(b"8\nw\n5\n"))
        self.assertNotEqual(self.read(HISTORY), after_reply)
        self.quit()


class Pace(LorboCase):
    def test_a_forced_capture_shows_each_jump(self):
        # White a1 must take b2 and then d4: a1:c3:e5, played alone, a jump at a time.
        self.write_record(record_bytes(8, "w", 4, board_bytes(8, {(0, 0): b"w", (1, 1): b"b", (3, 3): b"b",
                                                                  (7, 7): b"b"})))
        self.prog = TmuxProgram([LORBO, "--dir", self.dir, "--pace", "600", "--white", "person", "--black",
                                 "person"], cwd=self.dir).start()
        self.addCleanup(self.prog.close)
        half = self.prog.wait_for(lambda s: piece_at(s, "c3") == "w")
        self.assertEqual(piece_at(half, "b2"), "x")
        self.assertEqual(piece_at(half, "d4"), "b")
        # The last move's line is drawn below the board.
        done = self.prog.wait_for(lambda s: "Black to move" in s.text and "Last move: white: a1:c3:e5" in s.text)
        self.assertEqual(piece_at(done, "e5"), "w")
        self.assertEqual(piece_at(done, "d4"), "x")
        self.assertTrue(self.read().startswith(b"8\nb\n5\n"))


    def test_q_while_a_capture_is_shown_plays_it_out_and_quits(self):
        self.write_record(record_bytes(8, "w", 4, board_bytes(8, {(0, 0): b"w", (1, 1): b"b", (3, 3): b"b",
                                                                  (7, 7): b"b"})))
        self.start_two_people("--pace", "60000", wait="The only move")
        self.prog.send_keys("q")
        self.assertEqual(self.prog.wait_exit(timeout=10), 0, self.prog.stderr())
        self.assertTrue(self.read().startswith(b"8\nb\n5\n"))

    def test_any_key_skips_the_wait_between_computer_turns(self):
        self.start("--white", "random", "--black", "random", "--pace", "60000", wait="(turn 1)")
        self.prog.send_keys("x")
        self.prog.wait_for("(turn 2)", timeout=10)
        self.prog.send_keys("q")
        self.assertEqual(self.prog.wait_exit(), 0)


class TakeBack(LorboCase):
    def test_take_back_restores_the_exact_record_and_redo_plays_again(self):
        self.start("--black", "random", "--seed", "3")
        before = self.read()
        self.move("c3", "d4")
        self.prog.wait_for(lambda s: "Last move: black:" in s.text and "White to move" in s.text)
        after = self.read()
        self.assertTrue(after.startswith(b"8\nw\n2\n"))
        self.prog.send_keys("u")
        shot = self.prog.wait_for("Taken back")
        self.assertEqual(self.read(), before)
        self.assertIn("(none yet)", shot.text)
        self.assertEqual(piece_at(shot, "c3"), "w")
        self.prog.send_keys("r")
        self.prog.wait_for("Played again")
        self.assertEqual(self.read(), after)
        self.quit()


    def test_take_back_with_only_the_computer_s_opening_turn_behind_refuses(self):
        self.start("--white", "computer:1", "--think", "5", "--black", "person", wait="Black to move")
        record = self.read()
        self.prog.send_keys("u")
        shot = self.prog.wait_for("Nothing of yours to take back.")
        self.assertIn("Black to move", shot.text)
        self.assertEqual(self.read(), record)

    def test_take_back_stops_before_a_forced_capture_until_space(self):
        # White's only turn a1:c3:e5 is played alone; taken back, it waits.
        before = record_bytes(8, "w", 4, board_bytes(8, {(0, 0): b"w", (1, 1): b"b", (3, 3): b"b", (7, 7): b"b"}))
        self.write_record(before)
        self.start_two_people(wait="Black to move")
        self.prog.send_keys("u")
        shot = self.prog.wait_for("The only move is a1:c3:e5: Space plays it.")
        self.assertEqual(piece_at(shot, "a1"), "w")
        self.assertEqual(self.read(), before)
        self.prog.send_keys("Space")
        self.prog.wait_for("Black to move")
        self.assertTrue(self.read().startswith(b"8\nb\n5\n"))

    def test_n_asks_then_starts_a_new_game_from_the_start_record(self):
        self.start_two_people()
        start = self.read()
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.prog.send_keys("n")
        self.prog.wait_for("Start a new game? y or n")
        self.prog.send_keys("x")
        self.prog.wait_for("The game goes on.")
        self.assertTrue(self.read().startswith(b"8\nb\n1\n"))
        self.prog.send_keys("n")
        self.prog.wait_for("Start a new game? y or n")
        self.prog.send_keys("y")
        shot = self.prog.wait_for("A new game.")
        self.assertIn("(none yet)", shot.text)
        self.assertEqual(self.read(), start)


class RuleSets(LorboCase):
    def test_a_russian_game_keeps_its_rules_across_runs_and_refuses_others(self):
        shot = self.start("--rules", "russian", "--black", "computer:1", "--think", "5")
        self.assertIn("Russian draughts", shot.lines[0])
        self.move("c3", "d4")
        shot = self.prog.wait_for(lambda s: "White to move" in s.text and "Last move: black:" in s.text)
        self.assertIn("1. c3-d4", shot.text)
        self.quit()
        with open(self.path(HISTORY)) as f:
            self.assertIn("\nrules russian\n", f.read())
        # Without --rules the game goes on by its own rules.
        shot = self.start("--black", "computer:1", "--think", "5")
        self.assertIn("Russian draughts", shot.lines[0])
        self.assertIn("1. c3-d4", shot.text)
        self.quit()
        kept = self.read()
        refused = TmuxProgram([LORBO, "--dir", self.dir, "--rules", "english"], cwd=self.dir).start()
        self.addCleanup(refused.close)
        self.assertEqual(refused.wait_exit(), 64)
        self.assertIn("holds a game of Russian draughts: --new starts a game of English draughts", refused.stderr())
        self.assertEqual(self.read(), kept)

    def test_an_english_game_starts_with_black(self):
        shot = self.start_two_people("--rules", "english")
        self.assertIn("Black to move, move 1", shot.lines[0])
        self.assertIn("English draughts", shot.lines[0])
        self.assertEqual(self.read(), b"8\nb\n0\n" + board_bytes(8, starting_pieces()))
        self.move("b6", "a5")
        self.prog.wait_for("White to move, move 1")
        self.assertTrue(self.read().startswith(b"8\nw\n1\n"))

    def test_a_man_crowned_in_a_capture_goes_on_as_a_king_only_in_russian(self):
        # White's man on b6 takes c7 onto d8; f6 lies on the king's diagonal from there.
        record = record_bytes(8, "w", 20, board_bytes(8, {(5, 1): b"w", (6, 2): b"b", (5, 5): b"b",
                                                             (2, 0): b"b", (0, 0): b"w"}))
        start = self.path("crown.sav")
        with open(start, "wb") as f:
            f.write(record)
        self.start_two_people("--new", "--record", start)
        shot = self.prog.wait_for(lambda s: "Black to move" in s.text and "Last move: white: b6:d8\n" in s.text)
        self.assertIn("1. b6:d8", shot.text)
        self.assertEqual(piece_at(shot, "d8"), "W")
        self.assertEqual(piece_at(shot, "f6"), "b")
        self.quit()
        self.start_two_people("--new", "--rules", "russian", "--record", start)
        self.move("b6", "d8", "h4")
        shot = self.prog.wait_for(lambda s: "Black to move" in s.text and "Last move: white: b6:d8:h4" in s.text)
        self.assertIn("1. b6:d8:h4", shot.text)
        self.assertEqual([piece_at(shot, name) for name in ("d8", "c7", "f6", "h4")], [".", "x", "x", "W"])

    def test_a_blocked_side_loses_except_under_the_house_rules(self):
        for rules, result in [("house", "Game patted: white cannot move"), ("russian", "Black won: white cannot move"),
                              ("english", "Black won: white cannot move")]:
            with self.subTest(rules=rules):
                # The ending's message line is drawn after the "Game over" line: the wait is for both.
                self.start_two_people("--new", "--rules", rules, "--record", "blocked", "--games-dir", GAMES,
                                      wait=lambda s, r=result: "Game over" in s.text and r in s.text)
                self.quit()

    def test_a_history_without_its_rules_goes_on_as_house_rules(self):
        self.start_two_people()
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.quit()
        with open(self.path(HISTORY)) as f:
            old = f.read().replace("rules house\n", "")
        with open(self.path(HISTORY), "w") as f:
            f.write(old)
        shot = self.start_two_people()
        self.assertIn("house rules", shot.lines[0])
        self.assertIn("1. c3-d4", shot.text)
        self.assertNotIn("new move list", shot.text)


class Endings(LorboCase):
    def type_move(self, text):
        self.prog.send_keys(":")
        self.prog.send_text(text)
        self.prog.wait_for("Move: %s_" % text)
        self.prog.send_keys("Enter")

    def test_resigning_asks_first_then_ends_the_game_and_u_takes_it_back(self):
        self.start_two_people()
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.prog.send_keys("g")
        self.prog.wait_for("Resign the game for black? y or n")
        self.prog.send_keys("n")
        self.prog.wait_for("The game goes on.")
        self.prog.send_keys("g")
        self.prog.wait_for("Resign the game for black? y or n")
        self.prog.send_keys("y")
        # The message line is drawn after the "Game over" line.
        self.prog.wait_for(lambda s: "Game over: White won" in s.text and "White won: black resigned." in s.text)
        self.assertIn("1. c3-d4 2-0", self.pdn())
        self.prog.send_keys("u")
        self.prog.wait_for("Black to move")
        self.assertIn("1. c3-d4 *", self.pdn())

    def test_the_computer_takes_a_draw_only_when_it_stands_no_better(self):
        # White's king and three men against black's lone man, and the other way round.
        strong = {(0, 0): b"W", (0, 2): b"w", (0, 4): b"w", (0, 6): b"w", (7, 1): b"b"}
        weak = {(0, 0): b"w", (6, 0): b"B", (6, 2): b"b", (6, 4): b"b", (7, 7): b"b"}
        for pieces, answer in [(strong, "Draw: agreed"), (weak, "Black declines the draw")]:
            with self.subTest(answer=answer):
                self.write_record(record_bytes(8, "w", 30, board_bytes(8, pieces)))
                self.start("--black", "computer:1", "--think", "50")
                self.prog.send_keys("d")
                self.prog.wait_for(answer)
                self.quit()

    def test_a_third_repetition_ends_the_game_in_a_draw(self):
        self.write_record(record_bytes(8, "w", 10, board_bytes(8, {(0, 0): b"W", (5, 7): b"B"})))
        self.start_two_people()
        for turn in ["a1-b2", "h6-g5", "b2-a1", "g5-h6"] * 2:
            self.type_move(turn)
        self.prog.wait_for(lambda s: "Game over: Draw" in s.text and "the same position has come 3 times" in s.text)
        self.assertIn("1-1", self.pdn())


class Review(LorboCase):
    def test_review_shows_each_position_of_the_game_and_takes_nothing_back(self):
        start = board_bytes(8, starting_pieces())
        self.start_two_people(wait=lambda s: "White to move" in s.text and screen_board(s) == start)
        boards = [start]
        for turn, waiting in [(("c3", "d4"), "Black to move"), (("f6", "g5"), "White to move"),
                              (("b2", "c3"), "Black to move"), (("g7", "f6"), "White to move")]:
            self.move(*turn)
            # The board whole: the square left as well as the square landed on.
            boards.append(screen_board(self.prog.wait_for(
                lambda s, f=turn[0], n=turn[1], w=waiting: piece_at(s, f) == "." and piece_at(s, n) != "."
                and w in s.text)))
        record, history = self.read(), self.read(HISTORY)
        for back in range(3, -1, -1):
            self.prog.send_keys("[")
            shot = self.prog.wait_for(lambda s, b=back: "Review:" in s.text and screen_board(s) == boards[b])
        self.prog.send_keys("[")
        self.prog.wait_for("This is the start of the game.")
        for forward in range(1, 4):
            self.prog.send_keys("]")
            shot = self.prog.wait_for(lambda s, b=forward: screen_board(s) == boards[b])
        self.assertIn("Last move: white: b2-c3", shot.text)
        self.prog.send_keys("}")
        shot = self.prog.wait_for(lambda s: "Review:" not in s.text)
        self.assertEqual(screen_board(shot), boards[4])
        self.prog.send_keys("{")
        self.prog.wait_for(lambda s: "Review:" in s.text and screen_board(s) == boards[0])
        self.assertEqual((self.read(), self.read(HISTORY)), (record, history))

    def test_a_move_from_a_reviewed_position_asks_then_takes_back_to_there(self):
        self.start_two_people()
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.move("f6", "g5")
        self.prog.wait_for("White to move")
        after_two = self.read()
        self.move("b2", "c3")
        self.prog.wait_for("Black to move")
        record = self.read()
        self.prog.send_keys("[", "[")
        self.prog.wait_for(lambda s: "Review: Black to move" in s.text and "Last move: white: c3-d4" in s.text)
        self.prog.send_keys("Space")
        self.prog.wait_for("Play from here? The game is taken back to move 1")
        self.prog.send_keys("n")
        self.prog.wait_for("The game is kept as it was.")
        self.assertEqual(self.read(), record)
        self.prog.send_keys("]")
        self.prog.wait_for("Review: White to move, move 2")
        self.go_to("a3")
        self.prog.send_keys("Space")
        self.prog.wait_for("Play from here? The game is taken back to move 2")
        self.prog.send_keys("y")
        shot = self.prog.wait_for("Taken back to move 2.")
        self.assertEqual(self.read(), after_two)
        self.assertNotIn("Review:", shot.text)
        self.go_to("b4")
        self.prog.send_keys("Enter")
        shot = self.prog.wait_for(lambda s: "2. a3-b4" in s.text and "Last move: white: a3-b4" in s.text)
        self.assertNotIn("b2-c3", shot.text)
        self.assertTrue(self.read().startswith(b"8\nb\n3\n"))


class Watching(LorboCase):
    def counter(self):
        return int(self.read().split(b"\n")[2])

    def test_space_pauses_the_step_key_plays_one_turn_and_u_takes_one_back(self):
        self.start("--white", "random", "--black", "random", "--pace", "300", wait="(turn 2)")
        self.prog.send_keys("Space")
        self.prog.wait_for("Paused:")
        paused_at = self.counter()
        time.sleep(1)
        self.assertEqual(self.counter(), paused_at)
        self.prog.send_keys(".")
        self.prog.wait_for("(turn %d)" % (paused_at + 1))
        time.sleep(0.7)
        self.assertEqual(self.counter(), paused_at + 1)
        self.assertIn("Paused:", self.prog.screen())
        self.prog.send_keys("u")
        self.prog.wait_for(lambda s: "(turn %d)" % paused_at in s.text and "Taken back" in s.text)
        self.assertEqual(self.counter(), paused_at)
        self.prog.send_keys("Space")
        self.prog.wait_for("(turn %d)" % (paused_at + 2), timeout=10)
        self.quit()

    def test_p_takes_the_computer_s_side_over_and_hands_a_side_back(self):
        self.write_record(TypedAhead.RECORD)
        self.start("--black", "computer", "--think", "3000", wait="Black is thinking")
        self.prog.send_keys("p")
        # Had the computer played first, white would be to move.
        shot = self.prog.wait_for("Black is yours now", timeout=10)
        self.assertIn("Black to move", shot.text)
        self.assertTrue(self.read().startswith(b"8\nb\n4\n"))
        self.prog.send_keys(":")
        self.prog.send_text("b8-a7")
        self.prog.send_keys("Enter")
        self.prog.wait_for("White to move")
        self.prog.send_keys("p")
        shot = self.prog.wait_for(lambda s: "Black to move" in s.text and "White: computer" in s.text, timeout=20)
        self.assertIn("Black: person", shot.text)
        self.assertTrue(self.read().startswith(b"8\nb\n6\n"))
        self.quit()


def numbered(number, size):
    """The (row, column) of a square number of a numbered board."""
    per_row = size // 2
    row = size - 1 - (number - 1) // per_row
    return row, row % 2 + 2 * ((number - 1) % per_row)


class LoadPdn(LorboCase):
    GAMES = ('[Event "one"]\n[GameType "25"]\n\n1. c3-d4 f6-e5 *\n\n'
             '[Event "two"]\n[White "Ann"]\n[GameType "20"]\n[Result "*"]\n\n'
             '1. 32-28 19-23 2. 28x19 14x23 *\n')

    def test_a_pdn_game_loads_its_moves_and_goes_on_from_its_last_position(self):
        pdn = self.path("club.pdn")
        with open(pdn, "w") as f:
            f.write(self.GAMES)
        listed = subprocess.run([LORBO, "--dir", self.dir, "--load", pdn], capture_output=True, text=True, timeout=10)
        self.assertEqual(listed.returncode, 64)
        self.assertIn("holds 2 games: choose one with --game N", listed.stderr)
        self.assertIn("2  Ann - ?", listed.stdout)
        shot = self.start_two_people("--load", pdn, "--game", "2")
        self.assertIn("White to move, move 3", shot.lines[0])
        self.assertIn("international draughts", shot.lines[0])
        self.assertIn("1. 32-28  19-23", shot.text)
        self.assertIn("2. 28x19  14x23", shot.text)
        pieces = starting_pieces(10)
        for gone in (32, 19, 14):
            del pieces[numbered(gone, 10)]
        pieces[numbered(23, 10)] = b"b"
        self.assertEqual(self.read(), b"10\nw\n4\n" + board_bytes(10, pieces))
        self.prog.send_keys(":")
        self.prog.send_text("37-32")
        self.prog.send_keys("Enter")
        self.prog.wait_for(lambda s: "Black to move" in s.text and "3. 37-32" in s.text)
        self.quit()
        self.assertIn("1. 32-28 19-23 2. 28x19 14x23 3. 37-32 *", self.pdn())

    def test_a_bad_game_blocks_no_other_and_the_list_names_it_with_its_fault(self):
        pdn = self.path("club.pdn")
        with open(pdn, "w") as f:
            f.write('[Event "one"]\n[White "Ann"]\n[GameType "20"]\n\n1. 32-28 19-23 2. 28-22 *\n\n' + self.GAMES)
        listed = subprocess.run([LORBO, "--dir", self.dir, "--load", pdn], capture_output=True, text=True, timeout=10)
        self.assertEqual(listed.returncode, 64, listed.stderr)
        self.assertIn("1  Ann - ?  ????.??.??  cannot be played: game 1 (line 1), move 2 of white (28-22, line 5): "
                      "a capture is compulsory", listed.stdout)
        self.assertIn("3  Ann - ?", listed.stdout)
        good = subprocess.run([LORBO, "--dir", self.dir, "--load", pdn, "--game", "3", "--pdn"], capture_output=True, text=True, timeout=10)
        self.assertEqual(good.returncode, 0, good.stderr)
        self.assertIn("1. 32-28 19-23 2. 28x19 14x23 *", good.stdout)
        bad = subprocess.run([LORBO, "--dir", self.dir, "--load", pdn, "--game", "1", "--pdn"], capture_output=True, text=True, timeout=10)
        self.assertEqual(bad.returncode, 2)
        self.assertIn(pdn + ": game 1 (line 1), move 2 of white (28-22, line 5)", bad.stderr)


class Quit(LorboCase):
    def test_q_while_the_computer_thinks_quits_at_once_keeping_the_last_turn(self):
        self.start("--think", "60000")
        self.move("c3", "d4")
        self.prog.wait_for("Black is thinking")
        self.prog.send_keys("q")
        self.assertEqual(self.prog.wait_exit(timeout=10), 0, self.prog.stderr())
        self.assertTrue(self.read().startswith(b"8\nb\n1\n"))


class Restart(LorboCase):
    def test_quit_and_restart_shows_the_same_game(self):
        self.start_two_people()
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.move("f6", "g5")
        last = "Last move: black: f6-g5"
        shot = self.prog.wait_for(lambda s: "1. c3-d4  f6-g5" in s.text and last in s.text)
        board = board_lines(shot)
        record = self.read()
        self.quit()
        again = self.start_two_people(wait=lambda s: "1. c3-d4  f6-g5" in s.text and last in s.text)
        self.assertEqual(board_lines(again), board)
        self.assertEqual(self.read(), record)
        self.prog.send_keys("u")
        self.prog.wait_for("Taken back")
        self.assertTrue(self.read().startswith(b"8\nb\n1\n"))
        # What was taken back can still be redone after another restart.
        self.quit()
        self.start_two_people(wait="1. c3-d4")
        self.prog.send_keys("r")
        self.prog.wait_for("1. c3-d4  f6-g5")
        self.assertEqual(self.read(), record)

    def test_a_second_run_on_the_game_is_refused(self):
        self.start_two_people()
        record = self.read()
        second = TmuxProgram([LORBO, "--dir", self.dir], cwd=self.dir).start()
        self.addCleanup(second.close)
        self.assertEqual(second.wait_exit(), 2)
        self.assertEqual(second.stderr(), "lorbo: lorbo.sav: in use by another run\n")
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.assertNotEqual(self.read(), record)

    def test_a_record_changed_by_handply_starts_a_new_history(self):
        self.start_two_people()
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.quit()
        # handply plays black f6-g5: from its middle cursor (screen 4, 4) up two
        # and right one to f6, then down one and right one to g5.
        hand = TmuxProgram([HANDPLY], cwd=self.dir).start()
        self.addCleanup(hand.close)
        hand.wait_for("color: b")
        hand.send_keys("Up", "Up", "Right", "Space", "Down", "Right", "Enter")
        self.assertEqual(hand.wait_exit(), 0, hand.stderr())
        record = self.read()
        self.assertTrue(record.startswith(b"8\nw\n2\n"))
        shot = self.start_two_people(wait="changed outside this game")
        self.assertIn("(none yet)", shot.text)
        self.assertEqual(piece_at(shot, "g5"), "b")
        self.assertEqual(self.read(), record)
        self.assertIn("start 8 w 2", self.read(HISTORY).decode())
        self.quit()
        # Changed again, with the computer to move: its reply leaves the news on the screen.
        pieces = starting_pieces()
        pieces[3, 1] = pieces.pop((2, 0))
        self.write_record(record_bytes(8, "b", 1, board_bytes(8, pieces)))
        shot = self.start("--black", "computer:1", "--think", "5",
                          wait=lambda s: "White to move" in s.text and "Last move: black:" in s.text)
        self.assertIn("changed outside this game", shot.text)


class Pdn(LorboCase):
    def test_the_pdn_of_a_short_game_follows_its_notation(self):
        self.start_two_people()
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.move("f6", "e5")  # white's d4:f6 is then the only move, played alone
        self.prog.wait_for("2. d4:f6")
        self.move("g7", "e5")
        self.prog.wait_for("2. d4:f6  g7:e5")
        written = self.save_pdn()
        self.assertIn("\n1. c3-d4 f6-e5 2. d4xf6 g7xe5 *\n", written)
        self.assertIn('[Rules "house"]\n[BoardSize "8"]\n', written)
        self.assertNotIn("GameType", written)
        self.assertNotIn("[FEN", written)
        self.assertEqual(self.pdn(), written)

    def test_a_demo_start_gives_a_fen(self):
        self.start_two_people("--record", "king-landings", "--games-dir", GAMES)
        self.quit()
        self.assertIn('[FEN "W:WKa1:Bc3,g5,b6"]', self.pdn())


class PdnFiles(LorboCase):
    def type_pdn_name(self, name):
        """S, the name offered (the game's second file) rubbed out, and `name` typed."""
        self.prog.send_keys("S")
        self.prog.wait_for("PDN file: %s_" % self.pdn_name(2))
        self.prog.send_keys(*["BSpace"] * len(self.pdn_name(2)))
        self.prog.send_text(name)
        self.prog.send_keys("Enter")

    def test_each_game_has_a_file_of_its_own_and_none_is_replaced_unasked(self):
        self.start_two_people("--white-name", "ann", "--black-name", "bob")
        other = self.pdn_name(1)
        another_game = '[Event "club"]\n\n1. c3-d4 *\n'
        with open(self.path(other), "w") as f:
            f.write(another_game)
        with open(self.path("notes.txt"), "w") as f:
            f.write("no game\n")
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        first = self.save_pdn(2)
        self.assertIn('[White "ann"]\n[Black "bob"]\n', first)
        self.assertEqual(self.read(other), another_game.encode())
        self.move("f6", "g5")
        self.prog.wait_for("White to move")
        self.assertIn("\n1. c3-d4 f6-g5 *\n", self.save_pdn(2))  # its own file, written again
        self.type_pdn_name(other)
        self.prog.wait_for("%s holds another game. Replace it? y or n" % other)
        self.prog.send_keys("n")
        self.prog.wait_for("is kept as it was")
        self.assertEqual(self.read(other), another_game.encode())
        self.type_pdn_name("notes.txt")
        self.prog.wait_for(lambda s: "notes.txt holds no game" in re.sub(r"\s+", " ", s.text))
        self.assertEqual(self.read("notes.txt"), b"no game\n")
        record = self.read()
        self.type_pdn_name("./lorbo.sav")
        self.prog.wait_for("./lorbo.sav is where a game is kept")
        self.assertEqual(self.read(), record)
        self.type_pdn_name("mine.pdn")
        self.prog.wait_for(lambda s: "written to %s/mine.pdn." % self.dir in re.sub(r"\s+", " ", s.text))
        self.assertIn("1. c3-d4 f6-g5 *", self.read("mine.pdn").decode())
        self.prog.send_keys("n")
        self.prog.wait_for("Start a new game?")
        self.prog.send_keys("y")
        self.prog.wait_for("A new game.")
        self.assertIn("\n*\n", self.save_pdn(3))
        self.assertIn("1. c3-d4 f6-g5 *", self.read(self.pdn_name(2)).decode())

    def test_a_finished_game_is_written_with_the_login_name_and_the_computer_s_level(self):
        # White's only move takes black's last man: the game is over at once.
        self.write_record(record_bytes(8, "w", 4, board_bytes(8, {(0, 0): b"w", (1, 1): b"b"})))
        self.start("--black", "computer:1", wait="Game over")
        written = self.save_pdn()
        self.assertIn('[White "%s"]\n[Black "lorbo level 1"]\n' % pwd.getpwuid(os.geteuid()).pw_name, written)
        self.assertIn("3. a1xc3 2-0", written)

    def test_a_change_of_players_is_named_in_the_tags_and_where_it_happened(self):
        self.start_two_people("--white-name", "ann", "--black-name", "bob", "--think", "5")
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.prog.send_keys("p")
        self.prog.wait_for(lambda s: "White to move" in s.text and "Last move: black:" in s.text)
        self.quit()
        self.start("--black", "person", "--black-name", "carol", "--white-name", "ann")
        self.assertIn('[Black "bob / lorbo level 5 / carol"]', self.save_pdn())
        self.assertRegex(" ".join(self.pdn().split()),
                         r"1\. c3-d4 \{Black from here: lorbo level 5\} .*\{Black from here: carol\} \*")


class Terminal(LorboCase):
    def test_no_color_leaves_no_colour_sequences(self):
        shot = self.start_two_people(setup="export NO_COLOR=1")
        self.assertIsNone(COLOUR_CODE.search(shot.styled), repr(shot.styled[:400]))
        x, y = shot.cursor
        self.assertEqual(shot.lines[y][x - 1] + shot.lines[y][x + 1], "[]")
        self.move("c3")
        shown = self.prog.wait_for(lambda s: picked(s, "c3"))
        self.assertIn("+", shown.lines[place("d4")[1]])
        self.assertIsNone(COLOUR_CODE.search(shown.styled))
        self.prog.close()
        coloured = self.start_two_people()
        self.assertIsNotNone(COLOUR_CODE.search(coloured.styled))

    def test_a_small_terminal_says_so_and_a_resize_redraws(self):
        self.start_two_people(wait="too small", width=40, height=12)
        self.prog._tmux("resize-window", "-t", "main", "-x", "80", "-y", "24")
        # a1 is drawn after the lines the message stood on.
        self.prog.wait_for(lambda s: "White to move" in s.text and "too small" not in s.text
                           and piece_at(s, "a1") == "w")

    def test_ctrl_c_ends_with_130_and_the_screen_put_back(self):
        self.start_two_people()
        self.prog.send_keys("C-c")
        self.assertEqual(self.prog.wait_exit(), 130)
        shot = self.prog.snapshot()
        self.assertNotIn("to move", shot.text)
        self.assertNotIn("\x1b[?1049h", shot.styled)

    def test_ctrl_z_then_fg_leaves_the_terminal_right(self):
        shell = "PS1='ready> ' exec bash --norc --noprofile -i 2>&1"
        self.prog = TmuxProgram(["sh", "-c", shell], cwd=self.dir).start()
        self.addCleanup(self.prog.close)
        self.prog.wait_for("ready>")
        self.prog.send_text("%s --dir %s --pace 0 --black person\n" % (LORBO, self.dir))
        self.prog.wait_for("White to move")
        self.prog.send_keys("C-z")
        self.prog.wait_for("Stopped")
        self.prog.send_text("stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo\n")
        self.prog.wait_for("icanon echo")
        self.prog.send_text("fg\n")
        self.prog.wait_for("White to move")
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        self.prog.send_keys("q")
        self.prog.wait_for(lambda s: s.text.count("icanon echo") == 1 and s.text.rstrip().endswith("ready>"))
        self.prog.send_text("stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo\n")
        self.prog.wait_for(lambda s: s.text.count("icanon echo") == 2)
        self.assertTrue(self.read().startswith(b"8\nb\n1\n"))


class FailedSave(LorboCase):
    def test_a_failed_save_keeps_the_record_says_so_and_ends_with_2(self):
        self.start_two_people()
        self.quit()
        record, history = self.read(), self.read(HISTORY)
        self.start_two_people(setup="ulimit -f 0")
        self.move("c3", "d4")
        shot = self.prog.wait_for("Not saved: lorbo.history: cannot write")
        self.assertIn("Black to move", shot.text)
        self.assertEqual((self.read(), self.read(HISTORY)), (record, history))
        self.prog.send_keys("q")
        # (Its message to standard error is lost here: that file has the limit too.)
        self.assertEqual(self.prog.wait_exit(), 2)
        self.assertEqual([n for n in os.listdir(self.dir) if n.startswith(".")], [])


class GameDirectory(LorboCase):
    def test_the_default_directory_is_made_where_the_environment_says(self):
        for setup, made in [("export XDG_DATA_HOME=%s/data" % self.dir, "data/lorbo"),
                            ("unset XDG_DATA_HOME; export HOME=%s/home" % self.dir, "home/.local/share/lorbo")]:
            with self.subTest(setup=setup):
                prog = TmuxProgram([LORBO, "--black", "person"], cwd=self.dir, setup=setup).start()
                try:
                    prog.wait_for("White to move")
                    prog.send_keys("q")
                    self.assertEqual(prog.wait_exit(), 0, prog.stderr())
                finally:
                    prog.close()
                with open(os.path.join(GAMES, "start-8x8.sav"), "rb") as f:
                    self.assertEqual(self.read(os.path.join(made, RECORD)), f.read())
                self.assertTrue(os.path.exists(self.path(os.path.join(made, HISTORY))))


class BadRecords(LorboCase):
    def test_bad_records_give_status_2_and_the_messages_of_the_programs(self):
        cases = [b"8\nx\n0\n" + b"." * 64, b"8\nw\n0\n...", b"", b"99\nw\n0\n"]
        for record in cases:
            with self.subTest(record=record[:12]):
                self.write_record(record)
                expected = subprocess.run([AUTOPLY], cwd=self.dir, capture_output=True, text=True,
                                          stdin=subprocess.DEVNULL, timeout=10)
                self.assertEqual(expected.returncode, 2)
                prog = TmuxProgram([LORBO, "--dir", self.dir], cwd=self.dir).start()
                try:
                    self.assertEqual(prog.wait_exit(), 2)
                    self.assertEqual(prog.stderr().replace("lorbo:", "autoply:", 1), expected.stderr)
                finally:
                    prog.close()
                with open(self.path(), "rb") as f:
                    self.assertEqual(f.read(), record)
                self.assertFalse(os.path.exists(self.path(HISTORY)))

    def test_no_terminal_and_bad_options_are_refused(self):
        for argv, message in [(["--dir", self.dir], "not a terminal"), (["--white", "cat"], "not a player")]:
            done = subprocess.run([LORBO] + argv, capture_output=True, text=True, timeout=10)
            self.assertEqual(done.returncode, 64, done.stderr)
            self.assertIn(message, done.stderr)
        dumb = TmuxProgram([LORBO, "--dir", self.dir], cwd=self.dir, setup="export TERM=dumb").start()
        self.addCleanup(dumb.close)
        self.assertEqual(dumb.wait_exit(), 64)
        self.assertIn("TERM=dumb", dumb.stderr())
        self.assertFalse(os.path.exists(self.path()))


class Study(LorboCase):
    """The hint, the evaluation and the analysis of the game."""

    def start_from(self, pieces, colour="w", *args):
        self.write_record(record_bytes(8, colour, 0, board_bytes(8, pieces)))
        return self.start_two_people("--analyse-time", "300", *args)

    def test_a_hint_marks_the_winning_move_and_never_plays_it(self):
        # d4-e5 gives a man up so that its taker is taken: white wins in 2.
        before = record_bytes(8, "w", 0, board_bytes(8, {(1, 1): b"w", (2, 2): b"w", (3, 3): b"w", (5, 5): b"b"}))
        self.write_record(before)
        self.start_two_people("--analyse-time", "300")
        self.prog.send_keys("i")
        hint = "Hint d4-e5: white wins in 2 (+W2), expected d4-e5 f6:d4 c3:e5\n"
        shot = self.prog.wait_for(lambda s: hint in s.text)
        marked = {xy for xy, bg in backgrounds(shot).items() if bg == YELLOW_BACKGROUND and xy[1] >= 3}
        for name in ("d4", "e5"):
            self.assertIn(place(name), marked)
        self.assertIn("White to move", shot.text)
        self.quit()
        self.assertEqual(self.read(), before)

    def test_the_evaluation_follows_the_material_and_each_turn(self):
        self.start_from({(0, 0): b"w", (0, 2): b"w", (0, 4): b"w", (7, 7): b"b"})
        self.prog.send_keys("e")
        # The panel whole, down to the material under the line: "thinking..." has the material too.
        panel = re.compile(r"Evaluation \+(\d+\.\d|W\d+), depth \d+\n *(.*)\n *Line: \S.*\n *White 3 men, black 1 man")
        shot = self.prog.wait_for(lambda s: panel.search(s.text))
        self.assertRegex(panel.search(shot.text).group(2), r"white is (better|winning)|white wins in")
        self.move("a1", "b2")
        shot = self.prog.wait_for(lambda s: re.search(r"(?s)Black to move.*Evaluation \+", s.text))
        # Under review the evaluation is still the present game's, and says so.
        self.prog.send_keys("[")
        self.prog.wait_for("The game as it stands:")
        self.prog.send_keys("i")
        self.prog.wait_for("A hint is for the game as it stands")
        self.prog.send_keys("}")
        self.prog.wait_for(lambda s: "The game as it stands:" not in s.text)
        self.prog.send_keys("e")
        self.prog.wait_for(lambda s: "Evaluation" not in s.text and "White 3 men" not in s.text)

    def test_the_analysis_marks_a_blunder_in_the_list_and_the_pdn(self):
        # d4-e5 gives a man away to f6:d4; d4-c5 keeps it.
        self.start_from({(3, 3): b"w", (0, 0): b"w", (5, 5): b"b", (7, 7): b"b"})
        self.move("d4", "e5")
        self.prog.wait_for("1. d4-e5  f6:d4")
        self.prog.send_keys("a")
        shot = self.prog.wait_for("Analysed 2 turns", timeout=30)
        self.assertIn("1 blunder ??", shot.text)
        self.assertRegex(shot.text, r"1\. d4-e5\?\? \((a1-b2|d4-c5)\)  f6:d4\n")
        written = self.save_pdn()
        self.assertRegex(written, r"1\. d4-e5\?\? \{best: (a1-b2|d4-c5)\} f6xd4 \*")
        self.quit()
        printed = subprocess.run([LORBO, "--dir", self.dir, "--pdn", "--analyse", "--analyse-time", "200"],
                                 capture_output=True, text=True, timeout=20)
        self.assertEqual(printed.returncode, 0, printed.stderr)
        self.assertRegex(printed.stdout, r"1\. d4-e5\?\? \{best: (a1-b2|d4-c5)\} f6xd4 \*")
        self.assertEqual(printed.stderr, "")
        # A PDN file is analysed as it is read, with no game directory.
        with open(self.path("game.pdn"), "w") as f:
            f.write(self.pdn())
        loaded = subprocess.run([LORBO, "--load", self.path("game.pdn"), "--pdn", "--analyse", "--analyse-time",
                                 "200", "--dir", self.path("none")], capture_output=True, text=True, timeout=20)
        self.assertEqual(loaded.returncode, 0, loaded.stderr)
        self.assertRegex(loaded.stdout, r"1\. d4-e5\?\? \{best: (a1-b2|d4-c5)\} f6xd4 \*")
        self.assertFalse(os.path.exists(self.path("none")))

    def test_a_key_stops_the_analysis(self):
        self.start_two_people("--analyse-time", "5000")
        self.move("c3", "d4")
        self.prog.wait_for("1. c3-d4")
        self.prog.send_keys("a")
        self.prog.wait_for("Analysing [")
        self.prog.send_keys("x")
        shot = self.prog.wait_for("Analysis stopped after 0 turns", timeout=10)
        self.assertIn("Black to move", shot.text)

    def test_a_new_game_while_the_evaluation_thinks(self):
        # The evaluation goes on searching while the new game replaces the old
        # one under it (a race the ThreadSanitizer build reports).
        self.start_two_people("--rules", "russian", "--analyse-time", "3000")
        self.move("c3", "d4")
        self.prog.wait_for("1. c3-d4")
        self.prog.send_keys("e")
        self.prog.wait_for("Evaluation: thinking...")
        self.prog.send_keys("n")
        self.prog.wait_for("Start a new game? y or n")
        self.prog.send_keys("y")
        self.prog.wait_for("A new game.")
        self.prog.wait_for(lambda s: re.search(r"(?s)White to move.*Evaluation \S+, depth", s.text), timeout=30)
        self.quit()


def clock_seconds(shot):
    """White's and black's clocks in whole seconds, or None while the players' line is not drawn whole
    (down to the time control after black's clock)."""
    found = re.search(r"White: [^,]+, (\d+):(\d+)(?:\.\d)?\s+Black: [^,]+, (\d+):(\d+)(?:\.\d)? +\(", shot.text)
    if not found:
        return None
    m = [int(v) for v in found.groups()]
    return m[0] * 60 + m[1], m[2] * 60 + m[3]


class Clocks(LorboCase):
    def wait_for_history(self, text, timeout):
        deadline = time.monotonic() + timeout
        while text not in self.read(HISTORY).decode():
            self.assertLess(time.monotonic(), deadline, "the history never held %r" % text)
            time.sleep(0.05)

    def clocks(self, shot):
        seconds = clock_seconds(shot)
        self.assertIsNotNone(seconds, shot.text)
        return seconds

    def test_the_clock_of_the_side_to_move_ticks_and_a_restart_goes_on_with_both(self):
        shot = self.start_two_people("--clock", "5+3")
        self.assertIn("(5+3)", shot.text)
        shot = self.prog.wait_for(lambda s: "4:58" in s.text and clock_seconds(s) is not None, timeout=10)
        self.assertEqual(self.clocks(shot)[1], 300)
        self.move("c3", "d4")
        # The move list is drawn below the players' line: with it, the frame is whole.
        shot = self.prog.wait_for(lambda s: "Black to move" in s.text and "1. c3-d4" in s.text)
        white, black = self.clocks(shot)
        self.assertGreaterEqual(white, 300)  # the three seconds added for the move
        self.assertLessEqual(white, 301)
        self.prog.wait_for(lambda s: clock_seconds(s) is not None and clock_seconds(s)[1] <= 298, timeout=10)
        self.quit()
        with open(self.path(HISTORY)) as f:
            black_ms = int(re.search(r"\nclock 5\+3 \d+ (\d+) 1 0\n", f.read()).group(1))
        self.assertLess(black_ms, 299000)  # the quit charges the time of black's turn
        shot = self.start_two_people(wait=lambda s: "to move" in s.text and "1. c3-d4" in s.text)
        white_again, black_again = self.clocks(shot)
        self.assertEqual(white_again, white)
        self.assertLessEqual(black_again, black_ms // 1000)
        self.assertIn("(5+3)", shot.text)

    def test_a_flag_fall_ends_the_game_lost_for_that_side(self):
        self.start_two_people("--clock", "0.05+0")  # three seconds each
        self.move("c3", "d4")
        self.prog.wait_for("Black to move")
        flag_fell = "White won: black's time ran out"
        shot = self.prog.wait_for(lambda s: "Game over" in s.text and flag_fell in s.text, timeout=15)
        self.assertIn("Black: person, 0:00.0", shot.text)
        self.quit()
        self.assertIn('[Result "2-0"]', self.pdn())
        self.assertIn("\n1. c3-d4 2-0\n", self.pdn())
        shot = self.start_two_people(wait=lambda s: "Game over" in s.text and flag_fell in s.text)
        self.assertIn("Black: person, 0:00.0", shot.text)

    def test_the_clocks_stand_still_while_watching_is_paused(self):
        self.start("--white", "computer", "--black", "computer", "--clock", "0.05+0", "--think", "200",
                   wait="(0.05+0)")
        self.prog.send_keys("Space")
        shot = self.prog.wait_for(lambda s: "Paused" in s.text and clock_seconds(s) is not None)
        before = shot.lines[1]
        time.sleep(1.5)
        shot = self.prog.snapshot()
        self.assertEqual(shot.lines[1], before)
        self.assertNotIn("Game over", shot.text)
        self.prog.send_keys("Space")
        self.prog.wait_for(lambda s: s.lines[1] != before)
        # Ended before its directory goes: the computers would save into it.
        self.prog.send_keys("q")
        self.prog.wait_exit()

    def test_a_flag_falls_under_a_question_a_typed_move_the_help_and_the_set_up(self):
        for key, shown in (("n", "Start a new game? y or n"), (":", "Move: _"), ("?", "Keys"), ("E", "Set-up:")):
            with self.subTest(key=key):
                self.dir = tempfile.mkdtemp(dir=self._dir.name)
                self.start_two_people("--clock", "0.05+0", wait="(0.05+0)")
                self.prog.send_keys(key)
                self.prog.wait_for(shown)
                if key == "E":  # the set-up stays open, the game lost on time behind it
                    self.wait_for_history("\nended lost on time w\n", timeout=15)
                    self.assertIn("Set-up:", self.prog.snapshot().text)
                    self.prog.send_keys("Escape")
                shot = self.prog.wait_for(lambda s: "Game over" in s.text and "white's time ran out" in s.text,
                                          timeout=15)
                self.assertIn("White: person, 0:00.0", shot.text)
                self.quit()

    def test_a_turn_stepped_through_while_paused_is_charged_to_no_clock(self):
        self.start("--white", "computer", "--black", "computer", "--clock", "0.1+0", "--think", "200",
                   wait="(0.1+0)")
        self.prog.send_keys("Space")
        shot = self.prog.wait_for(lambda s: "Paused" in s.text and clock_seconds(s) is not None)
        mover = 0 if "White to move" in shot.text else 1
        before = self.clocks(shot)[mover]
        time.sleep(2.5)
        self.prog.send_keys(".")
        shot = self.prog.wait_for(lambda s: ("Black to move" if mover == 0 else "White to move") in s.text
                                  and clock_seconds(s) is not None)
        self.assertGreaterEqual(self.clocks(shot)[mover], before - 1, shot.text)

    def test_the_pause_that_shows_a_computer_turn_is_charged_to_no_clock(self):
        # Six seconds each, a tenth of a second a turn of thinking, and each
        # turn shown for a second and a half: after four turns both clocks
        # have lost little more than the thinking.
        self.start("--white", "computer", "--black", "computer", "--clock", "0.1+0", "--think", "100",
                   "--pace", "1500", wait="(0.1+0)")
        shot = self.prog.wait_for(lambda s: "(turn 4)" in s.text and clock_seconds(s) is not None, timeout=15)
        self.assertGreaterEqual(min(self.clocks(shot)), 5, shot.text)

    def test_the_jumps_of_a_person_s_only_capture_are_shown_on_no_clock(self):
        # a1:c3:e5 is white's only turn: it plays itself, each jump shown for
        # a second and a half of the six seconds white has.
        self.write_record(record_bytes(8, "w", 0, board_bytes(8, {(0, 0): b"w", (1, 1): b"b", (3, 3): b"b",
                                                                  (7, 7): b"b", (6, 0): b"w"})))
        self.start_two_people("--clock", "0.1+0", "--pace", "1500", wait="(0.1+0)")
        shot = self.prog.wait_for("Black to move", timeout=10)
        self.assertIn("a1:c3:e5", shot.text)
        self.assertGreaterEqual(self.clocks(shot)[0], 5, shot.text)

    def test_a_resize_and_a_restart_keep_the_time_of_the_turn_in_progress(self):
        self.start_two_people("--clock", "5+0", wait="(5+0)")
        shot = self.prog.wait_for(lambda s: clock_seconds(s) is not None and clock_seconds(s)[0] <= 296, timeout=15)
        before = self.clocks(shot)[0]
        # The window too small for the board stops the clock; back to its size, it goes on from where it stood.
        self.prog._tmux("resize-window", "-t", "main", "-x", "30", "-y", "10")
        self.prog.wait_for("too small")
        self.prog._tmux("resize-window", "-t", "main", "-x", "80", "-y", "24")
        shot = self.prog.wait_for(lambda s: clock_seconds(s) is not None)
        resized = self.clocks(shot)[0]
        self.assertLessEqual(resized, before, shot.text)
        self.quit()
        with open(self.path(HISTORY)) as f:
            kept = int(re.search(r"\nclock 5\+0 (\d+) 300000 0 0\n", f.read()).group(1))
        self.assertLessEqual(kept, resized * 1000 + 999)
        shot = self.start_two_people(wait=lambda s: clock_seconds(s) is not None)
        self.assertLessEqual(self.clocks(shot)[0], kept // 1000, shot.text)

    def test_a_flag_falls_while_a_hint_is_being_looked_for(self):
        # Three seconds on white's clock and a minute to look for the hint.
        self.start_two_people("--clock", "0.05+0", "--analyse-time", "60000", wait="(0.05+0)")
        self.prog.send_keys("i")
        self.prog.wait_for("Looking for a hint")
        shot = self.prog.wait_for(lambda s: "Game over" in s.text and "white's time ran out" in s.text, timeout=15)
        self.assertIn("White: person, 0:00.0", shot.text)

    def test_the_computer_plans_its_time_and_never_loses_on_time(self):
        # Six seconds each while it would rather think five a move; a game
        # of kings alone may go on for ever, so it is watched for 20 seconds.
        self.start("--white", "computer", "--black", "computer", "--clock", "0.1+0", "--think", "5000",
                   wait="(0.1+0)")
        try:
            shot = self.prog.wait_for("Game over", timeout=20)
        except TimeoutError:
            shot = self.prog.snapshot()
        self.assertNotIn("time ran out", shot.text)
        self.assertIn("White: computer", shot.text)
        with open(self.path(HISTORY)) as f:
            self.assertNotIn("lost on time", f.read())


class SetUp(LorboCase):
    def put(self, name, piece):
        self.go_to(name)
        self.prog.send_keys(piece)
        self.prog.wait_for(lambda s: piece_at(s, name) == piece)

    def test_a_set_up_position_starts_a_game_whose_pdn_has_its_fen(self):
        self.start_two_people("--setup", wait="Set-up: White to move")
        self.prog.send_keys("c")
        self.prog.wait_for("White 0 men, black 0 men")
        for name, piece in (("c3", "w"), ("e5", "W"), ("f8", "b"), ("b6", "B")):
            self.put(name, piece)
        self.prog.send_keys("t")
        self.prog.wait_for("Set-up: Black to move")
        self.prog.send_keys("Enter")
        shot = self.prog.wait_for("A new game from the set-up position, black to move")
        self.assertIn("Black to move", shot.text)
        self.assertEqual(piece_at(shot, "e5"), "W")
        self.quit()
        self.assertIn('[FEN "B:Wc3,Ke5:BKb6,f8"]', self.pdn())
        with open(self.path(), "rb") as f:
            self.assertEqual(f.read().split(b"\n")[1], b"b")

    def test_an_impossible_position_is_refused_with_its_reason_and_escape_keeps_the_game(self):
        self.start_two_people()
        self.move("c3", "d4")
        self.prog.wait_for("1. c3-d4")
        self.prog.send_keys("E")
        self.prog.wait_for("Set-up: Black to move")
        self.put("d4", "w")
        self.prog.send_keys("Space")
        self.prog.wait_for(lambda s: piece_at(s, "d4") == ".")
        self.put("d8", "w")
        self.prog.send_keys("Enter")
        self.prog.wait_for("Not playable: the white man on d8 stands on its crowning row: make it a king.")
        self.put("d8", "W")
        self.prog.send_keys("c", "Enter")
        self.prog.wait_for("Not playable: white has no piece.")
        self.prog.send_keys("Escape")
        shot = self.prog.wait_for("The set-up is left: the game goes on.")
        self.assertIn("1. c3-d4", shot.text)
        self.assertEqual(piece_at(shot, "d4"), "w")


if __name__ == "__main__":
    LORBO, HANDPLY, AUTOPLY = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
