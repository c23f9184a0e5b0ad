"""The game script scripts/lorbo-game run on the real programs, and the
shipped records' generator.

    python3 lorbo_game_test.py SOURCE_DIR BUILD_DIR [TestCase ...]

Games where the computer plays both sides run without a terminal: autoply
then reads its keys from standard input, where there are none, so nothing
stops it and the key wait after a game's result returns at once.  Games
with a person run in tmux (tests/e2e/tmux_harness.py).
"""

import filecmp
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE_DIR, BUILD_DIR = sys.argv[1], sys.argv[2]
SCRIPT = os.path.join(SOURCE_DIR, "scripts", "lorbo-game")
GAMES = os.path.join(SOURCE_DIR, "games")
HANDPLY_BUILT = os.path.exists(os.path.join(BUILD_DIR, "front_keyboard", "handply"))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

COMPUTERS = ["--white", "random", "--black", "random"]


def read_record(path):
    """(size, colour, counter, squares) of a record as the programs write it."""
    with open(path, "rb") as f:
        data = f.read().decode("latin-1")
    size, colour, counter, rest = data.split("\n", 3)
    return int(size), colour, int(counter), rest


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def shipped(name):
    return file_bytes(os.path.join(GAMES, name + ".sav"))


def run_script(args, cwd, env_extra=None, script=SCRIPT, timeout=120):
    env = dict(os.environ, LORBO_BIN_DIR=BUILD_DIR)
    env.pop("LORBO_GAMES_DIR", None)
    env.update(env_extra or {})
    return subprocess.run([script, *args], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=timeout)


class InTempDir(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="lorbo-game-test-")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def path(self, *parts):
        return os.path.join(self.tmp, *parts)

    def put_record(self, text, directory="game"):
        os.makedirs(self.path(directory), exist_ok=True)
        with open(self.path(directory, "lorbo.sav"), "w", newline="") as f:
            f.write(text)
        return self.path(directory, "lorbo.sav")


class Options(InTempDir):
    def test_help_tells_the_options_keys_and_exit_statuses(self):
        done = run_script(["--help"], self.tmp)
        self.assertEqual(done.returncode, 0, done.stderr)
        for text in ("Usage:", "--dir", "--record", "--white", "--black", "--turns", "--list",
                     "Escape", "Exit status"):
            self.assertIn(text, done.stdout)
        self.assertFalse(os.listdir(self.tmp), "--help must not start a game")

    def test_list_names_every_shipped_record(self):
        done = run_script(["--list"], self.tmp)
        self.assertEqual(done.returncode, 0, done.stderr)
        for name in os.listdir(GAMES):
            if name.endswith(".sav"):
                self.assertIn(name[:-4], done.stdout)

    def test_bad_invocations_stop_with_status_2_before_any_game(self):
        cases = [
            (["--frobnicate"], "unknown option"),
            (["--white", "robot"], "not a player"),
            (["--black", "computer:7"], "not a player"),
            (["--turns", "many"], "whole number"),
            (["--turns", "-1"], "whole number"),
            (["--turns", "99999999999999999999"], "a whole number from 0 to 1000000"),
            (["--delay", "soon"], "number of seconds"),
            (["--delay", "99999999999999999999.5"], "a number of seconds from 0 to 3600"),
            (["--dir"], "needs a value"),
            (["--record", "no-such-record"], "no record 'no-such-record'"),
            (COMPUTERS + ["--bin-dir", "/nonexistent"], "cannot find autoply"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                done = run_script(["--dir", "game"] + args, self.tmp)
                self.assertEqual(done.returncode, 2)
                self.assertIn(message, done.stderr)
                self.assertFalse(os.path.exists(self.path("game", "lorbo.sav")))


class Directories(InTempDir):
    """Where the script plays and where it finds its records: as named,
    whatever CDPATH or the names look like."""

    def test_the_game_directory_is_the_one_named(self):
        decoy = self.path("decoy")
        os.makedirs(os.path.join(decoy, "game"))
        cases = [("game", {"CDPATH": decoy}), ("-", {"OLDPWD": decoy})]
        for name, env in cases:
            with self.subTest(dir=name):
                done = run_script(["--dir", name, "--turns", "1"] + COMPUTERS, self.tmp, env)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(read_record(self.path(name, "lorbo.sav"))[:3], (8, "b", 1))
                self.assertEqual(os.listdir(os.path.join(decoy, "game")), [])
                self.assertFalse(os.path.exists(os.path.join(decoy, "lorbo.sav")))

    def test_started_by_a_relative_name_with_a_decoy_on_cdpath(self):
        os.makedirs(self.path("decoy", "scripts"))
        done = run_script(["--dir", self.path("game"), "--turns", "1"] + COMPUTERS, SOURCE_DIR,
                          {"CDPATH": self.path("decoy")}, script="scripts/lorbo-game")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("new game from start-8x8.sav", done.stdout)

    def test_a_link_to_the_script_finds_the_records_beside_the_real_one(self):
        # A link to a link, the second one relative.
        os.makedirs(self.path("bin"))
        os.symlink(SCRIPT, self.path("bin", "real-link"))
        os.symlink("real-link", self.path("bin", "lorbo-game"))
        link = self.path("bin", "lorbo-game")
        listing = run_script(["--list"], self.tmp, script=link)
        self.assertEqual(listing.returncode, 0, listing.stderr)
        self.assertIn("Shipped records in %s:" % os.path.realpath(GAMES), listing.stdout)
        game = run_script(["--dir", "g", "--record", "start-6x6", "--turns", "1"] + COMPUTERS, self.tmp,
                          script=link)
        self.assertEqual(game.returncode, 0, game.stderr)
        self.assertEqual(read_record(self.path("g", "lorbo.sav"))[:3], (6, "b", 1))

    def test_a_record_that_is_no_regular_file_stops_the_game_at_once(self):
        cases = [("a link to /dev/zero", lambda path: os.symlink("/dev/zero", path)),
                 ("a FIFO", os.mkfifo)]
        for name, make in cases:
            with self.subTest(name):
                directory = self.path(name.replace(" ", "-").replace("/", ""))
                os.makedirs(directory)
                make(os.path.join(directory, "lorbo.sav"))
                done = run_script(["--dir", directory, "--new-if-over"] + COMPUTERS, self.tmp, timeout=20)
                self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
                self.assertIn("stopped by an error: autoply: lorbo.sav: not a regular file", done.stderr)


class ComputerGame(InTempDir):
    def test_start_copies_the_chosen_record_into_a_new_directory_and_plays(self):
        # The programs' directory may be given relative to where the script
        # starts, although the game runs in another directory.
        bin_dir = os.path.relpath(BUILD_DIR, self.tmp)
        done = run_script(["--dir", "new/game", "--record", "start-6x6", "--turns", "2", "--bin-dir", bin_dir]
                          + COMPUTERS, self.tmp, {"LORBO_BIN_DIR": ""})
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("new game from start-6x6.sav", done.stdout)
        self.assertIn("stopped after 2 turns", done.stdout)
        size, colour, counter, squares = read_record(self.path("new", "game", "lorbo.sav"))
        self.assertEqual((size, colour, counter, len(squares)), (6, "w", 2, 36))
        self.assertNotEqual(squares, read_record(os.path.join(GAMES, "start-6x6.sav"))[3])

    def test_default_record_is_the_8x8_start_and_a_second_run_resumes(self):
        first = run_script(["--turns", "1"] + COMPUTERS, self.tmp)
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertIn("new game from start-8x8.sav", first.stdout)
        after_first = read_record(self.path("lorbo.sav"))
        self.assertEqual(after_first[:3], (8, "b", 1))

        second = run_script(["--turns", "1", "--record", "start-6x6"] + COMPUTERS, self.tmp)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertIn("resuming", second.stdout)
        self.assertEqual(read_record(self.path("lorbo.sav"))[:3], (8, "w", 2))

        again = run_script(["--turns", "0", "--new", "--record", "start-6x6"] + COMPUTERS, self.tmp)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(read_record(self.path("lorbo.sav"))[:3], (6, "w", 0))

    def test_a_stopped_game_names_the_command_that_goes_on_with_it(self):
        first = run_script(["--dir", "g", "--new", "--turns", "1"] + COMPUTERS, self.tmp)
        self.assertEqual(first.returncode, 0, first.stderr)
        said = [line for line in first.stdout.splitlines() if "to go on: " in line]
        self.assertEqual(len(said), 1, first.stdout)
        self.assertIn("the game stays in g/lorbo.sav", said[0])
        command = shlex.split(said[0].split("to go on: ", 1)[1])
        self.assertEqual(command, [SCRIPT, "--dir", "g", "--turns", "1"] + COMPUTERS)
        again = subprocess.run(command, cwd=self.tmp, env=dict(os.environ, LORBO_BIN_DIR=BUILD_DIR),
                               stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("resuming", again.stdout)
        self.assertEqual(read_record(self.path("g", "lorbo.sav"))[:3], (8, "w", 2))

    def test_computer_with_a_level_is_the_searching_player(self):
        # The man on (2, 2) takes (3, 1) alone, or (3, 3) and then (5, 5):
        # the searching player takes two, where random turns would take one
        # half the time.
        pieces = {(2, 2): "w", (3, 1): "b", (3, 3): "b", (5, 5): "b", (7, 1): "b"}
        board = "".join(pieces.get((r, c), "." if (r + c) % 2 == 0 else "-") for r in range(8) for c in range(8))
        self.put_record("8\nw\n0\n" + board, "g")
        done = run_script(["--dir", "g", "--turns", "2", "--white", "computer:3", "--black", "computer:1"],
                          self.tmp)
        self.assertEqual(done.returncode, 0, done.stderr)
        size, colour, counter, squares = read_record(self.path("g", "lorbo.sav"))
        self.assertEqual((colour, counter), ("w", 2))
        self.assertEqual(squares.count("b"), 2)

    def test_delay_pauses_after_each_computer_turn(self):
        delay = 0.3
        started = time.monotonic()
        done = run_script(["--dir", "g", "--turns", "2", "--delay", str(delay)] + COMPUTERS, self.tmp)
        took = time.monotonic() - started
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read_record(self.path("g", "lorbo.sav"))[:3], (8, "w", 2))
        self.assertGreaterEqual(took, 2 * delay)

    def test_runs_to_the_end_of_the_game_or_the_turn_limit(self):
        limit = 80
        done = run_script(["--dir", "g", "--record", "start-6x6", "--turns", str(limit)] + COMPUTERS,
                          self.tmp, timeout=280)
        self.assertEqual(done.returncode, 0, done.stderr)
        record = self.path("g", "lorbo.sav")
        counter = read_record(record)[2]
        if "game over" in done.stdout:
            self.assertRegex(done.stdout, r"game over after %d turns: (White won|Black won|Game patted)" % counter)
            self.assertLessEqual(counter, limit)
            # The record is of a finished game: one more run only shows it.
            before = file_bytes(record)
            probe = subprocess.run([os.path.join(BUILD_DIR, "front_random", "autoply")], cwd=self.path("g"),
                                   stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
            self.assertEqual(probe.returncode, 1)
            self.assertEqual(file_bytes(record), before)
        else:
            self.assertIn("stopped after %d turns" % limit, done.stdout)
            self.assertEqual(counter, limit)

    def test_a_turn_that_ends_the_game_is_followed_by_the_result(self):
        # White's only capture takes black's last man; the next run, black's,
        # finds no black piece and shows the result.
        self.put_record("8\nw\n12\n" + ".-.-.-.--.-.-.-..-w-.-.--.-b-.-..-.-.-.-" + "-.-.-.-..-.-.-.--.-.-.-.")
        done = run_script(["--dir", "game"] + COMPUTERS, self.tmp)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("game over after 13 turns: White won", done.stdout)
        size, colour, counter, squares = read_record(self.path("game", "lorbo.sav"))
        self.assertEqual((colour, counter, squares.count("b"), squares[4 * 8 + 4]), ("b", 13, 0, "w"))


class GameOver(InTempDir):
    def test_a_finished_record_stops_at_once_with_its_result_and_stays_unchanged(self):
        cases = [("finished", "game over after 57 turns: White won"),
                 ("blocked", "game over after 40 turns: Game patted")]
        for name, message in cases:
            with self.subTest(record=name):
                directory = self.path(name)
                done = run_script(["--dir", directory, "--record", name] + COMPUTERS, self.tmp)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn(message, done.stdout)
                self.assertEqual(file_bytes(os.path.join(directory, "lorbo.sav")), shipped(name))

    def test_the_turn_count_is_the_counter_as_the_programs_read_it_and_nothing_raw(self):
        # The counter runs straight into the board, whose filler holds an
        # escape byte: the result line names the number alone.
        board = shipped("finished").decode("latin-1").split("\n", 3)[3].replace("-", "\x1b", 1)
        self.put_record("8 b +0057" + board)
        done = run_script(["--dir", "game"] + COMPUTERS, self.tmp)
        self.assertEqual(done.returncode, 0, done.stderr)
        said = done.stdout[done.stdout.index("lorbo-game: game over"):]
        self.assertEqual(said, "lorbo-game: game over after 57 turns: White won\n")

    def test_new_if_over_starts_afresh_only_when_the_game_is_over(self):
        over = run_script(["--dir", "g", "--record", "finished", "--turns", "0"] + COMPUTERS, self.tmp)
        self.assertEqual(over.returncode, 0, over.stderr)
        done = run_script(["--dir", "g", "--new-if-over", "--turns", "1"] + COMPUTERS, self.tmp)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("new game from start-8x8.sav", done.stdout)
        self.assertEqual(read_record(self.path("g", "lorbo.sav"))[:3], (8, "b", 1))
        again = run_script(["--dir", "g", "--new-if-over", "--turns", "1"] + COMPUTERS, self.tmp)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("resuming", again.stdout)
        self.assertEqual(read_record(self.path("g", "lorbo.sav"))[:3], (8, "w", 2))


class Errors(InTempDir):
    def test_a_damaged_record_stops_the_game_with_the_programs_message(self):
        cases = [
            ("8\nw\n0\nw-w", "autoply: lorbo.sav: bad record: the board ends after 3 of its 64 squares"),
            ("8\nx\n0\n" + "." * 64, "autoply: lorbo.sav: bad record: the colour is not w or b"),
        ]
        for text, message in cases:
            with self.subTest(record=text[:12]):
                record = self.put_record(text)
                done = run_script(["--dir", "game"] + COMPUTERS, self.tmp)
                self.assertEqual(done.returncode, 2)
                self.assertIn("stopped by an error", done.stderr)
                self.assertIn(message, done.stderr)
                with open(record) as f:
                    self.assertEqual(f.read(), text)


class Installed(InTempDir):
    def test_install_puts_programs_script_and_records_where_the_script_finds_them(self):
        prefix = self.path("prefix")
        done = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix],
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        programs = ["autoply", "lorbo-game"] + (["handply"] if HANDPLY_BUILT else [])
        for program in programs:
            self.assertTrue(os.access(os.path.join(prefix, "bin", program), os.X_OK), program)
        installed_games = os.path.join(prefix, "share", "lorbo", "games")
        records = sorted(name for name in os.listdir(GAMES) if name.endswith(".sav"))
        self.assertEqual(sorted(os.listdir(installed_games)), sorted(records + ["index.txt"]))
        match, mismatch, errors = filecmp.cmpfiles(GAMES, installed_games, records + ["index.txt"], shallow=False)
        self.assertEqual((mismatch, errors), ([], []))

        # The installed script, with nothing pointing it at the build tree,
        # takes the installed programs and records.
        script = os.path.join(prefix, "bin", "lorbo-game")
        env = {"LORBO_BIN_DIR": "", "PATH": "/usr/bin:/bin"}
        listing = run_script(["--list"], self.tmp, env, script=script)
        self.assertIn(installed_games, listing.stdout)
        game = run_script(["--dir", "game", "--record", "king-landings", "--turns", "1"] + COMPUTERS,
                          self.tmp, env, script=script)
        self.assertEqual(game.returncode, 0, game.stderr)
        size, colour, counter, squares = read_record(self.path("game", "lorbo.sav"))
        self.assertEqual((size, colour, counter), (8, "b", 21))
        # Whichever landing was chosen, the king took two black men.
        self.assertEqual(squares.count("b"), 1)


class Play(InTempDir):
    """scripts/play in a copy of the source tree's scripts and records, with
    a cmake that notes how it was called and "builds" by copying this build
    tree's lorbo, so that no real build runs."""

    FAKE_CMAKE = """#!/bin/sh
echo "$*" >>"$CMAKE_LOG"
[ -n "$CMAKE_FAILS" ] && { echo "cmake: it broke"; exit 1; }
case $1 in --build)
    mkdir -p "$2/front_game"
    cp "$BUILT/front_game/lorbo" "$2/front_game/"
esac
exit 0
"""

    def setUp(self):
        super().setUp()
        self.root = self.path("tree")
        os.makedirs(self.path("tree", "scripts"))
        for name in ("play", "lorbo-game"):
            shutil.copy2(os.path.join(SOURCE_DIR, "scripts", name), self.path("tree", "scripts", name))
        shutil.copytree(GAMES, self.path("tree", "games"))
        os.makedirs(self.path("tools"))
        with open(self.path("tools", "cmake"), "w") as f:
            f.write(self.FAKE_CMAKE)
        os.chmod(self.path("tools", "cmake"), 0o755)

    def play(self, *args, fails=False):
        env = dict(os.environ, PATH=self.path("tools") + os.pathsep + os.environ["PATH"],
                   CMAKE_LOG=self.path("cmake.log"), BUILT=BUILD_DIR, CMAKE_FAILS="1" if fails else "")
        env.pop("LORBO_BIN_DIR", None)
        return subprocess.run([os.path.join("tree", "scripts", "play"), *args], cwd=self.tmp, env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)

    def test_builds_then_starts_lorbo_on_build_game(self):
        build = os.path.realpath(self.path("tree", "build"))
        os.makedirs(os.path.join(build, "game"))
        shutil.copy(os.path.join(GAMES, "king-landings.sav"), os.path.join(build, "game", "lorbo.sav"))
        # --pdn needs no terminal: lorbo prints the game it finds in build/game.
        done = self.play("--pdn")
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(self.path("cmake.log")) as f:
            calls = f.read().splitlines()
        self.assertEqual(len(calls), 2, calls)
        self.assertIn("-S %s -B %s" % (os.path.realpath(self.root), build), calls[0])
        self.assertIn("--build %s" % build, calls[1])
        self.assertIn("--target lorbo autoply handply thinkply", calls[1])
        self.assertIn('[FEN "W:WKa1:Bc3,g5,b6"]', done.stdout)

    def test_a_failed_build_shows_the_end_of_its_log_and_plays_nothing(self):
        done = self.play(*COMPUTERS, fails=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("cmake: it broke", done.stderr)
        self.assertIn("play: the build failed", done.stderr)
        self.assertFalse(os.path.exists(self.path("tree", "build", "game")))


class Tools(InTempDir):
    def test_test_packages_fails_and_names_the_packages_without_dpkg_query(self):
        # A PATH with the tools the script itself uses, and no dpkg-query.
        tools = self.path("bin")
        os.makedirs(tools)
        for tool in ("id", "grep"):
            os.symlink(shutil.which(tool), os.path.join(tools, tool))
        done = subprocess.run([shutil.which("bash"), os.path.join(SOURCE_DIR, "scripts", "test-packages")],
                              env={"PATH": tools}, capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("dpkg-query is missing", done.stderr)
        for package in ("tmux", "shellcheck", "strace", "libgtest-dev"):
            self.assertIn(package, done.stderr)


class Records(InTempDir):
    def test_the_generator_reproduces_the_shipped_records(self):
        done = subprocess.run([sys.executable, os.path.join(GAMES, "make-records.py"), self.tmp],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        made = sorted(os.listdir(self.tmp))
        shipped_files = sorted(name for name in os.listdir(GAMES) if name != "make-records.py")
        self.assertEqual(made, shipped_files)
        match, mismatch, errors = filecmp.cmpfiles(self.tmp, GAMES, made, shallow=False)
        self.assertEqual((mismatch, errors), ([], []))


class PersonGame(InTempDir):
    """A person plays white in a terminal; the computer plays black."""

    def setUp(self):
        super().setUp()
        if not HANDPLY_BUILT:
            self.skipTest("handply is not built")
        from tmux_harness import TmuxProgram
        self.TmuxProgram = TmuxProgram

    def game(self, *args):
        env = "LORBO_BIN_DIR=%s" % BUILD_DIR
        return self.TmuxProgram(["env", env, SCRIPT, *args], cwd=self.tmp, height=30)

    def test_a_person_moves_and_the_computer_answers(self):
        with self.game("--dir", "g", "--turns", "2") as play:
            play.wait_for("turn: 0", timeout=30)
            # From the cursor's start on screen (4, 4): the man on board
            # (2, 2) is on screen (5, 2); he steps to board (3, 3).
            play.send_keys("Down", "Left", "Left", "Space", "Up", "Right", "Enter")
            self.assertEqual(play.wait_exit(timeout=30), 0)
            screen = play.screen()
        self.assertIn("stopped after 2 turns", screen)
        size, colour, counter, squares = read_record(self.path("g", "lorbo.sav"))
        self.assertEqual((colour, counter), ("w", 2))
        # Black had nothing to capture: its reply left the white man there.
        self.assertEqual((squares[2 * 8 + 2], squares[3 * 8 + 3]), (".", "w"))
        self.assertEqual(squares.count("w"), 12)
        self.assertEqual(squares.count("b"), 12)

    def test_escape_quits_and_the_script_says_who_quit(self):
        with self.game("--dir", "g", "--record", "start-6x6") as play:
            play.wait_for("turn: 0", timeout=30)
            play.send_keys("Escape")
            self.assertEqual(play.wait_exit(timeout=30), 1)
            screen = play.screen()
        self.assertIn("white (person) quit", screen)
        self.assertEqual(file_bytes(self.path("g", "lorbo.sav")), shipped("start-6x6"))

    def test_ctrl_c_stops_the_game_with_status_130_and_keeps_the_record(self):
        with self.game("--dir", "g") as play:
            play.wait_for("turn: 0", timeout=30)
            play.send_keys("C-c")
            self.assertEqual(play.wait_exit(timeout=30), 130)
            screen = play.screen()
        self.assertIn("lorbo-game: interrupted", screen)
        self.assertEqual(file_bytes(self.path("g", "lorbo.sav")), shipped("start-8x8"))

    def test_a_finished_game_shows_its_result_and_the_script_says_so(self):
        with self.game("--dir", "g", "--record", "finished", "--black", "person") as play:
            play.wait_for("White won", timeout=30)
            play.send_keys("Space")
            self.assertEqual(play.wait_exit(timeout=30), 0)
            screen = play.screen()
        self.assertIn("game over after 57 turns: White won", screen)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
