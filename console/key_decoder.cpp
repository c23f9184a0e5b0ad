#include "key_decoder.h"

#include "console.h"

namespace console {

namespace {

constexpr unsigned char escape_byte = 0x1b;
constexpr int mouse_report_bytes = 3;

bool is_parameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3f; }
bool is_intermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2f; }
bool is_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }

// The second code of a cursor key from its final letter, or -1.
int cursor_key(unsigned char final_byte) {
    switch (final_byte) {
        case 'A': return key_up;
        case 'B': return key_down;
        case 'C': return key_right;
        case 'D': return key_left;
        default: return -1;
    }
}

}  // namespace

void key_decoder::feed(unsigned char byte) {
    switch (state_) {
        case state::ground: feed_ground(byte); break;
        case state::escape: feed_escape(byte); break;
        case state::csi: feed_csi(byte); break;
        case state::ss3: feed_ss3(byte); break;
        case state::skip: feed_skip(); break;
    }
}

void key_decoder::time_out() {
    if (state_ == state::escape) keys_.push_back(key_escape);
    state_ = state::ground;
}

int key_decoder::take_key() {
    const int code = keys_.front();
    keys_.pop_front();
    return code;
}

void key_decoder::feed_ground(unsigned char byte) {
    if (byte == escape_byte)
        state_ = state::escape;
    else if (byte == '\r' || byte == '\n')
        keys_.push_back(key_enter);
    else if (byte != 0)  // NUL (Ctrl-@) is no key of the game and would read as an extended prefix
        keys_.push_back(byte);
}

void key_decoder::feed_escape(unsigned char byte) {
    if (byte == '[') {
        start_sequence(state::csi);
    } else if (byte == 'O') {
        start_sequence(state::ss3);
    } else if (byte == escape_byte) {
        // Escape pressed twice: the first one stands alone.
        keys_.push_back(key_escape);
    } else {
        state_ = state::ground;  // a key pressed with Alt
    }
}

void key_decoder::feed_csi(unsigned char byte) {
    if (is_parameter(byte)) {
        if (parameter_count_ < max_parameters)
            parameters_[parameter_count_++] = static_cast<char>(byte);
        else
            unusual_ = true;
    } else if (is_intermediate(byte)) {
        unusual_ = true;
    } else if (is_final(byte)) {
        finish_csi(byte);
    } else {
        abandon_sequence(byte);
    }
}

void key_decoder::feed_ss3(unsigned char byte) {
    if (is_parameter(byte))
        unusual_ = true;
    else if (is_final(byte))
        finish_ss3(byte);
    else
        abandon_sequence(byte);
}

void key_decoder::feed_skip() {
    if (--bytes_to_skip_ == 0) state_ = state::ground;
}

void key_decoder::finish_csi(unsigned char final_byte) {
    state_ = state::ground;
    if (unusual_) return;
    if (parameter_count_ == 0) {
        if (cursor_key(final_byte) >= 0)
            emit_extended(cursor_key(final_byte));
        else if (final_byte == 'M')
            skip_bytes(mouse_report_bytes);
        else if (final_byte == '[')
            skip_bytes(1);
    } else if (final_byte == '~' && parameter_count_ == 1) {
        if (parameters_[0] == '2') emit_extended(key_insert);
        if (parameters_[0] == '3') emit_extended(key_delete);
    }
}

void key_decoder::finish_ss3(unsigned char final_byte) {
    state_ = state::ground;
    if (!unusual_ && cursor_key(final_byte) >= 0) emit_extended(cursor_key(final_byte));
}

void key_decoder::start_sequence(state kind) {
    state_ = kind;
    parameter_count_ = 0;
    unusual_ = false;
}

void key_decoder::abandon_sequence(unsigned char byte) {
    state_ = byte == escape_byte ? state::escape : state::ground;
}

void key_decoder::skip_bytes(int count) {
    state_ = state::skip;
    bytes_to_skip_ = count;
}

void key_decoder::emit_extended(int second_code) {
    keys_.push_back(key_extended);
    keys_.push_back(second_code);
}

}  // namespace console
