"""lorbo's files under attack: a run killed at each step of a save, files in
the game directory that are no game's files, a game directory another run
holds, and bytes in the history that a terminal would act on.

    python3 lorbo_files_test.py LORBO THINKPLY LORBO_GAME BUILD_DIR [unittest arguments]
"""

import os
import re
import shlex
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxProgram  # noqa: E402
from game_records import RECORD  # noqa: E402

LORBO = THINKPLY = LORBO_GAME = BUILD_DIR = None  # set from the command line
HISTORY = "lorbo.history"
NEW_LIST = "a new move list starts here"
GAMES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "games")
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")
ESCAPES = re.compile(rb"[\x00-\x08\x0b-\x1f\x7f]")


def played_and_counter(directory):
    """The history's "played N" and the record's counter."""
    with open(os.path.join(directory, HISTORY), "rb") as f:
        played = int(re.search(rb"^played (\d+)$", f.read(), re.M).group(1))
    with open(os.path.join(directory, RECORD), "rb") as f:
        counter = int(f.read().split(b"\n")[2])
    return played, counter


def have_strace():
    return (shutil.which("strace") is not None and
            subprocess.run(["strace", "-qq", "-o", "/dev/null", "true"], capture_output=True).returncode == 0)


class GameDir(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="lorbo-files-")
        self.aux = tempfile.mkdtemp(prefix="lorbo-files-aux-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.addCleanup(shutil.rmtree, self.aux, True)

    def path(self, name=RECORD):
        return os.path.join(self.dir, name)

    def read(self, name=RECORD):
        with open(self.path(name), "rb") as f:
            return f.read()

    def lorbo(self, *args, wrapper="", redirect="", width=80, height=24):
        """lorbo in tmux on the game directory, the terminal's settings kept
        in aux/before and aux/after it."""
        aux = shlex.quote(self.aux)
        command = " ".join(shlex.quote(a) for a in [LORBO, "--dir", self.dir, "--pace", "0"] + list(args))
        script = "stty -g >%s/before; %s %s %s; s=$?; stty -g >%s/after; exit $s" % (aux, wrapper, command, redirect,
                                                                                    aux)
        prog = TmuxProgram(["sh", "-c", script], cwd=self.dir, width=width, height=height).start()
        self.addCleanup(prog.close)
        return prog

    def assert_terminal_restored(self):
        with open(os.path.join(self.aux, "before")) as before, open(os.path.join(self.aux, "after")) as after:
            self.assertEqual(after.read(), before.read())

    def temporaries(self):
        return [name for name in os.listdir(self.dir) if name.startswith(".")]

    def play_and_quit(self, *args):
        prog = self.lorbo("--white", "person", "--black", "person", *args)
        shot = prog.wait_for("to move")
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        return shot


@unittest.skipUnless(have_strace(), "strace cannot trace here")
class KilledSave(GameDir):
    """The computer plays itself; the run is killed by strace at one system
    call of a save.  The next start finds record and history agreeing and
    no temporary file."""

    # A save: the history's fsync, rename and directory fsync, then the
    # record's fsync, rename and directory fsync.  The first save is the new
    # game's, so the third save, with fsyncs 9 to 12, is the second turn's.
    CASES = [("fsync", 9, "KILL"), ("rename", 3, "KILL"), ("fsync", 10, "KILL"), ("fsync", 11, "KILL"),
             ("renameat", 3, "KILL"), ("fsync", 12, "KILL"), ("rename", 3, "TERM"), ("rename", 3, "HUP"),
             ("renameat", 3, "INT")]

    def test_a_kill_at_any_call_of_a_save_leaves_record_and_history_agreeing(self):
        for call, when, name in self.CASES:
            with self.subTest(call=call, when=when, signal=name):
                for entry in os.listdir(self.dir):
                    os.unlink(self.path(entry))
                inject = "strace -qq -o /dev/null -e trace=%s -e inject=%s:signal=%s:when=%d" % (call, call, name, when)
                prog = self.lorbo("--white", "computer:1", "--black", "computer:1", "--think", "5", wrapper=inject)
                self.assertNotEqual(prog.wait_exit(timeout=30), 0, "the run was not stopped")
                shot = self.play_and_quit()
                self.assertNotIn(NEW_LIST, shot.text)
                played, counter = played_and_counter(self.dir)
                self.assertEqual(played, counter)
                self.assertGreater(counter, 0)
                self.assertEqual(self.temporaries(), [])


class HostileFiles(GameDir):
    """Files in the game's places that are no game's files: each is refused
    with status 2 and the reason, the terminal put back, nothing changed."""

    def make(self, name, kind):
        target = self.path(name)
        if kind == "fifo":
            os.mkfifo(target)
        elif kind == "zero":
            os.symlink("/dev/zero", target)
        elif kind == "huge":
            with open(target, "wb") as f:
                f.truncate(1 << 30)
        elif kind == "directory":
            os.mkdir(target)
        elif kind == "foreign link":
            victim = os.path.join(self.aux, "victim")
            with open(victim, "wb") as f:
                f.write(b"the victim's own file\n")
            os.symlink(victim, target)
            os.lchown(target, 4321, 4321)
            os.chmod(self.dir, 0o1777)

    def test_each_hostile_file_is_refused_and_left_as_it_was(self):
        reasons = {"fifo": "not a regular file", "zero": "not a regular file", "huge": "larger than",
                   "directory": "", "foreign link": "a link another user put in a shared directory"}
        for name in (RECORD, HISTORY):
            for kind, reason in reasons.items():
                if kind == "foreign link" and os.geteuid() != 0:
                    continue
                with self.subTest(file=name, kind=kind):
                    self.play_and_quit()
                    other = HISTORY if name == RECORD else RECORD
                    kept = self.read(other)
                    os.unlink(self.path(name))
                    self.make(name, kind)
                    before = sorted(os.listdir(self.dir))
                    prog = self.lorbo()
                    self.assertEqual(prog.wait_exit(), 2, prog.screen())
                    self.assertIn("lorbo: %s: %s" % (name, reason), prog.stderr())
                    self.assert_terminal_restored()
                    self.assertEqual(sorted(os.listdir(self.dir)), before)
                    self.assertEqual(self.read(other), kept)
                    done = subprocess.run([LORBO, "--dir", self.dir, "--pdn"], capture_output=True, timeout=10)
                    self.assertEqual(done.returncode, 2, done.stderr)
                    shutil.rmtree(self.dir)
                    os.mkdir(self.dir)

    def test_thinkply_refuses_a_fifo_record_at_once(self):
        os.mkfifo(self.path())
        done = subprocess.run([THINKPLY], cwd=self.dir, stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        self.assertEqual((done.returncode, done.stderr), (2, b"thinkply: lorbo.sav: not a regular file\n"))


class GameScript(GameDir):
    def test_the_game_script_leaves_a_game_that_lorbo_plays_alone(self):
        with open(os.path.join(GAMES, "start-8x8.sav"), "rb") as f:
            start = f.read()
        with open(self.path(), "wb") as f:
            f.write(start.replace(b"\n0\n", b"\n6\n", 1))  # a game in play, not the start
        prog = self.lorbo("--white", "person", "--black", "person")
        prog.wait_for("to move")
        files = self.read(), self.read(HISTORY)
        for option in ("--new", "--new-if-over"):
            with self.subTest(option=option):
                done = subprocess.run([LORBO_GAME, "--dir", self.dir, option, "--bin-dir", BUILD_DIR,
                                       "--white", "random", "--black", "random", "--delay", "0"],
                                      stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn("lorbo.sav: in use by another run", done.stderr)
                self.assertEqual((self.read(), self.read(HISTORY)), files)
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())


class KingsOnTheLargestBoard(GameDir):
    """50 x 50 with 40 kings a side: more capture sequences than any memory
    holds, so the turn is followed a step at a time, as autoply plays it."""

    KINGS = os.path.join(FIXTURES, "kings-40.sav")

    def kings(self, *args):
        # Within 1 GB of address space, but for a sanitizer's shadow memory, which does not fit there.
        with open(LORBO, "rb") as f:
            sanitized = b"__asan_init" in f.read()
        limit = "" if sanitized else "ulimit -v 1000000;"
        # The whole work a listing may do takes well under a second here,
        # some twenty seconds in a sanitizer's debug build.
        self.listing_wait = 120.0 if sanitized else 20.0
        return self.lorbo("--new", "--record", self.KINGS, "--think", "200", *args, wrapper=limit, width=160,
                          height=60)

    @staticmethod
    def targets(shot):
        """The squares marked + on the 50 x 50 board, as (row, column)."""
        found = []
        for line in shot.lines:
            label = re.match(r"^ *(\d+)  ", line)
            if label:
                found += [(int(label.group(1)) - 1, col) for col in range(50)
                          if 5 + 3 * col < len(line) and line[5 + 3 * col] == "+"]
        return found

    def test_a_person_enters_a_capture_square_by_square_the_computer_replies_and_the_game_comes_back(self):
        prog = self.kings("--white", "person", "--black", "computer")
        prog.wait_for("White to move")
        # The cursor starts on g1, a king that must capture: picked, then
        # landed each time on the first square marked +, until the turn is whole.
        at, picked = (0, 6), False
        prog.send_text(" ")
        for _ in range(100):
            def settled(shot):
                cursor = shot.lines[3 + 49 - at[0]]
                # No + under the cursor: the landing is played (and the
                # jumps without a choice after it, the cursor left behind).
                return ("White to move" not in shot.lines[0] or
                        cursor[4 + 3 * at[1]] == "[" and cursor[5 + 3 * at[1]] != "+" and
                        len(self.targets(shot)) >= (1 if not picked else 2))
            shot = prog.wait_for(settled, timeout=30)
            if "White to move" not in shot.lines[0]:
                break
            time.sleep(0.2)  # a screen this large may be caught half drawn
            shot = prog.wait_for(settled)
            row, col = self.targets(shot)[0]
            keys = ("k" if row > at[0] else "j") * abs(row - at[0]) + ("l" if col > at[1] else "h") * abs(col - at[1])
            prog.send_text(keys + " ")
            at, picked = (row, col), True
        prog.wait_for("White to move, move 2", timeout=60)
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.assertEqual(played_and_counter(self.dir), (2, 2))
        history = self.read(HISTORY)
        self.assertRegex(history, rb"\nplayed 2\ng1:\S+\n\S+\n$")
        again = self.lorbo("--white", "person", "--black", "computer", width=160, height=60)
        shot = again.wait_for("White to move, move 2")
        self.assertNotIn(NEW_LIST, shot.text)
        again.send_keys("u")
        again.wait_for("Taken back to move 1")
        again.send_keys("q")
        self.assertEqual(again.wait_exit(), 0, again.stderr())
        self.assertEqual(played_and_counter(self.dir), (0, 0))
        self.assertEqual(self.read(HISTORY).split(b"\nplayed ")[1][1:], history.split(b"\nplayed ")[1][1:])

    def test_a_capture_typed_in_notation_is_played(self):
        prog = self.kings("--white", "person", "--black", "person")
        prog.wait_for("White to move")
        prog.send_text(":g1-h2\r")
        prog.wait_for("g1-h2: a capture is compulsory")
        prog.send_text(":g1:k5:d12:g15:y33:ap16:t38:k29:ae49:aw31:am21\r")
        prog.wait_for("Black to move")
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.assertTrue(self.read(HISTORY).endswith(b"g1:k5:d12:g15:y33:ap16:t38:k29:ae49:aw31:am21\n"))

    def test_a_capture_longer_than_a_line_of_the_screen_is_typed_whole(self):
        chain = "a1:" + ":".join(("c" if k % 2 else "a") + str(2 * k + 1) for k in range(1, 25))
        prog = self.lorbo("--new", "--record", os.path.join(FIXTURES, "king-chain-24.sav"), "--white", "person",
                          "--black", "person", width=160, height=60)
        prog.wait_for("White to move")
        prog.send_text(":" + chain + "\r")
        prog.wait_for("Black to move")
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.assertTrue(self.read(HISTORY).endswith(chain.encode() + b"\n"))

    def test_where_no_turn_can_be_found_in_the_work_allowed_the_game_says_so_and_keys_still_work(self):
        # The capture of the most pieces must be taken: among 40 kings it is
        # not found within the work a listing may do.
        prog = self.kings("--rules", "international", "--white", "person", "--black", "computer")
        prog.wait_for("Too many turns to list in this position", timeout=self.listing_wait)
        prog.send_keys("i")
        prog.wait_for("No hint: too many turns to list")
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.assertEqual(played_and_counter(self.dir), (0, 0))

    def test_q_quits_at_once_while_the_computer_thinks(self):
        prog = self.kings("--white", "computer", "--black", "computer", "--think", "20000")
        prog.wait_for("is thinking")
        before = self.read()
        started = time.monotonic()
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(timeout=20), 0, prog.stderr())
        self.assertLess(time.monotonic() - started, 2.0)
        self.assert_terminal_restored()
        self.assertEqual(self.read(), before)


class EndOfInput(GameDir):
    def test_lorbo_with_its_input_at_end_of_file_stops_at_once(self):
        prog = self.lorbo(redirect="</dev/null")
        self.assertEqual(prog.wait_exit(timeout=5), 64)
        self.assertIn("standard input is not a terminal", prog.stderr())
        self.assert_terminal_restored()


class HistoryFields(GameDir):
    def test_control_bytes_of_the_history_never_reach_the_pdn_or_back(self):
        self.play_and_quit()
        history = self.read(HISTORY)
        history = history.replace(b"date ", b"date \x1b]0;PWNED\x07", 1).replace(b"white person",
                                                                             b"white \x1b[2J\x9b6n", 1)
        with open(self.path(HISTORY), "wb") as f:
            f.write(history)
        done = subprocess.run([LORBO, "--dir", self.dir, "--pdn"], capture_output=True, timeout=10)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(b'[Date "?]0;PWNED?', done.stdout)
        self.assertIsNone(ESCAPES.search(done.stdout + done.stderr))
        self.assertNotIn(b"\x9b", done.stdout)
        prog = self.lorbo("--black", "person")
        prog.wait_for("to move")
        prog.send_keys("s")
        prog.wait_for("written")
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        pdn_files = [name for name in os.listdir(self.dir) if name.endswith(".pdn")]
        self.assertEqual(len(pdn_files), 1, pdn_files)
        for name in [HISTORY] + pdn_files:
            written = self.read(name)
            self.assertIsNone(ESCAPES.search(written.replace(b"\n", b"")), name)
            self.assertNotIn(b"\x9b", written, name)

    def test_a_history_of_many_changes_of_players_is_read_at_once(self):
        self.play_and_quit()
        seats = b"".join(b"seat %d %s player %d\n" % (k, b"wb"[k % 2:k % 2 + 1], k) for k in range(1, 300000))
        history = self.read(HISTORY).replace(b"\nplayed ", b"\n" + seats + b"played ", 1)
        self.assertLess(len(history), 8 << 20)
        with open(self.path(HISTORY), "wb") as f:
            f.write(history)
        done = subprocess.run([LORBO, "--dir", self.dir, "--pdn"], capture_output=True, timeout=10)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertRegex(done.stdout, rb'\[White "[^"/]*"\]')

    def clocked_russian_game(self):
        """A Russian game played by the computer with clocks, paused after its sixth turn and left; its history."""
        prog = self.lorbo("--rules", "russian", "--white", "computer:1", "--black", "computer:1", "--think", "5",
                          "--clock", "5+0")
        prog.wait_for("(turn 6)", timeout=30)
        prog.send_keys("Space")
        prog.wait_for("Paused")
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        history = self.read(HISTORY)
        self.played = int(re.search(rb"^played (\d+)$", history, re.M).group(1))
        return history

    def test_a_damaged_clock_line_drops_the_clock_and_the_screen_names_the_line(self):
        history = self.clocked_russian_game()
        clock = re.search(rb"^clock .*$", history, re.M)
        number = history[:clock.start()].count(b"\n") + 1
        damaged = clock.group(0).split(b" ")
        damaged[2] = b"3600000001"
        with open(self.path(HISTORY), "wb") as f:
            f.write(history.replace(clock.group(0), b" ".join(damaged)))
        prog = self.lorbo("--white", "person", "--black", "person")
        note = "lorbo.history, line %d (%s): a count is out of range: the clock is dropped." % (
            number, b" ".join(damaged).decode())
        shot = prog.wait_for(lambda s: note in re.sub(r"\s+", " ", s.text) and "Russian draughts" in s.text)
        self.assertIn("(turn %d)" % self.played, shot.text)
        self.assertNotRegex(shot.text, r"White: person, \d+:")
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        kept = self.read(HISTORY)
        self.assertIn(b"\nrules russian\n", kept)
        self.assertIn(b"\nplayed %d\n" % self.played, kept)
        self.assertNotIn(b"\nclock ", kept)

    def test_a_history_that_cannot_be_used_keeps_its_rules_for_the_new_move_list(self):
        history = self.clocked_russian_game()
        first_turn = history.index(b"\n", history.index(b"\nplayed ") + 1) + 1
        with open(self.path(HISTORY), "wb") as f:
            f.write(history[:first_turn] + b"zz-zz\n")
        prog = self.lorbo("--white", "person", "--black", "person")
        shot = prog.wait_for(lambda s: NEW_LIST in re.sub(r"\s+", " ", s.text))
        self.assertIn("Russian draughts", shot.lines[0])
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.assertIn(b"\nrules russian\n", self.read(HISTORY))

    def test_a_history_of_rules_this_game_does_not_know_is_refused_and_left_as_it_is(self):
        history = self.clocked_russian_game().replace(b"\nrules russian\n", b"\nrules chess\n")
        with open(self.path(HISTORY), "wb") as f:
            f.write(history)
        record = self.read()
        prog = self.lorbo("--white", "person", "--black", "person")
        self.assertEqual(prog.wait_exit(), 2, prog.screen())
        self.assertEqual(prog.stderr(), "lorbo: lorbo.history, line 5 (rules chess): it names no rules this game knows: "
                                        "left as it is (--new starts a new game in its place)\n")
        self.assert_terminal_restored()
        self.assertEqual((self.read(), self.read(HISTORY)), (record, history))


def flat(shot):
    """The screen's text on one line, so that a wrapped message reads whole."""
    return re.sub(r"\s+", " ", shot.text)


def game_lines(history):
    """A history without its pdn line and the record a save replaced: the
    rules, the names, the start and the turns."""
    lines = history.split(b"\n")
    record = next(k for k, line in enumerate(lines) if line.startswith(b"record "))
    return [line for line in lines[:record] + lines[record + 2:] if not line.startswith(b"pdn ")]


class PlayedGame(GameDir):
    """A Russian game the random players played to its end."""

    def setUp(self):
        super().setUp()
        prog = self.lorbo("--rules", "russian", "--white", "random", "--black", "random", "--seed", "5")
        prog.wait_for(lambda s: "n starts a new game" in flat(s), timeout=60)
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.history = self.read(HISTORY)
        self.assertIn(b"\nrules russian\n", self.history)

    def restart(self):
        prog = self.lorbo("--white", "random", "--black", "random")
        prog.wait_for(lambda s: "n starts a new game" in flat(s))
        return prog

    def type_at_capital_s(self, prog, name):
        """S, the name offered rubbed out, and `name` typed."""
        prog.send_keys("S")
        prog.wait_for("PDN file: %s_" % self.fresh_pdn())
        prog.send_keys(*["BSpace"] * len(self.fresh_pdn()))
        prog.send_text(name)
        prog.send_keys("Enter")

    def fresh_pdn(self):
        date = re.search(rb"^date (\S+)$", self.history, re.M).group(1).decode()
        return "lorbo-%s-1.pdn" % date.replace(".", "-")


class HistoryPdnLines(PlayedGame):
    """A history names the game's PDN file; one that came from a stranger
    can make s write nowhere but in the game directory unasked."""

    def test_a_hostile_pdn_line_writes_nothing_outside_the_game_directory(self):
        victim = os.path.join(self.aux, "victim")
        other_game = os.path.join(self.aux, "other.pdn")
        aux_name = os.path.basename(self.aux)
        cases = [  # the pdn line, the words on the screen at the start, then after s
            (victim, None, "%s holds no game" % victim),
            ("../%s/victim" % aux_name, None, "%s holds no game" % victim),
            ("link.pdn", 'the line "pdn link.pdn" names a link: dropped', "written to %s/" % self.dir),
            ("lorbo.sav", 'the line "pdn lorbo.sav" names a game\'s record', "written to %s/" % self.dir),
            ("./lorbo.history", 'the line "pdn ./lorbo.history" names a game\'s', "written to %s/" % self.dir),
            (".lorbo-save-mine.pdn", 'the line "pdn .lorbo-save-mine.pdn" names a game\'s',
             "written to %s/" % self.dir),
            ("fifo", 'the line "pdn fifo" names a FIFO: dropped', "written to %s/" % self.dir),
            ("/dev/null", 'the line "pdn /dev/null" names a device: dropped', "written to %s/" % self.dir),
            ("..", 'the line "pdn .." names a directory: dropped', "written to %s/" % self.dir),
            (other_game, None, "%s holds another game. Replace it? y or n" % other_game),
            (os.path.join(self.aux, "new.pdn"), None, "Write the game to %s/new.pdn? y or n" % self.aux),
        ]
        with open(victim, "wb") as f:
            f.write(b"the victim's own file\n")
        with open(other_game, "w") as f:
            f.write('[Event "club"]\n[White "ann"]\n[Black "bob"]\n\n1. c3-d4 *\n')
        os.symlink(victim, self.path("link.pdn"))
        os.mkfifo(self.path("fifo"))
        outside = {name: self.read_outside(name) for name in os.listdir(self.aux)}
        prog = None
        for line, opening, after_s in cases:
            with self.subTest(line=line):
                if prog is not None:
                    prog.close()  # a run a failed case left holds the game directory
                for name in os.listdir(self.dir):
                    if name.endswith(".pdn") and name != "link.pdn":
                        os.unlink(self.path(name))
                with open(self.path(HISTORY), "wb") as f:
                    f.write(self.history.replace(b"\nplayed ", b"\npdn %s\nplayed " % line.encode(), 1))
                prog = self.restart()
                if opening is not None:
                    self.assertIn(opening, flat(prog.snapshot()))
                prog.send_keys("s")
                prog.wait_for(lambda s: after_s in flat(s))
                if after_s.endswith("y or n"):
                    prog.send_keys("n")
                    prog.wait_for(lambda s: "is kept as it was" in flat(s))
                prog.send_keys("q")
                self.assertEqual(prog.wait_exit(), 0, prog.stderr())
                self.assertEqual({name: self.read_outside(name) for name in os.listdir(self.aux)}, outside)
                self.assertEqual(stat.S_ISFIFO(os.lstat(self.path("fifo")).st_mode), True)
                self.assertEqual(os.readlink(self.path("link.pdn")), victim)
                self.assertEqual(game_lines(self.read(HISTORY)), game_lines(self.history))
                if after_s.startswith("written"):
                    self.assertIn(b"\npdn %s\n" % self.fresh_pdn().encode(), self.read(HISTORY))
                    self.assertIn('[GameType "25', self.read(self.fresh_pdn()).decode())

    def read_outside(self, name):
        with open(os.path.join(self.aux, name), "rb") as f:
            return f.read()

    def test_the_game_s_own_file_outside_the_directory_is_written_unasked_while_it_holds_the_game(self):
        mine = os.path.join(self.aux, "mine.pdn")
        prog = self.restart()
        self.type_at_capital_s(prog, mine)
        prog.wait_for(lambda s: "written to %s." % mine in flat(s))
        first = self.read_outside("mine.pdn")
        os.utime(mine, (0, 0))
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        prog = self.restart()
        prog.send_keys("s")
        prog.wait_for(lambda s: "written to %s." % mine in flat(s))
        self.assertNotEqual(os.stat(mine).st_mtime, 0)
        self.assertEqual(self.read_outside("mine.pdn"), first)
        another = first.replace(b'[White "lorbo random"]', b'[White "carol"]', 1)
        self.assertNotEqual(another, first)
        with open(mine, "wb") as f:
            f.write(another)
        prog.send_keys("s")
        prog.wait_for(lambda s: "%s holds another game. Replace it? y or n" % mine in flat(s))
        prog.send_keys("n")
        prog.wait_for(lambda s: "%s is kept as it was" % mine in flat(s))
        self.assertEqual(self.read_outside("mine.pdn"), another)
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())


class PdnOverNodes(PlayedGame):
    """S typed at a name that is no regular file: refused, the node left."""

    def make_device(self, path):
        try:
            os.mknod(path, 0o600 | stat.S_IFCHR, os.makedev(1, 3))
        except PermissionError:
            return False
        return True

    def test_a_fifo_or_a_device_typed_at_capital_s_is_refused_and_left_as_it_was(self):
        fifo, device = os.path.join(self.aux, "fifo"), os.path.join(self.aux, "null")
        os.mkfifo(fifo)
        targets = [(fifo, "a FIFO"), ("/dev/null", "a device"), (self.aux, "a directory")]
        if self.make_device(device):
            targets.append((device, "a device"))
        prog = self.restart()
        for target, kind in targets:
            with self.subTest(target=target):
                before = os.lstat(target)
                self.type_at_capital_s(prog, target)
                prog.wait_for(lambda s: "%s is %s, not a PDN file: it is left as it is." % (target, kind) in flat(s))
                after = os.lstat(target)
                self.assertEqual((after.st_ino, after.st_mode, after.st_rdev), (before.st_ino, before.st_mode,
                                                                                 before.st_rdev))
        with self.subTest(target="a game's file made a FIFO while the question waits"):
            other = os.path.join(self.aux, "other.pdn")
            with open(other, "w") as f:
                f.write('[Event "club"]\n\n1. c3-d4 *\n')
            self.type_at_capital_s(prog, other)
            prog.wait_for(lambda s: "%s holds another game. Replace it? y or n" % other in flat(s))
            os.unlink(other)
            os.mkfifo(other)
            prog.send_keys("y")
            prog.wait_for(lambda s: "%s is a FIFO, not a PDN file" % other in flat(s))
            self.assertTrue(stat.S_ISFIFO(os.lstat(other).st_mode))
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.assertNotIn(b"\npdn ", self.read(HISTORY))


class RefusedSave(PlayedGame):
    """A save whose record is not written leaves the history on disk the
    one that goes with the record there, byte for byte."""

    def take_back_unsaved(self, wrapper="", behind_the_run=lambda: None):
        """u, whose save fails; the screen and standard error."""
        prog = self.lorbo("--white", "person", "--black", "person", wrapper=wrapper)
        prog.wait_for(lambda s: "n starts a new game" in flat(s))
        behind_the_run()
        history, record = self.read(HISTORY), self.read()
        prog.send_keys("u")
        shot = prog.wait_for(lambda s: "Not saved" in flat(s))
        self.assertEqual((self.read(HISTORY), self.read()), (history, record))
        prog.send_keys("q")
        self.assertEqual(prog.wait_exit(), 2, prog.screen())
        self.assertEqual((self.read(HISTORY), self.read()), (history, record))
        return flat(shot), prog.stderr()

    def test_a_save_the_record_refuses_keeps_the_history_as_it_was(self):
        def replace_the_record():
            shutil.copy(os.path.join(GAMES, "start-8x8.sav"), self.path("foreign"))
            os.rename(self.path("foreign"), self.path())

        shot, stderr = self.take_back_unsaved(behind_the_run=replace_the_record)
        kept = "lorbo.sav was replaced since it was read: not saved, and lorbo.history is kept as it was"
        self.assertIn(kept, shot)
        self.assertEqual(stderr, "lorbo: %s\n" % kept)

    @unittest.skipUnless(have_strace(), "strace cannot trace here")
    def test_a_record_that_cannot_be_written_puts_the_history_back(self):
        # The history is renamed into place with rename, the record with renameat.
        # (The leak check of a sanitizer build cannot run under strace.)
        shot, stderr = self.take_back_unsaved("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
                                              "strace -qq -o /dev/null -e trace=renameat -e "
                                              "inject=renameat:error=EIO:when=1")
        kept = "lorbo.sav: cannot write: Input/output error, and lorbo.history is kept as it was"
        self.assertIn(kept, shot)
        self.assertEqual(stderr, "lorbo: %s\n" % kept)

if __name__ == "__main__":
    LORBO, THINKPLY, LORBO_GAME, BUILD_DIR = sys.argv[1:5]
    unittest.main(argv=[sys.argv[0]] + sys.argv[5:], verbosity=2)
