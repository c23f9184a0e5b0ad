// Whether a position can start a game, as the set-up editor and the PDN
// reader check it: each side has a piece and no more than it starts with,
// no man stands on the row where it would be crowned, and the side to move
// can move.
#pragma once

#include <string>

#include "notation.h"
#include "rule_set.h"

namespace lorbo {

// Why `pos` cannot start a game under `rules`, in words for the message
// line and the PDN reader; empty when it can.  Squares are named as `notation` writes them.
std::string setup_fault(const board_position &pos, const rule_set &rules, const set_notation &notation);

// The most pieces a side may have on a board of `size` under `rules`: the
// men it starts with.
int most_pieces(int16 size, const rule_set &rules);

}  // namespace lorbo
