"""handply end to end: the real program in tmux, played with real keys, on
records in a fresh temporary directory per test.

    python3 handply_test.py /path/to/handply [unittest arguments]

Screen squares are named (row, column) as drawn: screen row 0 is board row 7
on console line 4.  The cursor starts on screen (4, 4) at every prompt.
"""

import os
import shlex
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxProgram  # noqa: E402
from game_records import CYAN, RED, RECORD, RecordDirectory, board_bytes, record_bytes, starting_pieces  # noqa: E402

HANDPLY = None  # set from the command line
MESSAGE_LINE = 11  # 0-based: the line below a board of 8


def moved(pieces, changes):
    """A copy of pieces with (square, byte or None to empty it) applied."""
    result = dict(pieces)
    for square, piece in changes:
        if piece is None:
            result.pop(square, None)
        else:
            result[square] = piece
    return result


START = record_bytes(8, "w", 5, board_bytes(8, starting_pieces()))
# START after white's man on (2, 2) stepped to (3, 3).
OPENING = record_bytes(8, "b", 6, board_bytes(8, moved(starting_pieces(), [((2, 2), None), ((3, 3), b"w")])))

# White man (0, 0) must take (1, 1); on (2, 2) it may go on over (3, 1) to
# (4, 0) or over (3, 3) to (4, 4): the landing is asked for.
FORCED_THEN_CHOICE = {(0, 0): b"w", (1, 1): b"b", (3, 1): b"b", (3, 3): b"b"}
AFTER_FORCED_CAPTURE = {(2, 2): b"w", (3, 1): b"b", (3, 3): b"b"}


def place(screen_row, screen_col):
    """tmux's (x, y) of a screen square."""
    return (screen_col, screen_row + 3)


def marks(shot):
    """{(x, y): colour} of the board squares drawn in cyan or red."""
    found = {}
    for y, row in enumerate(shot.cells()[3:11], start=3):
        for x, (ch, fg, _) in enumerate(row[:8]):
            if fg in (CYAN, RED) and ch != " ":
                found[x, y] = fg
    return found


def showing(cursor, marked=None, colour=None, message=None):
    """A screen test: the cursor square cyan with the console cursor on it,
    `marked` (or nothing) red, and optionally the side to move and the start
    of the line below the board ("" for an empty line)."""
    expected = {place(*cursor): CYAN}
    if marked is not None and marked != cursor:
        expected[place(*marked)] = RED

    def test(shot):
        return (marks(shot) == expected and shot.cursor == place(*cursor)
                and (colour is None or shot.lines[0] == "color: " + colour)
                and (message is None or (shot.lines[MESSAGE_LINE].startswith(message) if message
                                         else shot.lines[MESSAGE_LINE] == "")))
    return test


def keys_to(start, target):
    """Arrow keys that take the cursor from one screen square to another."""
    (r0, c0), (r1, c1) = start, target
    return (["Down"] * (r1 - r0) + ["Up"] * (r0 - r1) + ["Right"] * (c1 - c0) + ["Left"] * (c0 - c1))


MIDDLE = (4, 4)


def screen_of(board_row, board_col):
    return (7 - board_row, board_col)


class HandplyCase(RecordDirectory, unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="handply-e2e-")
        self.dir = self._dir.name
        self.addCleanup(self._dir.cleanup)

    def run_handply(self, record, first_screen=showing(MIDDLE), **options):
        """Starts handply on the record and waits for `first_screen`."""
        self.write_record(record)
        self.prog = TmuxProgram([HANDPLY], cwd=self.dir, **options).start()
        self.addCleanup(self.prog.close)
        return self.prog.wait_for(first_screen)

    def start_in_landing_prompt(self):
        """handply on FORCED_THEN_CHOICE, once it asks for the landing."""
        return self.run_handply(record_bytes(8, "w", 5, board_bytes(8, FORCED_THEN_CHOICE)),
                                first_screen=showing(MIDDLE, screen_of(2, 2)))

    def press(self, *keys, until=None):
        """Sends the keys; with `until`, waits for the screen to show it."""
        self.prog.send_keys(*keys)
        if until is not None:
            return self.prog.wait_for(until)
        return None

    def choose(self, from_board, to_board):
        """A whole move from the fresh prompt: Space on the from-square, Enter
        on the to-square, waiting for each mark to show."""
        start = screen_of(*from_board)
        self.press(*keys_to(MIDDLE, start), "Space", until=showing(start, start))
        target = screen_of(*to_board)
        self.press(*keys_to(start, target), until=showing(target, start))
        self.press("Enter")

    def assert_exit(self, status):
        self.assertEqual(self.prog.wait_exit(), status, self.prog.stderr())


class PlaysAMove(HandplyCase):
    def test_a_legal_move_chosen_with_the_cursor_is_played_and_recorded(self):
        self.run_handply(START)
        self.press("Down", "Left", "Left", "Space", until=showing((5, 2), (5, 2)))
        shot = self.press("Up", "Right", until=showing((4, 3), (5, 2)))
        # The marks sit on the pieces' squares: red on the man on board (2, 2).
        self.assertEqual(shot.lines[8][2], "w")
        self.assertEqual(shot.lines[7][3], ".")
        self.press("Enter")
        self.assert_exit(0)
        self.assertEqual(self.read_record(), record_bytes(
            8, "b", 6, board_bytes(8, moved(starting_pieces(), [((2, 2), None), ((3, 3), b"w")]))))

    def test_the_cursor_stops_at_the_edges(self):
        self.run_handply(START)
        self.press(*(["Up"] * 6 + ["Left"] * 6), until=showing((0, 0)))
        self.press("Space", *(["Down"] * 9 + ["Right"] * 9), until=showing((7, 7), (0, 0)))
        self.press("Up", until=showing((6, 7), (0, 0)))
        self.press("Escape")
        self.assert_exit(1)
        self.assertEqual(self.read_record(), START)

    def test_an_illegal_choice_is_refused_without_a_message(self):
        self.run_handply(START)
        self.choose((2, 2), (4, 4))  # two rows on without a capture
        shot = self.prog.wait_for(showing(MIDDLE))
        self.assertEqual(shot.lines[0], "color: w")
        self.assertTrue(all(line == "" for line in shot.lines[11:]), shot.text)
        self.assertTrue(self.prog.running())
        self.choose((2, 2), (3, 1))
        self.assert_exit(0)
        self.assertEqual(self.read_record(), record_bytes(
            8, "b", 6, board_bytes(8, moved(starting_pieces(), [((2, 2), None), ((3, 1), b"w")]))))

    def test_a_plain_move_is_refused_while_a_capture_exists(self):
        pieces = {(2, 0): b"w", (2, 4): b"w", (3, 3): b"b", (3, 5): b"b"}
        self.run_handply(record_bytes(8, "w", 5, board_bytes(8, pieces)))
        self.choose((2, 0), (3, 1))
        self.prog.wait_for(showing(MIDDLE))
        self.assertTrue(self.prog.running())
        self.choose((2, 4), (4, 6))
        self.assert_exit(0)
        self.assertEqual(self.read_record(), record_bytes(
            8, "b", 6, board_bytes(8, {(2, 0): b"w", (3, 3): b"b", (4, 6): b"w"})))

    def test_a_move_in_either_cursor_mode_on_every_terminal_type(self):
        arrows = ["Down", "Left", "Left", "Space", "Up", "Right", "Enter"]
        letters = ["P", "K", "K", "Space", "H", "M", "Enter"]
        cases = [("xterm-256color", False, arrows), ("screen", True, arrows),
                 ("linux", True, letters), ("vt100", False, ["S"] + letters)]
        for term, application, keys in cases:
            with self.subTest(term=term, application_cursor_keys=application, first_key=keys[0]):
                self.run_handply(START, term=term, setup="printf '\\033[?1h'" if application else "")
                self.press(*keys)
                self.assert_exit(0)
                self.assertEqual(self.read_record(), OPENING)
                self.prog.close()

    def test_unprintable_squares_are_drawn_as_question_marks(self):
        squares = bytearray(board_bytes(8, starting_pieces()))
        for index, byte in [(1, 0x1B), (3, 0x07), (5, 0x9B), (7, 0x7F), (8, 0x0A), (10, 0x0D), (63, 0xC3)]:
            squares[index] = byte
        shot = self.run_handply(record_bytes(8, "w", 5, bytes(squares)))
        self.assertEqual(shot.lines[3:11], ["-b-b-b-?", "b-b-b-b-", "-b-b-b-b", ".-.-.-.-",
                                            "-.-.-.-.", "w-w-w-w-", "?w?w-w-w", "w?w?w?w?"])
        self.assertEqual(shot.lines[11:], [""] * 13)


class CaptureSequence(HandplyCase):
    def test_the_landing_is_asked_for_with_the_piece_marked_and_asked_again_when_refused(self):
        shot = self.start_in_landing_prompt()
        piece = screen_of(2, 2)
        self.assertEqual(shot.lines[3 + piece[0]][piece[1]], "w", "the forced capture is on the board")
        self.assertEqual(shot.lines[3 + 6][1], ".", "the piece taken is gone")

        self.press("Space", "Up", "Left", until=showing((3, 3), piece))  # Space does nothing here
        self.press("Enter")  # board (4, 3) is no landing
        self.prog.wait_for(showing(MIDDLE, piece))
        self.press("Up", until=showing((3, 4), piece))
        self.press("Enter")
        self.assert_exit(0)
        self.assertEqual(self.read_record(), record_bytes(8, "b", 6, board_bytes(8, {(3, 1): b"b", (4, 4): b"w"})))


class SaveAndReload(HandplyCase):
    def test_insert_then_escape_leaves_the_state_at_the_moment_of_insert(self):
        self.start_in_landing_prompt()
        self.press("IC", "Escape")
        self.assert_exit(1)
        self.assertEqual(self.read_record(), record_bytes(8, "w", 5, board_bytes(8, AFTER_FORCED_CAPTURE)))

    def test_delete_starts_the_turn_over_from_the_record(self):
        self.start_in_landing_prompt()
        other = starting_pieces()
        self.write_record(record_bytes(8, "b", 9, board_bytes(8, other)))
        shot = self.press("DC", until=showing(MIDDLE, colour="b"))
        self.assertEqual(shot.lines[1], "turn: 9")
        self.choose((5, 1), (4, 0))
        self.assert_exit(0)
        self.assertEqual(self.read_record(), record_bytes(
            8, "w", 10, board_bytes(8, moved(other, [((5, 1), None), ((4, 0), b"b")]))))

    def test_a_failed_save_shows_its_message_until_the_next_key_and_loses_nothing(self):
        # No file may grow under this limit; ignoring SIGXFSZ turns that into
        # a write error, as on a full disk, which stops root as well.
        self.run_handply(START, setup="ulimit -f 0; trap '' XFSZ")
        self.press("Down", "Space", "Up", until=showing(MIDDLE, (5, 4)))
        shot = self.press("IC", until=lambda s: s.lines[MESSAGE_LINE] != "")
        self.assertRegex(shot.lines[MESSAGE_LINE], r"^  save: lorbo\.sav: .*File too large")
        self.assertTrue(showing(MIDDLE, (5, 4))(shot), "cursor and mark kept, cursor back on its square")
        self.press("Right", until=showing((4, 5), (5, 4), message=""))
        self.assertEqual(self.prog.snapshot().lines[MESSAGE_LINE], "")
        self.press("Escape")
        self.assert_exit(1)
        self.assertEqual(self.read_record(), START)
        self.assertEqual(os.listdir(self.dir), [RECORD], "no partial file may be left behind")

    def test_a_failed_reload_shows_its_message_and_the_turn_goes_on_but_is_not_saved_over_the_new_file(self):
        cases = [
            ("missing", None, "cannot open"),
            ("damaged", b"8\nb\n9\nw.-", "bad record: the board ends"),
            ("other size", record_bytes(6, "b", 9, board_bytes(6, {(0, 0): b"w", (5, 5): b"b"})),
             "bad record: board size 6 is not this game's 8"),
        ]
        for name, replacement, reason in cases:
            with self.subTest(name):
                self.run_handply(START)
                self.press("Down", "Left", "Left", "Space", "Up", until=showing((4, 2), (5, 2)))
                os.remove(self.path())
                if replacement is not None:
                    self.write_record(replacement)
                shot = self.press("DC", until=lambda s: s.lines[MESSAGE_LINE] != "")
                self.assertTrue(shot.lines[MESSAGE_LINE].startswith("  reload: lorbo.sav: " + reason),
                                shot.text)
                self.assertTrue(showing((4, 2), (5, 2), colour="w")(shot), "nothing changed:\n" + shot.text)
                self.press("Right", until=showing((4, 3), (5, 2), message=""))
                # The turn is played, but the file in the record's place is
                # not the one read: it stays as it is.
                self.press("Enter")
                self.assert_exit(2)
                self.assertIn("handply: lorbo.sav was replaced since it was read: not saved", self.prog.stderr())
                if replacement is None:
                    self.assertFalse(os.path.exists(self.path()))
                else:
                    self.assertEqual(self.read_record(), replacement)
                self.prog.close()

    def test_ctrl_c_ends_with_130_the_terminal_restored_and_the_last_save_kept(self):
        script = os.path.join(self.dir, "run.sh")
        with open(script, "w") as f:
            f.write("trap true INT\nstty -g >before\n%s\nstatus=$?\nstty -g >after\nexit $status\n" % shlex.quote(HANDPLY))
        self.write_record(record_bytes(8, "w", 5, board_bytes(8, FORCED_THEN_CHOICE)))
        self.prog = TmuxProgram(["sh", script], cwd=self.dir).start()
        self.addCleanup(self.prog.close)
        self.prog.wait_for(showing(MIDDLE, screen_of(2, 2)))
        saved = record_bytes(8, "w", 5, board_bytes(8, AFTER_FORCED_CAPTURE))
        self.press("R")  # saves like Insert
        self.prog.wait_for(lambda shot: self.read_record() == saved)
        self.press("C-c")
        self.assert_exit(130)
        self.assertEqual(self.read_record(), saved)
        with open(os.path.join(self.dir, "before")) as before, open(os.path.join(self.dir, "after")) as after:
            self.assertEqual(after.read(), before.read())
        self.assertEqual(self.prog.cursor(), (0, MESSAGE_LINE), "the cursor waits below the board")


class EndOfInput(HandplyCase):
    """Without a terminal on stdin, the end of input quits as Escape does."""

    def run_without_terminal(self, stdin):
        self.write_record(START)
        done = subprocess.run([HANDPLY], cwd=self.dir, stdin=stdin, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=10)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertEqual(self.read_record(), START)

    def test_stdin_from_dev_null(self):
        with open(os.devnull, "rb") as null:
            self.run_without_terminal(null)

    def test_stdin_a_closed_pipe_after_some_keys(self):
        read_end, write_end = os.pipe()
        os.write(write_end, b"\x00\x48 \x00\x50")  # Up, Space, Down, then the end
        os.close(write_end)
        with os.fdopen(read_end, "rb") as keys:
            self.run_without_terminal(keys)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: handply_test.py /path/to/handply [unittest arguments]")
    HANDPLY = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
