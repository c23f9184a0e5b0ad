// Holding back the signals that would end the run, for a piece of work that
// must not be cut in the middle (a save, from its temporary file to its
// rename).  A held signal takes effect when the hold ends.
#pragma once

#include <signal.h>

namespace lorbo {

class ending_signals_held {
public:
    // Holds every signal except the faults that a bad instruction raises at
    // once (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT) and
    // SIGXFSZ: a held SIGXFSZ would stay pending even while ignored, and
    // end the run once let through.
    ending_signals_held();
    // Lets them through: a signal that came meanwhile acts now.
    ~ending_signals_held();
    ending_signals_held(const ending_signals_held &) = delete;
    ending_signals_held &operator=(const ending_signals_held &) = delete;

private:
    sigset_t before_;
};

}  // namespace lorbo
