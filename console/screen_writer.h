// Collects what is drawn on the screen and sends it to the terminal in one
// write(2), so that a redraw never shows half-drawn.  The cursor is hidden
// while a batch draws and shown again at its end, on whatever square the
// batch left it.  It also tracks the lowest line drawn on, so that the
// cursor can be left below the board on the way out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

class screen_writer {
public:
    explicit screen_writer(int fd) : fd_(fd) {}

    void clear();                            // cursor to column 1, line 1
    void set_color(int palette);             // 0-15; foreground only
    void text(std::string_view characters);  // at the cursor, in the current colour
    void new_line();                         // column 1 of the next line
    void move_cursor(int column, int line);  // both 1-based
    void flush();
    // Sends what is buffered, then puts the cursor at column 1 of the line
    // below everything drawn, visible and in the default colour; afterwards
    // the screen counts as not drawn on.
    void leave();

    // Where leave() would put the cursor, as a number format_leave reads:
    // a signal handler, which must not touch this object, keeps a copy.
    // A positive anchor is the lowest line drawn on.
    int exit_anchor() const;
    static constexpr int anchor_untouched = -2;   // nothing drawn: leave the screen alone
    static constexpr int anchor_break_line = -1;  // line unknown, something on it: break it
    static constexpr int anchor_stay = 0;         // nothing drawn: the cursor stays
    static constexpr std::size_t leave_capacity = 40;
    // Writes the bytes that leave the cursor at `anchor` into `out`
    // (leave_capacity bytes) and returns their count.  Async-signal-safe.
    static std::size_t format_leave(int anchor, char *out);

private:
    void append(std::string_view bytes);
    void note_drawn_character(char character);
    void write_all(const char *bytes, std::size_t size) const;

    int fd_;
    std::string buffer_;
    bool touched_ = false;      // anything drawn since the last leave()
    int line_ = 0;              // the cursor's line, 0 while unknown
    int lowest_line_ = 0;       // lowest line drawn on since the clear, 0 for none
    bool drawn_on_unknown_line_ = false;
};

}  // namespace console
