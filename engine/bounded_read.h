// Reading a file whose size cannot be trusted: a record, a history, a PDN.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace lorbo {

// Appends the bytes behind `fd` to `out` until the end of the file or until
// `out` holds more than `limit` bytes, so a caller can tell a file too large
// from one that fits.  False with errno on a read error.
inline bool read_at_most(int fd, std::size_t limit, std::string &out) {
    // Read straight into `out`: a buffer on the stack would not fit a small one.
    constexpr std::size_t chunk = 65536;
    while (out.size() <= limit) {
        const std::size_t had = out.size();
        out.resize(had + chunk);
        const ssize_t got = ::read(fd, out.data() + had, chunk);
        out.resize(had + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got == 0) return true;
        if (got < 0 && errno != EINTR) return false;
    }
    return true;
}

}  // namespace lorbo
