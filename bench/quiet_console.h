// A console for the benchmarks: it draws nothing and never waits, and no key
// is ever waiting.  The only key the engine asks for on such a console is
// the one game_finish waits for when the game is over, so read_key ends the
// game by throwing game_over instead of returning.
#pragma once

namespace quiet_console {

struct game_over {};

}  // namespace quiet_console
