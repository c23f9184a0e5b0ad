// The static value of a position for the side to move, in hundredths of a
// man, on any board size.
#pragma once

#include "turns.h"

namespace lorbo::search {

constexpr int man_value = 100;
constexpr int king_value = 330;  // a flying king is worth several men

int evaluate(const board_position &pos);

}  // namespace lorbo::search
