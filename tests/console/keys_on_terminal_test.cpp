// Keys typed on a real pseudo-terminal, read through console.h by a child
// process that owns it: raw mode must hand every byte over at once, unechoed,
// and the settings must come back at finish().
#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "console.h"

namespace {

using namespace std::chrono_literals;

constexpr int child_ready = -100;
constexpr int settings_restored = -200;
constexpr int settings_changed = -201;
constexpr char stop_key = 'q';

struct burst {
    std::chrono::milliseconds gap_before;
    std::string bytes;
};

bool same_settings(const termios &a, const termios &b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

[[noreturn]] void run_reader_child(int report) {
    auto tell = [report](int value) {
        if (write(report, &value, sizeof value) != sizeof value) _exit(2);
    };
    termios before{};
    tcgetattr(STDIN_FILENO, &before);
    console::start();
    tell(child_ready);
    for (int code = console::read_key(); code != console::key_end && code != stop_key; code = console::read_key())
        tell(code);
    console::finish();
    termios after{};
    tcgetattr(STDIN_FILENO, &after);
    tell(same_settings(before, after) ? settings_restored : settings_changed);
    _exit(0);
}

struct session {
    std::vector<int> codes;
    bool restored = false;
    std::string echoed;  // whatever came back on the terminal
};

// The child's next report; key_end when it has finished or has gone silent.
int read_report(int report) {
    pollfd watch{report, POLLIN, 0};
    if (poll(&watch, 1, 5000) <= 0) return console::key_end;
    int value = 0;
    return read(report, &value, sizeof value) == sizeof value ? value : console::key_end;
}

std::string drain(int master) {
    std::string out;
    char chunk[256];
    pollfd watch{master, POLLIN, 0};
    while (poll(&watch, 1, 0) > 0 && (watch.revents & POLLIN)) {
        const ssize_t got = read(master, chunk, sizeof chunk);
        if (got <= 0) break;
        out.append(chunk, static_cast<std::size_t>(got));
    }
    return out;
}

// Types the bursts on a fresh terminal (default cooked settings), then the
// stop key well after the escape wait.
session type_on_terminal(const std::vector<burst> &bursts) {
    int report[2];
    if (pipe(report) != 0) return {};
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
        close(report[0]);
        run_reader_child(report[1]);
    }
    close(report[1]);
    session result;
    if (child < 0) return result;
    if (read_report(report[0]) == child_ready) {
        for (const burst &b : bursts) {
            std::this_thread::sleep_for(b.gap_before);
            if (write(master, b.bytes.data(), b.bytes.size()) < 0) break;
        }
        std::this_thread::sleep_for(150ms);
        if (write(master, &stop_key, 1) == 1) {
            for (int value = read_report(report[0]); value != console::key_end; value = read_report(report[0])) {
                if (value == settings_restored || value == settings_changed)
                    result.restored = value == settings_restored;
                else
                    result.codes.push_back(value);
            }
        }
    }
    kill(child, SIGKILL);  // a child stuck on a key that never decoded
    int status = 0;
    waitpid(child, &status, 0);
    result.echoed = drain(master);
    close(master);
    close(report[0]);
    return result;
}

struct typing {
    const char *name;
    std::vector<burst> bursts;
    std::vector<int> codes;
};

void PrintTo(const typing &t, std::ostream *out) { *out << t.name; }

class KeysOnTerminal : public testing::TestWithParam<typing> {};

TEST_P(KeysOnTerminal, ArriveRawDecodedAndUnechoed) {
    const session result = type_on_terminal(GetParam().bursts);
    EXPECT_EQ(result.codes, GetParam().codes);
    EXPECT_TRUE(result.restored);
    EXPECT_EQ(result.echoed, "");
}

const typing typings[] = {
    {"cursor_keys_normal_mode", {{0ms, "\x1b[A\x1b[B\x1b[C\x1b[D"}}, {0, 72, 0, 80, 0, 77, 0, 75}},
    {"cursor_keys_application_mode", {{0ms, "\x1bOA\x1bOB\x1bOC\x1bOD"}}, {0, 72, 0, 80, 0, 77, 0, 75}},
    {"insert_and_delete", {{0ms, "\x1b[2~\x1b[3~"}}, {0, 82, 0, 83}},
    {"enter_space_and_letters", {{0ms, "\r \n"}, {0ms, "a"}}, {13, 32, 13, 'a'}},
    // Ctrl-S, Ctrl-V and Ctrl-Z would be eaten by the terminal's own editing.
    {"control_keys_pass_through", {{0ms, "\x13\x16\x1a\x11"}}, {19, 22, 26, 17}},
    {"lone_escape", {{0ms, "\x1b"}}, {27}},
    {"escape_then_key_after_the_wait", {{0ms, "\x1b"}, {150ms, "x"}}, {27, 'x'}},
    {"sequence_split_across_writes", {{0ms, "\x1b"}, {3ms, "[1"}, {3ms, ";5A"}, {0ms, "\x1bO"}, {3ms, "D"}}, {0, 75}},
    {"unknown_sequences_swallowed", {{0ms, "\x1b[15~\x1bOP\x1b[<0;3;4M\x1b[1;2B"}}, {}},
};
INSTANTIATE_TEST_SUITE_P(Typing, KeysOnTerminal, testing::ValuesIn(typings),
                         test_support::case_name);

}  // namespace
