// The front end of the move-path count: nothing drawn, every choice walked.
#include "lorbo.h"
#include "move_paths.h"

namespace lorbo {

void show_screen(int16, int16, int16, int16) {}

int16 get_next_turn(int16 *fi, int16 *fj, int16 *ti, int16 *tj) { return move_paths::choose_move(fi, fj, ti, tj); }

int16 get_next_turn_ij(int16 fi, int16 fj, int16 *ti, int16 *tj) { return move_paths::choose_landing(fi, fj, ti, tj); }

}  // namespace lorbo
