#include "screen_writer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace console {

namespace {

constexpr std::string_view hide_cursor = "\x1b[?25l";
constexpr std::string_view show_cursor = "\x1b[?25h";
constexpr std::string_view default_color = "\x1b[39m";
constexpr std::string_view home_and_erase = "\x1b[H\x1b[2J";
constexpr std::string_view line_break = "\r\n";

// The palette counts black, blue, green, cyan, red, magenta, brown, grey;
// ANSI counts black, red, green, yellow, blue, magenta, cyan, white.
constexpr int ansi_of_palette[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int ansi_foreground = 30;
constexpr int ansi_bright_foreground = 90;

std::size_t put(char *out, std::size_t at, std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), out + at);
    return at + bytes.size();
}

std::size_t put_number(char *out, std::size_t at, int number) {
    char digits[12];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0) out[at++] = digits[--count];
    return at;
}

}  // namespace

void screen_writer::clear() {
    append(home_and_erase);
    line_ = 1;
    lowest_line_ = 0;
    drawn_on_unknown_line_ = false;
}

void screen_writer::set_color(int palette) {
    if (palette < 0 || palette > 15) return;
    const int base = palette < 8 ? ansi_foreground : ansi_bright_foreground;
    char sequence[16];
    const int size = std::snprintf(sequence, sizeof sequence, "\x1b[%dm", base + ansi_of_palette[palette % 8]);
    append(std::string_view(sequence, static_cast<std::size_t>(size)));
}

void screen_writer::text(std::string_view characters) {
    if (characters.empty()) return;
    append(characters);
    for (const char character : characters) note_drawn_character(character);
}

void screen_writer::new_line() {
    append(line_break);
    if (line_ > 0) ++line_;
    drawn_on_unknown_line_ = false;
}

void screen_writer::move_cursor(int column, int line) {
    column = std::max(column, 1);
    line = std::max(line, 1);
    char sequence[32];
    const int size = std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", line, column);
    append(std::string_view(sequence, static_cast<std::size_t>(size)));
    line_ = line;
    drawn_on_unknown_line_ = false;
}

void screen_writer::flush() {
    if (buffer_.empty()) return;
    buffer_ += show_cursor;
    write_all(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void screen_writer::leave() {
    char bytes[leave_capacity];
    const std::size_t size = format_leave(exit_anchor(), bytes);
    if (size > 0) buffer_.append(bytes, size);
    if (!buffer_.empty()) write_all(buffer_.data(), buffer_.size());
    buffer_.clear();
    touched_ = false;
    line_ = 0;
    lowest_line_ = 0;
    drawn_on_unknown_line_ = false;
}

int screen_writer::exit_anchor() const {
    if (!touched_) return anchor_untouched;
    if (line_ == 0) return drawn_on_unknown_line_ ? anchor_break_line : anchor_stay;
    return lowest_line_;
}

std::size_t screen_writer::format_leave(int anchor, char *out) {
    if (anchor == anchor_untouched) return 0;
    std::size_t size = put(out, 0, default_color);
    if (anchor > 0) {
        // Go to the lowest line drawn on and break it: a plain move below
        // would stay on the last line when that is the terminal's last.
        size = put(out, size, "\x1b[");
        size = put_number(out, size, anchor);
        size = put(out, size, ";1H");
    }
    if (anchor > 0 || anchor == anchor_break_line) size = put(out, size, line_break);
    return put(out, size, show_cursor);
}

void screen_writer::append(std::string_view bytes) {
    if (buffer_.empty()) buffer_ += hide_cursor;
    buffer_ += bytes;
    touched_ = true;
}

void screen_writer::note_drawn_character(char character) {
    if (character == '\n') {
        if (line_ > 0) ++line_;
        drawn_on_unknown_line_ = false;
    } else if (character != '\r') {
        if (line_ > 0)
            lowest_line_ = std::max(lowest_line_, line_);
        else
            drawn_on_unknown_line_ = true;
    }
}

void screen_writer::write_all(const char *bytes, std::size_t size) const {
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t written = write(fd_, bytes + sent, size - sent);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            pollfd watch{fd_, POLLOUT, 0};
            poll(&watch, 1, -1);
        } else if (!(written < 0 && errno == EINTR)) {
            return;  // the terminal is gone; nothing more can be shown
        }
    }
}

}  // namespace console
