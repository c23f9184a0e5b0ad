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
            limit = "" if b"__asan_init" in f.read() else "ulimit -v 1000000;"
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

    def test_where_no_turn_can_be_found_in_the_work_allowed_the_game_says_so_and_keys_still_work(self):
        # The capture of the most pieces must be taken: among 40 kings it is
        # not found within the work a listing may do.
        prog = self.kings("--rules", "international", "--white", "person", "--black", "computer")
        prog.wait_for("Too many turns to list in this position")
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


if __name__ == "__main__":
    LORBO, THINKPLY, LORBO_GAME, BUILD_DIR = sys.argv[1:5]
    unittest.main(argv=[sys.argv[0]] + sys.argv[5:], verbosity=2)
