// The random player's display with nothing drawn and no pause: the moves
// are still chosen by the random player's own get_next_turn and
// get_next_turn_ij.
#include "lorbo.h"

namespace lorbo {

void show_screen(int16, int16, int16, int16) {}

}  // namespace lorbo
