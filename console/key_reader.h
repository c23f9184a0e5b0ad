// Reads key codes from a file descriptor (standard input for the game):
// poll and one-byte reads feeding a key_decoder, with the escape wait timed
// on the monotonic clock.  Bytes are read one at a time so that nothing past
// the keys actually taken is consumed from a file or pipe that a later run
// may go on reading.
#pragma once

#include <chrono>

#include "key_decoder.h"

namespace console {

class key_reader {
public:
    explicit key_reader(int fd) : fd_(fd) {}

    // Whether read_key() would return a key without waiting.  Sees keys the
    // decoder already holds; never blocks for longer than the escape wait;
    // false once input has ended.
    bool key_waiting();
    // The next code (0-255); blocks until a key comes; key_end once input
    // has ended, and from then on.
    int read_key();

private:
    using clock = std::chrono::steady_clock;

    // Waits up to timeout_ms (-1: no limit) for one byte and feeds it to the
    // decoder; false when nothing came (time-out or interruption).
    bool take_byte(int timeout_ms);
    void end_input();
    // Milliseconds (rounded up) until the escape wait since the last byte
    // runs out; 0 once it has.
    int escape_wait_left() const;

    int fd_;
    key_decoder decoder_;
    bool ended_ = false;
    clock::time_point last_byte_at_;
};

}  // namespace console
