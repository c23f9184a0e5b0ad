"""lorbo-moves run as a user runs it, on records in a temporary directory.

    python3 lorbo_moves_test.py LORBO_MOVES AUTOPLY GAMES_DIR [TestCase ...]

AUTOPLY is the program whose messages for a bad record lorbo-moves must
repeat; GAMES_DIR holds the shipped records.
"""

import fcntl
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import unittest

LORBO_MOVES, AUTOPLY, GAMES = sys.argv[1], sys.argv[2], sys.argv[3]
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")
RULE_SETS = ("house", "russian", "brazilian", "international", "canadian", "english")

START_8 = "w-w-w-w--w-w-w-ww-w-w-w--.-.-.-..-.-.-.--b-b-b-bb-b-b-b--b-b-b-b"
START_TURNS = ["a3-b4", "c3-b4", "c3-d4", "e3-d4", "e3-f4", "g3-f4", "g3-h4"]


def record_text(colour, counter, squares, size=8):
    return "%d\n%s\n%d\n%s" % (size, colour, counter, squares)


def after_c3_d4():
    """The 8 x 8 start after white's c3-d4: c3 is square 2 * 8 + 2, d4 3 * 8 + 3."""
    squares = list(START_8)
    squares[2 * 8 + 2], squares[3 * 8 + 3] = ".", "w"
    return "".join(squares)


def board(size, pieces):
    """'.' on the playing squares, '-' on the others, then pieces {(row, column): letter}."""
    return "".join(pieces.get((k // size, k % size), "." if (k // size + k % size) % 2 == 0 else "-")
                   for k in range(size * size))


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class InTempDir(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="lorbo-moves-test-")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def put(self, name, text):
        path = os.path.join(self.tmp, name)
        with open(path, "w", newline="", encoding="latin-1") as f:
            f.write(text)
        return path

    def shipped(self, name):
        path = os.path.join(self.tmp, name + ".sav")
        shutil.copyfile(os.path.join(GAMES, name + ".sav"), path)
        return path

    def run_moves(self, *args, preexec_fn=None, timeout=60):
        return subprocess.run([LORBO_MOVES, *args], cwd=self.tmp, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=timeout, preexec_fn=preexec_fn)

    def assert_status(self, done, status):
        self.assertEqual(done.returncode, status, "stdout: %s\nstderr: %s" % (done.stdout, done.stderr))


class CommandLine(InTempDir):
    def test_help_and_version(self):
        done = self.run_moves("--help")
        self.assert_status(done, 0)
        for text in ("Usage:", "list [RECORD]", "check OLD NEW", "play RECORD TURN", "count RECORD DEPTH",
                     "show [RECORD]", "c3:e5:g3", "Exit status"):
            self.assertIn(text, done.stdout)
        done = self.run_moves("--version")
        self.assert_status(done, 0)
        self.assertRegex(done.stdout, r"^lorbo-moves \d+\.\d+\n$")

    def test_bad_command_lines_stop_with_status_2(self):
        cases = [((), "no command given"), (("frobnicate",), "unknown command 'frobnicate'"),
                 (("list", "--fast"), "unknown option '--fast'"), (("check", "a.sav"), "wrong number of arguments"),
                 (("play", "a.sav"), "wrong number of arguments"),
                 (("count", "a.sav", "deep"), "the depth 'deep' is not a number")]
        for args, message in cases:
            with self.subTest(args=args):
                done = self.run_moves(*args)
                self.assert_status(done, 2)
                self.assertIn(message, done.stderr)
                self.assertEqual(done.stdout, "")

    def test_bad_records_give_the_programs_message_and_status_2(self):
        bad = {"cut-short": "8\nw\n0\nw-w-", "bad-colour": "8\nx\n0\n" + START_8, "bad-size": "51\nw\n0\n"}
        for name, text in bad.items():
            directory = os.path.join(self.tmp, name)
            os.mkdir(directory)
            with open(os.path.join(directory, "lorbo.sav"), "w", newline="") as f:
                f.write(text)
            programs = subprocess.run([AUTOPLY], cwd=directory, stdin=subprocess.DEVNULL, capture_output=True,
                                      text=True, timeout=60)
            self.assertEqual(programs.returncode, 2)
            message = programs.stderr.replace("autoply: ", "lorbo-moves: ", 1)
            for args in (("list",), ("show",), ("play", "lorbo.sav", "c3-d4"), ("count", "lorbo.sav", "1"),
                         ("check", "lorbo.sav", "lorbo.sav")):
                with self.subTest(record=name, args=args):
                    done = subprocess.run([LORBO_MOVES, *args], cwd=directory, capture_output=True, text=True,
                                          timeout=60)
                    self.assert_status(done, 2)
                    self.assertEqual(done.stderr, message)
        self.assertIn("lorbo-moves: missing.sav: cannot open", self.run_moves("show", "missing.sav").stderr)


class List(InTempDir):
    def test_lists_every_legal_turn_of_the_default_record(self):
        shutil.copyfile(os.path.join(GAMES, "start-8x8.sav"), os.path.join(self.tmp, "lorbo.sav"))
        done = self.run_moves("list")
        self.assert_status(done, 0)
        self.assertEqual(done.stdout.split(), START_TURNS)
        self.assertEqual(done.stderr, "")

    def test_a_king_lists_only_the_landings_that_capture_on(self):
        done = self.run_moves("list", self.shipped("king-landings"))
        self.assert_status(done, 0)
        self.assertEqual(done.stdout.split(), ["a1:d4:a7", "a1:f6:h4"])

    def test_a_finished_game_gives_its_result_and_a_blocked_side_no_move(self):
        for name, said in (("finished", "White won\n"), ("blocked", "no move: Game patted\n")):
            with self.subTest(record=name):
                done = self.run_moves("list", self.shipped(name))
                self.assert_status(done, 1)
                self.assertEqual(done.stdout, said)


class Check(InTempDir):
    def check(self, new_colour, new_counter, new_squares, old_counter=5, old_squares=START_8):
        old = self.put("old.sav", record_text("w", old_counter, old_squares))
        new = self.put("new.sav", record_text(new_colour, new_counter, new_squares))
        return self.run_moves("check", old, new)

    def test_a_record_one_legal_turn_on_follows_and_names_the_turn(self):
        done = self.check("b", 6, after_c3_d4())
        self.assert_status(done, 0)
        self.assertEqual(done.stdout, "c3-d4\n")

    def test_the_counter_at_its_largest_stays_there(self):
        self.assert_status(self.check("b", 32767, after_c3_d4(), old_counter=32767), 0)

    def test_says_each_reason_a_record_does_not_follow(self):
        moved_two = list(START_8)
        moved_two[2 * 8 + 2], moved_two[4 * 8 + 4] = ".", "w"  # c3 to e5
        cases = [
            ("same_position", ("b", 6, START_8), ["same position: the board of %s is unchanged"]),
            ("wrong_side", ("w", 6, after_c3_d4()), ["wrong side: %s has white to move, after white's turn it is black"]),
            ("counter", ("b", 5, after_c3_d4()), ["counter not advanced: %s is at turn 5, it should be 6"]),
            ("two_faults", ("w", 7, after_c3_d4()), ["wrong side", "counter not advanced"]),
            ("board", ("b", 6, "".join(moved_two)),
             ["the board differs from every legal result: the nearest, c3-b4, differs on b4 (w expected, . found),"
              " e5 (. expected, w found)"]),
        ]
        new = os.path.join(self.tmp, "new.sav")
        for name, record, reasons in cases:
            with self.subTest(case=name):
                done = self.check(*record)
                self.assert_status(done, 1)
                lines = done.stdout.splitlines()
                self.assertEqual(len(lines), len(reasons), done.stdout)
                for line, reason in zip(lines, reasons):
                    self.assertTrue(line.startswith(reason.replace("%s", new)), line)

    def test_boards_of_two_sizes_and_a_finished_game(self):
        six = self.shipped("start-6x6")
        eight = self.shipped("start-8x8")
        done = self.run_moves("check", eight, six)
        self.assert_status(done, 1)
        self.assertEqual(done.stdout, "the size differs: %s is 8 x 8, %s is 6 x 6\n" % (eight, six))
        finished = self.shipped("finished")
        done = self.run_moves("check", finished, finished)
        self.assert_status(done, 1)
        self.assertEqual(done.stdout, "no turn follows %s: White won\n" % finished)

    def test_a_board_written_one_row_per_line_is_warned_of(self):
        rows = "\n".join(START_8[k:k + 8] for k in range(0, 64, 8))[:64]
        old = self.put("old.sav", record_text("w", 0, START_8))
        new = self.put("new.sav", record_text("b", 1, rows))
        done = self.run_moves("check", old, new)
        self.assert_status(done, 1)
        self.assertRegex(done.stderr, r"^lorbo-moves: warning: %s: \d+ squares never played on hold a piece or '.' "
                                      r"\(\w+, .*\): the board looks shifted or wrapped" % new)
        self.assertNotIn(old, done.stderr)


class Play(InTempDir):
    def test_plays_the_turn_and_writes_the_record_as_the_programs_do(self):
        path = self.shipped("start-8x8")
        os.chmod(path, 0o640)
        done = self.run_moves("play", path, "c3-d4")
        self.assert_status(done, 0)
        self.assertEqual(done.stdout, "c3-d4\n")
        self.assertEqual(file_bytes(path), record_text("b", 1, after_c3_d4()).encode())
        self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o640)
        self.assertEqual(sorted(os.listdir(self.tmp)), ["start-8x8.sav"])

    def test_a_whole_capture_crowns_and_the_last_turn_says_the_result(self):
        path = self.shipped("crowned-at-end")
        done = self.run_moves("play", path, "d6:f8:h6")
        self.assert_status(done, 0)
        self.assertEqual(done.stdout, "d6:f8:h6\n")
        shown = self.run_moves("show", path).stdout.splitlines()
        self.assertEqual(shown[0], "black to move, turn 31")
        self.assertEqual(shown[2:4], ["7  . - . - . - . -", "6  - . - . - . - W"])
        last = self.put("last.sav", record_text("w", 9, board(8, {(2, 2): "w", (3, 3): "b"})))
        done = self.run_moves("play", last, "c3:e5")
        self.assert_status(done, 0)
        self.assertEqual(done.stdout, "c3:e5\nWhite won\n")

    def test_a_refused_turn_says_why_and_leaves_the_record_byte_for_byte(self):
        path = self.shipped("king-landings")
        before = file_bytes(path)
        cases = [("a1:e5", "landing on e5 is not allowed: another landing goes on capturing (a1:d4 or a1:f6)"),
                 ("b6-a5", "not your piece: b6 holds a black man, white is to move"),
                 ("a1-b2", "a capture is compulsory: a1 can capture"),
                 ("a1:d4", "no such move: the capture goes on from d4 to a7"),
                 ("a1d4", "unexpected 'd': squares are joined by '-' or ':'")]
        for turn, reason in cases:
            with self.subTest(turn=turn):
                done = self.run_moves("play", path, turn)
                self.assert_status(done, 1)
                self.assertEqual(done.stderr, "lorbo-moves: '%s': %s\n" % (turn, reason))
                self.assertEqual(file_bytes(path), before)
        done = self.run_moves("play", self.shipped("finished"), "a1-b2")
        self.assert_status(done, 1)
        self.assertIn("the game is over: White won", done.stderr)

    def test_control_bytes_of_the_arguments_are_shown_as_question_marks(self):
        path = self.shipped("king-landings")
        for args in (["play", path, "\x1b]0;PWNED\x07c3-d4"], ["play", path, "\x9bc3-d4\x7f"],
                     ["list", "\x1b[2Jgone.sav"], ["\x1b[31mlist"]):
            with self.subTest(args=args):
                done = subprocess.run([LORBO_MOVES, *args], cwd=self.tmp, stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=60)
                self.assertNotEqual(done.returncode, 0)
                shown = done.stdout + done.stderr
                self.assertNotRegex(shown, rb"[\x00-\x09\x0b-\x1f\x7f-\xff]")
                self.assertIn(b"?", done.stderr)

    def test_a_record_in_use_by_another_run_is_left_alone(self):
        path = self.shipped("start-8x8")
        before = file_bytes(path)
        directory = os.open(self.tmp, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, directory)
        fcntl.flock(directory, fcntl.LOCK_EX | fcntl.LOCK_NB)  # as a run of the programs holds it
        done = self.run_moves("play", path, "c3-d4")
        self.assert_status(done, 2)
        self.assertIn("in use by another run", done.stderr)
        self.assertEqual(file_bytes(path), before)
        self.assert_status(self.run_moves("list", path), 0)  # reading needs no lock

    def test_a_failed_save_keeps_the_old_record(self):
        path = self.shipped("start-8x8")
        before = file_bytes(path)

        def small_files():
            resource.setrlimit(resource.RLIMIT_FSIZE, (16, 16))
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

        done = self.run_moves("play", path, "c3-d4", preexec_fn=small_files)
        self.assert_status(done, 2)
        self.assertEqual(done.stderr, "lorbo-moves: %s: cannot write: File too large\n" % path)
        self.assertEqual(file_bytes(path), before)
        self.assertEqual(os.listdir(self.tmp), ["start-8x8.sav"])


def is_sanitized(program):
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


class TooManyTurns(InTempDir):
    def fixture(self, name):
        path = os.path.join(self.tmp, name + ".sav")
        shutil.copyfile(os.path.join(FIXTURES, name + ".sav"), path)
        return path

    def test_boards_of_kings_are_answered_or_refused_in_bounded_time_under_every_set(self):
        # Kings strewn over 50 x 50: under most sets more capture sequences
        # than any listing walks; a king before a grid of men, captures of
        # hundreds in countless orders.  Each command answers, or refuses
        # with status 2, within a bound generous for a loaded machine.
        # A sanitizer's debug build takes some twenty seconds for each
        # refusal: there one board, a set that refuses and one that answers.
        sanitized = is_sanitized(LORBO_MOVES)
        sets = ("international", "english") if sanitized else RULE_SETS
        expected = {"kings-40": set(sets) - {"english"}, "kings-50": set(sets) - {"english"}, "king-grid": set(sets)}
        if sanitized:
            expected = {"kings-40": expected["kings-40"]}
        refused = {name: set() for name in expected}
        for name, refused_under in refused.items():
            path = self.fixture(name)
            before = file_bytes(path)
            self.put("other.sav", before.decode())
            for rules in sets:
                commands = [["list", path], ["count", path, "1"], ["count", path, "3"],
                            ["check", path, "other.sav"], ["play", path, "a1-b2"]]
                for args in commands[:2] if sanitized else commands:
                    with self.subTest(board=name, rules=rules, command=args[0], args=args[2:]):
                        done = self.run_moves("--rules", rules, *args, timeout=120 if sanitized else 30)
                        if done.returncode == 2 and args[0] != "play":
                            self.assertEqual(done.stderr, "lorbo-moves: too many turns to list\n")
                            refused_under.add(rules)
                        else:
                            self.assertIn(done.returncode, (0, 1, 2), done.stderr)
                            self.assertNotIn("memory", done.stderr)
                        self.assertEqual(file_bytes(path), before)
        self.assertEqual(refused, expected)

    def test_a_position_whose_turns_do_not_fit_is_refused_under_little_memory(self):
        if is_sanitized(LORBO_MOVES):
            self.skipTest("a sanitizer's shadow memory does not fit under a small address-space limit")
        path = self.fixture("kings-40")

        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))
        done = self.run_moves("list", path, preexec_fn=limit)
        self.assert_status(done, 2)
        self.assertEqual(done.stderr, "lorbo-moves: too many turns to list\n")
        done = self.run_moves("show", path, preexec_fn=limit)
        self.assert_status(done, 0)


class SmallStack(InTempDir):
    def test_long_chains_are_listed_under_a_stack_of_64_kib(self):
        if is_sanitized(LORBO_MOVES):
            self.skipTest("a sanitizer's stack frames are larger")

        def small_stack():
            resource.setrlimit(resource.RLIMIT_STACK, (64 << 10, 64 << 10))
        # A king's 24 jumps under every set; a man's 287 where men capture backward.
        for name, jumps, sets in (("king-chain-24", 24, RULE_SETS), ("man-chain-287", 287, RULE_SETS[:-1])):
            path = os.path.join(self.tmp, name + ".sav")
            shutil.copyfile(os.path.join(FIXTURES, name + ".sav"), path)
            for rules in sets:
                with self.subTest(chain=name, rules=rules):
                    done = self.run_moves("--rules", rules, "list", path, preexec_fn=small_stack)
                    self.assert_status(done, 0)
                    first = done.stdout.splitlines()[0]
                    # The numbered notations write the start and the end alone.
                    numbered = rules in ("international", "canadian", "english")
                    self.assertEqual(first.count("x" if numbered else ":"), 1 if numbered else jumps)


class CountAndShow(InTempDir):
    def test_counts_the_move_paths_with_the_speed(self):
        done = self.run_moves("count", self.shipped("start-8x8"), "4")
        self.assert_status(done, 0)
        self.assertRegex(done.stdout, r"^1469 move paths, 4 turns deep, in \d+\.\d{3} s: \d+ turns per second\n$")

    def test_shows_the_board_with_its_coordinates(self):
        done = self.run_moves("show", self.shipped("start-8x8"))
        self.assert_status(done, 0)
        lines = done.stdout.splitlines()
        self.assertEqual(lines[0], "white to move, turn 0")
        self.assertEqual(lines[1], "8  - b - b - b - b")
        self.assertEqual(lines[8], "1  w - w - w - w -")
        self.assertEqual(lines[9], "   a b c d e f g h")
        self.assertEqual(len(lines), 10)
        self.assertEqual(done.stderr, "")

    def test_a_shifted_board_is_warned_of(self):
        path = self.put("shifted.sav", record_text("b", 3, "-" + START_8[:-1]))
        # Shifted by one square, black's men stand where they cannot move.
        for command, status in (("show", 0), ("list", 1)):
            with self.subTest(command=command):
                done = self.run_moves(command, path)
                self.assert_status(done, status)
                self.assertIn("lorbo-moves: warning: %s: " % path, done.stderr)
                self.assertIn("squares never played on hold a piece or '.'", done.stderr)

    def test_a_board_past_z_names_its_columns_with_two_letters(self):
        size = 28
        path = self.put("big.sav", record_text("w", 0, board(size, {(0, 0): "W", (27, 1): "b"}), size))
        done = self.run_moves("show", path)
        self.assert_status(done, 0)
        self.assertTrue(done.stdout.splitlines()[-1].endswith("z  aa ab"), done.stdout)
        done = self.run_moves("play", path, "a1-ab28")
        self.assert_status(done, 0)
        self.assertEqual(done.stdout, "a1-ab28\n")


class Rules(InTempDir):
    """--rules NAME: the turns of a set, in its notation."""

    def test_each_set_lists_and_counts_its_own_turns(self):
        start_10 = self.shipped("start-10x10")
        english_start = self.put("english.sav", record_text("b", 0, START_8))
        cases = [("russian", self.shipped("start-8x8"), START_TURNS, 5, 7482),
                 ("brazilian", self.shipped("start-8x8"), START_TURNS, 5, 7473),
                 ("english", english_start, ["9-13", "9-14", "10-14", "10-15", "11-15", "11-16", "12-16"], 5, 7361),
                 ("international", start_10,
                  ["31-26", "31-27", "32-27", "32-28", "33-28", "33-29", "34-29", "34-30", "35-30"], 4, 4265)]
        for rules, path, turns, depth, paths in cases:
            with self.subTest(rules=rules):
                done = self.run_moves("--rules", rules, "list", path)
                self.assert_status(done, 0)
                self.assertEqual(sorted(done.stdout.split()), sorted(turns))
                done = self.run_moves("--rules=" + rules, "count", path, str(depth))
                self.assert_status(done, 0)
                self.assertTrue(done.stdout.startswith("%d move paths" % paths), done.stdout)

    def test_the_house_rules_are_the_default(self):
        path = self.shipped("king-landings")
        plain, named = self.run_moves("list", path), self.run_moves("--rules", "house", "list", path)
        self.assertEqual((named.returncode, named.stdout), (plain.returncode, plain.stdout))
        self.assertEqual(plain.stdout.split(), ["a1:d4:a7", "a1:f6:h4"])

    def test_an_unknown_set_is_refused_with_the_names_there_are(self):
        for args in (("--rules", "chess", "list"), ("list", "--rules")):
            with self.subTest(args=args):
                done = self.run_moves(*args)
                self.assert_status(done, 2)
                self.assertEqual(done.stdout, "")
        self.assertIn("unknown rules 'chess': the rules are house, russian, brazilian, international, canadian, "
                      "english", self.run_moves("--rules", "chess", "list").stderr)
        self.assertIn("--rules", self.run_moves("--help").stdout)

    def test_play_reads_a_capture_by_its_ends_and_refuses_by_the_rule_of_the_set(self):
        # A white man on c3 (37) takes d4 and d6 to c7 (17); g3 (39) could take h4 alone.
        pieces = {(2, 2): "w", (3, 3): "b", (5, 3): "b", (2, 6): "w", (3, 7): "b"}
        path = self.put("capture.sav", record_text("w", 4, board(10, pieces), 10))
        before = file_bytes(path)
        done = self.run_moves("--rules", "international", "play", path, "39x30")
        self.assert_status(done, 1)
        self.assertEqual(done.stderr, "lorbo-moves: '39x30': the capture that takes the most pieces is compulsory: "
                                      "37x17 takes 2 pieces\n")
        self.assertEqual(file_bytes(path), before)
        done = self.run_moves("--rules", "international", "play", path, "37x17")
        self.assert_status(done, 0)
        self.assertEqual(done.stdout, "37x17\n")
        after = board(10, {(6, 2): "w", (2, 6): "w", (3, 7): "b"})
        self.assertEqual(file_bytes(path).decode(), record_text("b", 5, after, 10))

    def test_a_blocked_side_loses_under_a_national_set(self):
        done = self.run_moves("--rules", "russian", "list", self.shipped("blocked"))
        self.assert_status(done, 1)
        self.assertEqual(done.stdout, "no move: Black won\n")

    def test_check_names_the_turn_in_numbers_and_show_numbers_the_empty_squares(self):
        after = list(START_8)
        after[5 * 8 + 1], after[4 * 8 + 0] = ".", "b"  # black's b6-a5, 9-13
        old = self.put("old.sav", record_text("b", 0, START_8))
        new = self.put("new.sav", record_text("w", 1, "".join(after)))
        done = self.run_moves("--rules", "english", "check", old, new)
        self.assert_status(done, 0)
        self.assertEqual(done.stdout, "9-13\n")
        done = self.run_moves("--rules", "english", "show", new)
        self.assert_status(done, 0)
        lines = done.stdout.splitlines()
        self.assertEqual(lines[0], "white to move, turn 1")
        self.assertEqual(lines[3], "  -  9  -  b  -  b  -  b")
        self.assertEqual(lines[4], "  b  - 14  - 15  - 16  -")
        self.assertEqual(len(lines), 9)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:])
