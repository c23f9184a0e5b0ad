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

}  // namespace lorbo
