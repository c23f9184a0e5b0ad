#include "signal_guard.h"

#include <signal.h>
#include <unistd.h>

namespace console::signal_guard {

namespace {

constexpr int guarded_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE,
                                   SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void (*volatile leave_screen)() = nullptr;
bool installed = false;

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
    if (signal_number == SIGINT) _exit(interrupted_status);
    die_by(signal_number);
}

bool ignored_now(int signal_number) {
    struct sigaction current {};
    sigaction(signal_number, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

}  // namespace

void install(void (*leave)()) {
    leave_screen = leave;
    if (installed) return;
    installed = true;

    struct sigaction handler {};
    handler.sa_handler = on_signal;
    // One way out at a time: the others wait while the terminal is restored.
    sigemptyset(&handler.sa_mask);
    for (const int signal_number : guarded_signals) sigaddset(&handler.sa_mask, signal_number);
    for (const int signal_number : guarded_signals)
        if (!ignored_now(signal_number)) sigaction(signal_number, &handler, nullptr);
}

}  // namespace console::signal_guard
