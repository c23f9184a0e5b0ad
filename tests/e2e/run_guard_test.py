"""Both programs end to end where a run meets the world around it: a record
swapped under it, another run on the same record, players sharing a
directory through their group, signals, a terminal nobody reads, a signal
in the middle of the save, and records that are no regular file.

    python3 run_guard_test.py /path/to/autoply /path/to/handply [unittest arguments]
"""

import os
import pty
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxProgram  # noqa: E402
from game_records import RECORD, RecordDirectory, board_bytes, record_bytes, starting_pieces  # noqa: E402

AUTOPLY = HANDPLY = None  # set from the command line

START = record_bytes(8, "w", 5, board_bytes(8, starting_pieces()))
# Black to move with no black piece left: the run shows "White won" and
# waits for a key.
FINISHED = record_bytes(8, "b", 9, board_bytes(8, {(0, 0): b"w"}))
MESSAGE_LINE = 11  # 0-based: the line below a board of 8
# From the cursor's start on screen (4, 4): white's man on board (2, 2)
# steps to (3, 3), and the turn ends.
FIRST_MOVE_KEYS = ("Down", "Left", "Left", "Space", "Up", "Right", "Enter")
REPLACED = "lorbo.sav was replaced since it was read: not saved"


def counter_and_colour(data):
    _, colour, counter, _ = data.split(b"\n", 3)
    return int(counter), colour.decode()


def built_with_sanitizers(program):
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


class GameDir(RecordDirectory, unittest.TestCase):
    """A fresh game directory and, apart from it, one for the test's own files."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="run-guard-game-")
        self.aux = tempfile.mkdtemp(prefix="run-guard-aux-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.addCleanup(shutil.rmtree, self.aux, True)

    def run_in_tmux(self, program, setup="", height=24):
        """The program in tmux, its pid in aux/pid and the terminal's settings
        before and after it in aux/before and aux/after.  `setup` runs just
        before it, after its pid is written."""
        script = os.path.join(self.aux, "run.sh")
        aux = shlex.quote(self.aux)
        with open(script, "w") as f:
            f.write("trap true INT\nstty -g >%s/before\n" % aux)
            f.write("sh -c %s\n" % shlex.quote("echo $$ >%s/pid; %s\nexec %s" % (aux, setup, shlex.quote(program))))
            f.write("status=$?\nstty -g >%s/after\nexit $status\n" % aux)
        prog = TmuxProgram(["sh", script], cwd=self.dir, height=height).start()
        self.addCleanup(prog.close)
        return prog

    def pid(self):
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            try:
                with open(os.path.join(self.aux, "pid")) as f:
                    return int(f.read())
            except (FileNotFoundError, ValueError):
                time.sleep(0.01)
        self.fail("the program never started")

    def assert_terminal_restored(self):
        with open(os.path.join(self.aux, "before")) as before, open(os.path.join(self.aux, "after")) as after:
            self.assertEqual(after.read(), before.read())

    def assert_only_the_record_left(self):
        self.assertEqual(sorted(os.listdir(self.dir)), [RECORD], "no temporary file may be left behind")


class LinkSwap(GameDir):
    def test_a_record_swapped_for_a_link_while_handply_waits_is_not_saved_through_it(self):
        self.write_record(START)
        victim = os.path.join(self.aux, "victim-profile")
        with open(victim, "w") as f:
            f.write("export PATH=/usr/bin:/bin\n")
        prog = self.run_in_tmux(HANDPLY)
        prog.wait_for("turn: 5")
        os.remove(self.path())
        os.symlink(victim, self.path())

        prog.send_keys("IC")
        shot = prog.wait_for(lambda s: s.lines[MESSAGE_LINE] != "")
        self.assertEqual(shot.lines[MESSAGE_LINE], "  save: " + REPLACED)
        self.assertIn("turn: 5", shot.text, "the game in play stays")
        prog.send_keys("Escape")
        self.assertEqual(prog.wait_exit(), 2)
        self.assertEqual(prog.stderr(), "handply: %s\n" % REPLACED)
        with open(victim) as f:
            self.assertEqual(f.read(), "export PATH=/usr/bin:/bin\n")
        self.assertTrue(os.path.islink(self.path()))
        self.assertEqual(os.listdir(self.dir), [RECORD])
        self.assert_terminal_restored()


    def test_after_a_refused_save_a_reload_takes_the_new_record_and_saves_go_to_it(self):
        self.write_record(START)
        prog = self.run_in_tmux(HANDPLY)
        prog.wait_for("turn: 5")
        edited = record_bytes(8, "w", 7, board_bytes(8, starting_pieces()))
        with open(self.path("edited"), "wb") as f:
            f.write(edited)
        os.rename(self.path("edited"), self.path())  # as an editor saves

        prog.send_keys("IC")
        shot = prog.wait_for(lambda s: s.lines[MESSAGE_LINE] != "")
        self.assertEqual(shot.lines[MESSAGE_LINE], "  save: " + REPLACED)
        prog.send_keys("DC")
        prog.wait_for("turn: 7")
        read_inode = os.stat(self.path()).st_ino
        prog.send_keys("IC")  # saves the game read from the new file, to it
        deadline = time.monotonic() + 5
        while os.stat(self.path()).st_ino == read_inode:
            self.assertLess(time.monotonic(), deadline, "Insert did not save")
            time.sleep(0.01)
        prog.send_keys("Escape")
        self.assertEqual(prog.wait_exit(), 1, prog.stderr())
        self.assertEqual(prog.stderr(), "")
        self.assertEqual(self.read_record(), edited)
        self.assert_only_the_record_left()


class TwoRuns(GameDir):
    def test_autoply_is_refused_while_handply_holds_the_record(self):
        self.write_record(START)
        prog = self.run_in_tmux(HANDPLY)
        prog.wait_for("turn: 5")
        other = subprocess.run([AUTOPLY], cwd=self.dir, stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        self.assertEqual(other.returncode, 2)
        self.assertEqual(other.stderr, b"autoply: lorbo.sav: in use by another run\n")
        self.assertEqual(self.read_record(), START)

        prog.send_keys(*FIRST_MOVE_KEYS)
        self.assertEqual(prog.wait_exit(), 0, prog.stderr())
        self.assertEqual(counter_and_colour(self.read_record()), (6, "b"))

    def test_many_autoply_runs_at_once_lose_no_turn(self):
        self.write_record(START)
        runs = [subprocess.Popen([AUTOPLY], cwd=self.dir, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE) for _ in range(30)]
        outcomes = [(run.wait(timeout=60), run.stderr.read()) for run in runs]
        for run in runs:
            run.stderr.close()
        played = sum(1 for status, _ in outcomes if status == 0)
        refused = [(status, err) for status, err in outcomes if status != 0]
        self.assertGreaterEqual(played, 1)
        for status, err in refused:
            self.assertEqual((status, err), (2, b"autoply: lorbo.sav: in use by another run\n"))
        # Every run that says it played left its turn in the record.
        self.assertEqual(counter_and_colour(self.read_record()), (5 + played, "wb"[played % 2]))
        self.assert_only_the_record_left()


class SharedGroup(GameDir):
    """Two players of one group take turns in a directory of that group."""

    PLAYERS = (1001, 1002)
    GROUP = 2000

    def setUp(self):
        super().setUp()
        if os.geteuid() != 0:
            self.skipTest("playing as two other users needs root")
        if shutil.which("setpriv") is None:
            self.skipTest("setpriv (util-linux) is not installed")
        # The players reach the directory and a copy of the program.
        for directory in (self.dir, self.aux):
            os.chmod(directory, 0o755)
        parent = os.path.dirname(self.dir)
        while parent != os.path.dirname(parent):
            if not os.stat(parent).st_mode & 0o001:
                self.skipTest("other users cannot pass through %s (set TMPDIR elsewhere)" % parent)
            parent = os.path.dirname(parent)
        self.program = os.path.join(self.aux, "autoply")
        shutil.copy2(AUTOPLY, self.program)
        os.chown(self.dir, 0, self.GROUP)
        os.chmod(self.dir, 0o775)
        self.write_record(START)
        os.chown(self.path(), self.PLAYERS[0], self.GROUP)
        os.chmod(self.path(), 0o664)

    def play_as(self, uid):
        return subprocess.run(["setpriv", "--reuid", str(uid), "--regid", str(uid), "--groups", str(self.GROUP),
                               self.program], cwd=self.dir, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)

    def test_two_players_of_the_group_play_in_turn(self):
        for turn, uid in enumerate(self.PLAYERS * 2):
            done = self.play_as(uid)
            self.assertEqual(done.returncode, 0, "turn %d by %d: %s" % (turn, uid, done.stderr))
            st = os.stat(self.path())
            self.assertEqual((st.st_gid, st.st_mode & 0o7777), (self.GROUP, 0o664), "turn %d by %d" % (turn, uid))
        self.assertEqual(counter_and_colour(self.read_record()), (9, "w"))


class Signals(GameDir):
    """Each signal that ends a run puts the terminal back first."""

    def waiting(self, program):
        """The program started on a record where it waits for a key."""
        if program == AUTOPLY:
            self.write_record(FINISHED)
            prog = self.run_in_tmux(AUTOPLY)
            prog.wait_for("White won")
        else:
            self.write_record(START)
            prog = self.run_in_tmux(HANDPLY)
            prog.wait_for("turn: 5")
        return prog

    def test_a_signal_of_each_kind_ends_the_run_by_that_signal_with_the_terminal_restored(self):
        for program in (AUTOPLY, HANDPLY):
            for number in (signal.SIGUSR1, signal.SIGALRM, signal.SIGTRAP):
                with self.subTest(program=os.path.basename(program), signal=number.name):
                    before = START if program == HANDPLY else FINISHED
                    prog = self.waiting(program)
                    os.kill(self.pid(), number)
                    self.assertEqual(prog.wait_exit(), 128 + number)
                    self.assert_terminal_restored()
                    self.assertEqual(self.read_record(), before)
                    prog.close()

    def test_a_file_size_limit_fails_the_save_with_the_terminal_restored(self):
        # A limit of one block lets the one-line message through to its file,
        # but not a record of 40 x 40.
        size = 40
        record = record_bytes(size, "w", 5, board_bytes(size, {(0, 0): b"w", (size - 1, size - 1): b"b"}))
        self.write_record(record)
        prog = self.run_in_tmux(AUTOPLY, setup="ulimit -f 1", height=size + 6)
        self.assertEqual(prog.wait_exit(), 2)
        self.assertEqual(prog.stderr(), "autoply: lorbo.sav: cannot write: File too large\n")
        self.assert_terminal_restored()
        self.assertEqual(self.read_record(), record)
        self.assert_only_the_record_left()
        prog.close()

        prog = self.run_in_tmux(HANDPLY, setup="ulimit -f 1", height=size + 6)
        prog.wait_for("turn: 5")
        prog.send_keys("IC")
        shot = prog.wait_for(lambda s: s.lines[size + 3] != "")
        self.assertEqual(shot.lines[size + 3], "  save: lorbo.sav: cannot write: File too large")
        prog.send_keys("Escape")
        self.assertEqual(prog.wait_exit(), 1)
        self.assert_terminal_restored()
        self.assertEqual(self.read_record(), record)
        self.assert_only_the_record_left()


# The number of write(2), as /proc/PID/syscall shows it.
WRITE_SYSCALL = {"x86_64": 1, "aarch64": 64}.get(os.uname().machine)


class BlockedTerminal(GameDir):
    """handply on a 50 x 50 board writing to a terminal that nobody reads."""

    def setUp(self):
        super().setUp()
        if WRITE_SYSCALL is None:
            self.skipTest("the number of write(2) on %s is not known here" % os.uname().machine)

    def blocked_run(self):
        master, slave = pty.openpty()
        self.addCleanup(os.close, master)
        settings = termios.tcgetattr(slave)
        self.write_record(record_bytes(50, "w", 0, board_bytes(50, {(0, 0): b"w", (49, 49): b"b"})))
        run = subprocess.Popen([HANDPLY], cwd=self.dir, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: run.poll() is None and run.kill())
        # Keys keep coming; every redraw waits for room that never comes.
        os.write(master, b"\x1b[C" * 40)
        deadline = time.monotonic() + 10
        while not self.blocked_writing(run.pid):
            self.assertLess(time.monotonic(), deadline, "handply never blocked on the terminal")
            time.sleep(0.02)
        return run, slave, settings

    @staticmethod
    def blocked_writing(pid):
        """Asleep inside write(2): /proc/PID/syscall starts with its number."""
        with open("/proc/%d/syscall" % pid) as f:
            fields = f.read().split()
        return fields[:1] == [str(WRITE_SYSCALL)]

    def test_an_ending_signal_ends_the_run_within_a_second(self):
        for number, status in ((signal.SIGTERM, -signal.SIGTERM), (signal.SIGHUP, -signal.SIGHUP),
                               (signal.SIGINT, 130)):
            with self.subTest(signal=number.name):
                run, slave, settings = self.blocked_run()
                sent = time.monotonic()
                run.send_signal(number)
                self.assertEqual(run.wait(timeout=5), status)
                self.assertLess(time.monotonic() - sent, 1.0)
                self.assertEqual(termios.tcgetattr(slave), settings, "terminal settings restored")
                os.close(slave)


class SaveInterrupted(GameDir):
    """A signal delivered at the save's fsync, by strace's fault injection."""

    def setUp(self):
        super().setUp()
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        if subprocess.run(["strace", "-qq", "-o", "/dev/null", "true"], capture_output=True).returncode != 0:
            self.skipTest("strace cannot trace here (no ptrace)")

    def test_the_save_finishes_and_the_status_tells_the_truth(self):
        # 1: the record's own fsync, 2: the directory's after the rename.
        for name, when, status in (("TERM", 1, -signal.SIGTERM), ("INT", 1, 0), ("INT", 2, 0)):
            with self.subTest(signal=name, fsync=when):
                self.write_record(START)
                done = subprocess.run(["strace", "-qq", "-o", "/dev/null", "-e", "trace=fsync",
                                       "-e", "inject=fsync:signal=%s:when=%d" % (name, when), AUTOPLY],
                                      cwd=self.dir, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      capture_output=False, stderr=subprocess.PIPE, timeout=30)
                self.assertEqual(done.returncode, status, done.stderr)
                # The signal waited for the save: the turn is in the record.
                self.assertEqual(counter_and_colour(self.read_record()), (6, "b"))
                self.assert_only_the_record_left()


class OddRecords(GameDir):
    def test_a_fifo_is_refused_at_once(self):
        os.mkfifo(self.path())
        for program in (AUTOPLY, HANDPLY):
            with self.subTest(os.path.basename(program)):
                done = subprocess.run([program], cwd=self.dir, stdin=subprocess.DEVNULL, capture_output=True,
                                      timeout=10)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stderr.decode(), "%s: lorbo.sav: not a regular file\n"
                                 % os.path.basename(program))

    def test_running_out_of_memory_is_a_one_line_refusal(self):
        if built_with_sanitizers(AUTOPLY):
            self.skipTest("a sanitizer's shadow memory does not fit under a small address-space limit")
        record = record_bytes(50, "w", 0, board_bytes(50, {(0, 0): b"w", (49, 49): b"b"}))
        self.write_record(record)
        for program in (AUTOPLY, HANDPLY):
            with self.subTest(os.path.basename(program)):
                done = subprocess.run(["sh", "-c", 'ulimit -v 12000; exec "$0"', program], cwd=self.dir,
                                      stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertEqual(done.stderr.decode(), "%s: lorbo.sav: not enough memory for a board of 50\n"
                                 % os.path.basename(program))
                self.assertEqual(self.read_record(), record)


if __name__ == "__main__":
    AUTOPLY, HANDPLY = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
