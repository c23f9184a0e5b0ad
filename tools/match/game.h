// One game of a match, played through the engine's turn enumeration.
#pragma once

#include <cstdint>
#include <random>

#include "contender.h"

namespace lorbo::match {

struct game_outcome {
    int16 result = game_on;  // game_on: stopped at the turn limit
    int turns = 0;
};

// `plies` random turns from the start of a board of `size`, kept only when
// a short search finds neither side clearly ahead.
board_position balanced_opening(int16 size, int plies, std::mt19937_64 &random);

game_outcome play_game(board_position pos, contender &white, contender &black, int turn_limit);

}  // namespace lorbo::match
