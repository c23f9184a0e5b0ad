"""The console layer on a real terminal emulator: console_demo runs in a
private tmux server; the tests read the screen (with colours) and the cursor,
and compare the terminal settings (stty -g, inside the pane) from before the
run with those after it, for every way a run can end.

Needs CONSOLE_DEMO (the demo program's path) in the environment.
"""

import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from tmux_harness import TmuxProgram  # noqa: E402

DEMO = os.environ.get("CONSOLE_DEMO", "")

# The terminal's colour index for each palette colour, from the palette's
# names: black, blue, green, cyan, red, magenta, brown, light grey, then the
# bright versions of the same.  (ANSI counts black, red, green, yellow, blue,
# magenta, cyan, white.)
ANSI_OF_PALETTE = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]


class DemoInPane:
    """console_demo in a tmux pane of 80x30, between two `stty -g`."""

    def __init__(self, *args):
        self.dir = tempfile.mkdtemp(prefix="console-terminal-")
        self.pid_file = os.path.join(self.dir, "pid")
        demo = " ".join(shlex.quote(a) for a in [DEMO, *args])
        script = os.path.join(self.dir, "run.sh")
        with open(script, "w") as f:
            f.write("trap true INT\n"        # Ctrl-C is for the demo alone
                    "ulimit -c 0\n"
                    "stty -g >before\n"
                    "%s\n"
                    "status=$?\n"
                    "stty -g >after\n"
                    "exit $status\n" % demo)
        self.program = TmuxProgram(["sh", script], cwd=self.dir, width=80, height=30)

    def __enter__(self):
        self.program.start()
        return self

    def __exit__(self, *exc):
        self.program.close()
        shutil.rmtree(self.dir, ignore_errors=True)
        return False

    def settings(self, which):
        with open(os.path.join(self.dir, which)) as f:
            return f.read().strip()

    def demo_pid(self, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                with open(self.pid_file) as f:
                    return int(f.read())
            except (FileNotFoundError, ValueError):
                time.sleep(0.02)
        raise TimeoutError("the demo never wrote its pid")


def demo_required(test_case):
    return unittest.skipUnless(DEMO, "CONSOLE_DEMO is not set")(test_case)


def foreground(cells, y, x_from, x_to):
    return [cell[1] for cell in cells[y][x_from:x_to]]


@demo_required
class PaletteScreen(unittest.TestCase):
    def test_colours_cursor_and_the_cursor_on_the_way_out(self):
        with DemoInPane("palette") as run:
            shot = run.program.wait_for("message")
            self.assertNotIn("X", shot.text, "the tall first frame must be cleared away")
            self.assertEqual(shot.lines[:3], ["palette", "0123456789ABCDEF", "turn: 5"])
            self.assertEqual(shot.lines[7], "  message")
            self.assertEqual(shot.lines[8:], [""] * 22)
            cells = shot.cells()
            self.assertEqual(foreground(cells, 1, 0, 16), ANSI_OF_PALETTE)
            self.assertEqual(foreground(cells, 0, 0, 7), [15] * 7)
            self.assertEqual(foreground(cells, 2, 0, 7), [15] * 7)
            self.assertEqual(shot.cursor, (6, 1), "column 7, line 2")

            run.program.send_keys("Space")
            self.assertEqual(run.program.wait_exit(), 0)
            after = run.program.snapshot()
            self.assertEqual(after.lines[:8], shot.lines[:8], "the screen stays as drawn")
            self.assertEqual(foreground(after.cells(), 1, 0, 16), ANSI_OF_PALETTE)
            self.assertEqual(after.cursor, (0, 8), "column 1 of the line below the message")
            self.assertEqual(run.settings("after"), run.settings("before"))
            self.assertEqual(run.program.stderr(), "")


@demo_required
class KeysScreen(unittest.TestCase):
    def test_keys_in_both_cursor_modes(self):
        for mode in ([], ["app"]):
            with self.subTest(mode=mode or "normal"), DemoInPane("keys", *mode) as run:
                run.program.wait_for("ready")
                run.program.send_keys("Up", "Down", "Left", "Right", "IC", "DC", "Enter", "Space", "C-s")
                run.program.wait_for("32 19")
                run.program.send_keys("Escape")
                time.sleep(0.2)  # well past the escape wait: a lone Escape
                run.program.send_keys("q")
                shot = run.program.wait_for("done")
                self.assertEqual(shot.lines[1], "0 72 0 80 0 75 0 77 0 82 0 83 13 32 19 27 113 done")
                self.assertEqual(run.program.wait_exit(), 0)
                self.assertEqual(run.program.cursor(), (0, 2), "below the codes, after a return from main")
                self.assertEqual(run.settings("after"), run.settings("before"))


@demo_required
class WaysOut(unittest.TestCase):
    """Each way out leaves the old settings and the cursor below the drawing."""

    def check_way_out(self, run, status, lines):
        self.assertEqual(run.program.wait_exit(), status)
        shot = run.program.snapshot()
        self.assertEqual(shot.lines[:2], lines)
        self.assertEqual(shot.cursor, (0, 2))
        self.assertEqual(run.settings("after"), run.settings("before"))

    def test_exit_flushes_what_was_drawn(self):
        with DemoInPane("exit1") as run:
            self.check_way_out(run, 1, ["leaving", "with status 1"])

    def test_ctrl_c_ends_with_status_130(self):
        with DemoInPane("wait", "pid") as run:
            run.program.wait_for("pid ")
            run.program.send_keys("C-c")
            self.check_way_out(run, 130, ["waiting for a signal", "pid %d" % run.demo_pid()])

    def test_signals_restore_then_end_the_run_by_the_signal(self):
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGSEGV, signal.SIGABRT):
            with self.subTest(signal=sig.name), DemoInPane("wait", "pid") as run:
                run.program.wait_for("pid ")
                pid = run.demo_pid()
                os.kill(pid, sig)
                self.check_way_out(run, 128 + sig, ["waiting for a signal", "pid %d" % pid])


@demo_required
class NotATerminal(unittest.TestCase):
    """Keys from a pipe, a file or nothing; escapes written all the same."""

    def run_demo(self, **stdin):
        return subprocess.run([DEMO, "keys"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10, **stdin)

    def test_keys_from_a_pipe_until_its_end(self):
        done = self.run_demo(input=b"ab\x1b[A\r\x1bOD\x1b[3~\x1b[15~\x1b")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(b"\x1b[H\x1b[2J", done.stdout)
        self.assertIn(b"\x1b[97mready\r\n", done.stdout)
        shown = done.stdout.replace(b"\x1b[?25l", b"").replace(b"\x1b[?25h", b"")
        self.assertIn(b"97 98 0 72 13 0 75 0 83 27 done", shown)
        self.assertTrue(done.stdout.endswith(b"\r\n\x1b[?25h"), done.stdout[-40:])

    def test_empty_or_closed_input_ends_at_once(self):
        with open(os.devnull, "rb") as null:
            done = self.run_demo(stdin=null)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(b"ready\r\n\x1b[?25h\x1b[?25ldone", done.stdout)
        closed = subprocess.run(["sh", "-c", 'exec "$0" keys <&-', DEMO],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
        self.assertEqual(closed.returncode, 0, closed.stderr)
        self.assertIn(b"ready\r\n\x1b[?25h\x1b[?25ldone", closed.stdout)


if __name__ == "__main__":
    unittest.main()
