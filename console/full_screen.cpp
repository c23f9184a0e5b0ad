#include "full_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "console.h"
#include "key_decoder.h"
#include "key_reader.h"
#include "signal_guard.h"
#include "terminal_mode.h"

namespace console::full_screen {

namespace {

constexpr char enter_screen[] = "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J";
constexpr char leave_screen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char suspend_key = 26;  // Ctrl-Z

volatile sig_atomic_t on_screen = 0;
volatile sig_atomic_t needs_redraw = 0;
volatile sig_atomic_t continued = 0;
int wake_pipe[2] = {-1, -1};

void write_bytes(const char *bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(STDOUT_FILENO, bytes, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
}

// Async-signal-safe.
void leave_terminal() {
    terminal_mode::restore();
    if (on_screen) write_bytes(leave_screen, sizeof leave_screen - 1);
}

void wake_main_loop() {
    needs_redraw = 1;
    const char byte = 1;
    if (wake_pipe[1] >= 0) (void)!::write(wake_pipe[1], &byte, 1);
}

// The raw mode of terminal_mode, with Ctrl-Z raising SIGTSTP again.
void enter_raw_keys() {
    terminal_mode::enter_raw();
    termios settings{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &settings) != 0) return;
    settings.c_cc[VSUSP] = suspend_key;
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

void on_resize(int) {
    const int saved = errno;
    wake_main_loop();
    errno = saved;
}

// Stops the run with the terminal as it was before the run, by the default
// action of the signal; the continue handler asks for raw mode and a redraw.
void on_stop(int signal_number) {
    const int saved = errno;
    leave_terminal();  // on_screen stays set: the continue comes back on the screen
    signal(signal_number, SIG_DFL);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    raise(signal_number);
    // Continued.
    struct sigaction again {};
    again.sa_handler = on_stop;
    sigemptyset(&again.sa_mask);
    sigaction(signal_number, &again, nullptr);
    errno = saved;
}

void on_continue(int) {
    const int saved = errno;
    continued = 1;
    wake_main_loop();
    errno = saved;
}

void handle(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

void open_wake_pipe() {
    if (wake_pipe[0] >= 0 || ::pipe(wake_pipe) != 0) return;
    for (const int fd : wake_pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

void drain_wake_pipe() {
    char bytes[64];
    while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

void come_back_on_screen() {
    enter_raw_keys();
    write_bytes(enter_screen, sizeof enter_screen - 1);
    on_screen = 1;
}

key_reader &keyboard() {
    static key_reader reader(STDIN_FILENO);
    return reader;
}

void finish_at_exit() { finish(); }

// The longest single wait: a key sequence cut short needs the reader to
// look again once the escape wait is over.
constexpr int wait_slice_ms = escape_wait_ms + 5;

}  // namespace

bool usable_terminal(std::string &why) {
    const char *term = std::getenv("TERM");
    if (!isatty(STDOUT_FILENO))
        why = "standard output is not a terminal";
    else if (term == nullptr || *term == '\0')
        why = "TERM is not set: the terminal's type is unknown";
    else if (std::strcmp(term, "dumb") == 0)
        why = "the terminal (TERM=dumb) cannot place the cursor";
    else
        return true;
    return false;
}

void start() {
    open_wake_pipe();
    signal_guard::install(leave_terminal);
    std::atexit(finish_at_exit);
    handle(SIGWINCH, on_resize);
    handle(SIGTSTP, on_stop);
    handle(SIGCONT, on_continue);
    come_back_on_screen();
}

void finish() {
    leave_terminal();
    on_screen = 0;
}

window_size size() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return {};
    return {ws.ws_col, ws.ws_row};
}

void show(std::string_view bytes) { write_bytes(bytes.data(), bytes.size()); }

input wait(int timeout_ms) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    for (;;) {
        if (needs_redraw) {
            needs_redraw = 0;
            drain_wake_pipe();
            if (continued && on_screen) come_back_on_screen();
            continued = 0;
            return {event::redraw, 0};
        }
        if (keyboard().key_waiting()) {
            const int key = keyboard().read_key();
            if (key == key_end) return {event::input_ended, 0};
            return {event::key, key};
        }
        int slice = wait_slice_ms;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
            if (left <= 0) return {event::time_out, 0};
            slice = static_cast<int>(std::min<long long>(slice, left));
        }
        pollfd watch[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
        const int ready = poll(watch, 2, slice);
        if (ready > 0 && (watch[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(watch[0].revents & POLLIN))
            return {event::input_ended, 0};
    }
}

}  // namespace console::full_screen
