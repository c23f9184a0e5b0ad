#include "ending_signals.h"

#include <pthread.h>

#include <initializer_list>

namespace lorbo {

ending_signals_held::ending_signals_held() : before_() {
    sigset_t held;
    sigfillset(&held);
    for (const int immediate : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGXFSZ})
        sigdelset(&held, immediate);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
}

ending_signals_held::~ending_signals_held() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

file_size_signal_ignored::file_size_signal_ignored() : before_() {
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    sigaction(SIGXFSZ, &ignoring, &before_);
}

file_size_signal_ignored::~file_size_signal_ignored() { sigaction(SIGXFSZ, &before_, nullptr); }

}  // namespace lorbo
