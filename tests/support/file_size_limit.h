// Makes writing fail: while a guard lives, no file of this process may grow
// beyond a number of bytes (RLIMIT_FSIZE), and SIGXFSZ is ignored, so the
// write that would pass the limit fails with EFBIG, even for root.  With
// SIG_DFL for the signal, the write would end the process instead, unless
// the code under test takes care of it.  The old limit and signal handler
// come back when the guard goes.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace file_size_limit {

class guard {
public:
    explicit guard(rlim_t bytes, void (*on_sigxfsz)(int) = SIG_IGN);
    ~guard();
    guard(const guard &) = delete;
    guard &operator=(const guard &) = delete;

    // False when the limit could not be set: the test cannot make its fault.
    bool in_force() const { return in_force_; }

private:
    rlimit old_limit_{};
    void (*old_handler_)(int) = SIG_DFL;
    bool in_force_ = false;
};

}  // namespace file_size_limit
