// Positions for lorbo's tests, drawn as the screen shows them, and games
// played on from them by notation.
#pragma once

#include <string>
#include <vector>

#include "history.h"
#include "turns.h"

namespace pictures {

// Rows top first (board row n - 1 first), one character per square; the
// size is the number of rows.
lorbo::board_position position(const std::vector<std::string> &rows, char side);
// The usual 8 x 8 start, white to move.
lorbo::board_position start_8x8();

// Plays the legal turn of the game's present position written `text`;
// false when there is none.
bool play(lorbo::game::game_history &history, const std::string &text);

}  // namespace pictures
