#include "signal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace console::signal_guard {

namespace {

void (*volatile leave_screen)() = nullptr;
volatile std::sig_atomic_t status_on_interrupt = interrupted_status;
bool installed = false;

// Signals whose default action does not end the process, or that cannot be
// caught.
bool leaves_the_run_alive(int signal_number) {
    for (const int harmless : {SIGKILL, SIGSTOP, SIGCHLD, SIGCONT, SIGURG, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU})
        if (signal_number == harmless) return true;
    return false;
}

void die_by(int signal_number) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    raise(signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    _exit(128 + signal_number);  // only if the default action did not end the run
}

void on_signal(int signal_number) {
    if (leave_screen != nullptr) leave_screen();
    if (signal_number == SIGINT) _exit(status_on_interrupt);
    die_by(signal_number);
}

bool ignored_now(int signal_number) {
    struct sigaction current {};
    sigaction(signal_number, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

void ignore(int signal_number) {
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    sigaction(signal_number, &ignoring, nullptr);
}

}  // namespace

void install(void (*leave)()) {
    leave_screen = leave;
    if (installed) return;
    installed = true;

    struct sigaction handler {};
    handler.sa_handler = on_signal;
    // One way out at a time: every other signal waits while the terminal is
    // restored.
    sigfillset(&handler.sa_mask);
    ignore(SIGXFSZ);
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        if (signal_number == SIGXFSZ || leaves_the_run_alive(signal_number) || ignored_now(signal_number)) continue;
        // The C library keeps a few real-time signals for itself and refuses them.
        sigaction(signal_number, &handler, nullptr);
    }
}

void set_interrupt_status(int status) { status_on_interrupt = status; }

}  // namespace console::signal_guard
