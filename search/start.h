// The starting position of a board of any size: men on the playing squares
// ((row + column) even) of the (size - 2) / 2 rows nearest each side, white
// on rows 0 up, '-' on the squares never played on; white to move.
#pragma once

#include "turns.h"

namespace lorbo::search {

board_position starting_position(int16 size);

}  // namespace lorbo::search
