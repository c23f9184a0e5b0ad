#include "terminal_mode.h"

#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace console::terminal_mode {

namespace {

termios saved_settings;
volatile std::sig_atomic_t raw_on = 0;

termios raw_settings(termios settings) {
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    settings.c_cc[VSUSP] = _POSIX_VDISABLE;
    return settings;
}

}  // namespace

void enter_raw() {
    if (raw_on || !isatty(STDIN_FILENO)) return;
    if (tcgetattr(STDIN_FILENO, &saved_settings) != 0) return;
    const termios raw = raw_settings(saved_settings);
    raw_on = 1;  // before the switch, so that a signal during it restores
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) raw_on = 0;
}

void restore() {
    if (!raw_on) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
    raw_on = 0;
}

}  // namespace console::terminal_mode
