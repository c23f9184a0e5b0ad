// Turns the bytes a terminal sends for key presses into the game's key
// codes.  A pure state machine: it never reads, sleeps or looks at a clock,
// so it can be driven byte by byte from a test or a fuzzer.
//
// Codes: an extended key is 0 followed by its second code (Up 72, Left 75,
// Right 77, Down 80, Insert 82, Delete 83); Enter (CR or LF) is 13; other
// bytes come through as their value, 1-255.  A NUL byte yields nothing: no
// key of the game sends it, and passed on as 0 it would make a reader taking
// 0 as an extended prefix swallow the next key.  So every code 0 is followed
// by one of the six second codes above.
//
// Recognised sequences: ESC [ A/B/C/D and ESC O A/B/C/D (cursor keys in
// normal and application cursor mode), ESC [ 2 ~ and ESC [ 3 ~.  Anything
// else that starts with ESC is swallowed whole and yields nothing:
//   ESC [ <parameters 0x30-0x3F> <intermediates 0x20-0x2F> <final 0x40-0x7E>
//   ESC O <parameters> <final>            (function and keypad keys)
//   ESC [ M <3 bytes>                     (mouse report)
//   ESC [ [ <1 byte>                      (function keys of the Linux console)
//   ESC <any other byte>                  (a key pressed with Alt)
// A byte that cannot belong to the sequence drops it (an ESC starts a new
// one).  A lone ESC is the Escape key (27) once the caller reports that the
// escape wait passed with no further byte; a sequence cut short by the wait
// is dropped.
#pragma once

#include <cstddef>
#include <deque>

namespace console {

// How long the reader waits after an ESC (or inside a sequence) before it
// decides that no more bytes of the sequence are coming.  Terminals send a
// whole sequence in one write, so a few milliseconds would do locally;
// 25 ms also covers a slow link, and stays far below what a person notices.
constexpr int escape_wait_ms = 25;

class key_decoder {
public:
    void feed(unsigned char byte);
    // The escape wait passed with no new byte.
    void time_out();
    // No byte will ever come again: decided like a time-out.
    void end_of_input() { time_out(); }

    // True while part of a sequence is held: the caller should wait at most
    // escape_wait_ms for the next byte, then call time_out().
    bool pending() const { return state_ != state::ground; }
    bool has_key() const { return !keys_.empty(); }
    // The oldest decoded code; only when has_key().
    int take_key();

private:
    enum class state { ground, escape, csi, ss3, skip };

    void feed_ground(unsigned char byte);
    void feed_escape(unsigned char byte);
    void feed_csi(unsigned char byte);
    void feed_ss3(unsigned char byte);
    void feed_skip();
    void finish_csi(unsigned char final_byte);
    void finish_ss3(unsigned char final_byte);
    void start_sequence(state kind);
    // A byte that cannot continue the current sequence: drop the sequence;
    // an ESC begins a new one.
    void abandon_sequence(unsigned char byte);
    void skip_bytes(int count);
    void emit_extended(int second_code);

    static constexpr std::size_t max_parameters = 8;

    state state_ = state::ground;
    char parameters_[max_parameters] = {};
    std::size_t parameter_count_ = 0;
    bool unusual_ = false;  // intermediates or too many parameters: never a key we know
    int bytes_to_skip_ = 0;
    std::deque<int> keys_;
};

}  // namespace console
