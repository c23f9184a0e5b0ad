// The keyboard look of the random player's display: Escape stops the run.
#include "console.h"
#include "random.h"

namespace lorbo::random_player {

void poll_key() {
    if (!console::key_waiting()) return;
    int key = console::read_key();
    if (key == console::key_extended) key = console::read_key();
    if (key == console::key_escape) exit_game();
}

}  // namespace lorbo::random_player
