#include "file_size_limit.h"

namespace file_size_limit {

guard::guard(rlim_t bytes, void (*on_sigxfsz)(int)) {
    if (::getrlimit(RLIMIT_FSIZE, &old_limit_) != 0) return;
    old_handler_ = std::signal(SIGXFSZ, on_sigxfsz);
    rlimit lower = old_limit_;
    lower.rlim_cur = bytes;
    in_force_ = ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    if (!in_force_) std::signal(SIGXFSZ, old_handler_);
}

guard::~guard() {
    if (!in_force_) return;
    ::setrlimit(RLIMIT_FSIZE, &old_limit_);
    std::signal(SIGXFSZ, old_handler_);
}

}  // namespace file_size_limit
