// Composed positions and an exhaustive look-ahead to check the searching
// player against.
#pragma once

#include <random>
#include <vector>

#include "piece_layout.h"
#include "turns.h"

namespace composed {

using piece_layout::piece;

// A board of `size` with '.' on the playing squares, '-' on the others, and
// the pieces given.
lorbo::board_position board(int size, char side, const std::vector<piece> &pieces);

// True when the side to move wins within `turns` of its own turns whatever
// the other side plays (every line looked at, no pruning).
bool wins_within(const lorbo::board_position &pos, int turns);
// True when the side to move loses within `turns` turns of the other side
// (zero: it has lost already).
bool loses_within(const lorbo::board_position &pos, int turns);

// The same position seen from the other side: the board turned half round,
// the colours and the side to move swapped.
lorbo::board_position mirrored(const lorbo::board_position &pos);

// A position reached by `plies` random turns from the start of `size` (fewer
// when the game ends first).
lorbo::board_position random_game_position(int size, int plies, std::mt19937_64 &random);

}  // namespace composed
