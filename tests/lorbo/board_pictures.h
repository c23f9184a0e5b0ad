// Positions for lorbo's tests, drawn as the screen shows them.
#pragma once

#include <string>
#include <vector>

#include "turns.h"

namespace pictures {

// Rows top first (board row n - 1 first), one character per square; the
// size is the number of rows.
lorbo::board_position position(const std::vector<std::string> &rows, char side);
// The usual 8 x 8 start, white to move.
lorbo::board_position start_8x8();

}  // namespace pictures
