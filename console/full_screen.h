// A program that owns the whole terminal window while it runs: the
// alternate screen, raw keys, and the window's events (a resize, a stop with
// Ctrl-Z and the continue after it).  Built on terminal_mode, key_reader and
// signal_guard; the terminal is put back on every way out (a normal exit, a
// signal that ends the run, and for as long as the program is stopped).
#pragma once

#include <string>
#include <string_view>

namespace console::full_screen {

struct window_size {
    int columns = 80;
    int lines = 24;
};

// Whether standard output is a terminal that can be drawn on: false, with
// the reason, for a file or pipe and for TERM unset or "dumb".
bool usable_terminal(std::string &why);

// Raw keys (Ctrl-Z still suspends), the alternate screen, the cursor hidden;
// the handlers for SIGWINCH, SIGTSTP and SIGCONT.  Once per run.
void start();
// Back to the normal screen and the terminal's own settings.  Safe to call
// when start() was not, and twice.
void finish();

window_size size();
// Sends a whole frame in one write.
void show(std::string_view bytes);

enum class event { key, redraw, time_out, input_ended };
struct input {
    event what = event::time_out;
    int key = 0;  // for event::key: a code as console::read_key gives it
};
// Waits up to `timeout_ms` (negative: no limit) for a key or for the window
// to need drawing again (resized, or back from a stop).  An extended key
// arrives as 0 and then its second code, as from console::read_key.
input wait(int timeout_ms);

}  // namespace console::full_screen
