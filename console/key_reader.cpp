#include "key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console.h"

namespace console {

namespace {

int milliseconds_until(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

bool key_reader::key_waiting() {
    const auto give_up_at = clock::now() + std::chrono::milliseconds(escape_wait_ms);
    for (;;) {
        if (decoder_.has_key()) return true;
        if (ended_) return false;
        if (!decoder_.pending()) {
            if (!take_byte(0)) return decoder_.has_key();
            continue;
        }
        const int escape_left = escape_wait_left();
        if (escape_left == 0) {
            decoder_.time_out();
            continue;
        }
        // A sequence still trickling in: leave it to the next look rather
        // than block past the escape wait.
        const int call_left = milliseconds_until(give_up_at);
        if (call_left == 0) return false;
        take_byte(std::min(escape_left, call_left));
    }
}

int key_reader::read_key() {
    for (;;) {
        if (decoder_.has_key()) return decoder_.take_key();
        if (ended_) return key_end;
        if (!decoder_.pending()) {
            take_byte(-1);
            continue;
        }
        const int escape_left = escape_wait_left();
        if (escape_left == 0)
            decoder_.time_out();
        else
            take_byte(escape_left);
    }
}

bool key_reader::take_byte(int timeout_ms) {
    pollfd watch{fd_, POLLIN, 0};
    const int ready = poll(&watch, 1, timeout_ms);
    if (ready <= 0) {
        if (ready < 0 && errno != EINTR && errno != EAGAIN) end_input();
        return false;
    }
    unsigned char byte = 0;
    const ssize_t got = read(fd_, &byte, 1);
    if (got == 1) {
        last_byte_at_ = clock::now();
        decoder_.feed(byte);
        return true;
    }
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) end_input();
    return false;
}

void key_reader::end_input() {
    ended_ = true;
    decoder_.end_of_input();
}

int key_reader::escape_wait_left() const {
    return milliseconds_until(last_byte_at_ + std::chrono::milliseconds(escape_wait_ms));
}

}  // namespace console
