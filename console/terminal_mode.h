// The keyboard terminal's settings: raw, no-echo mode while the game runs,
// the old settings back on the way out.
#pragma once

namespace console::terminal_mode {

// When standard input is a terminal, saves its settings and switches it to
// raw, no-echo mode: keys arrive one byte at a time, unprocessed.  Ctrl-C
// and Ctrl-\ still raise their signals; Ctrl-Z does not suspend (the game
// gets byte 26), since a suspended run would leave the terminal raw.
// Nothing happens when standard input is not a terminal or is already raw.
void enter_raw();
// Puts the saved settings back, if raw mode is on.  Async-signal-safe.
void restore();

}  // namespace console::terminal_mode
