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

// SIGXFSZ ignored for the life of the object, so that a write beyond the
// file-size limit fails with EFBIG instead of ending the run.
class file_size_signal_ignored {
public:
    file_size_signal_ignored();
    ~file_size_signal_ignored();
    file_size_signal_ignored(const file_size_signal_ignored &) = delete;
    file_size_signal_ignored &operator=(const file_size_signal_ignored &) = delete;

private:
    struct sigaction before_;
};

}  // namespace lorbo
