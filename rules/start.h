// The usual start of a board: men on `men_rows` rows each side.
#pragma once

#include "position.h"

namespace lorbo::rules {

template <class G>
constexpr position<G> starting_position(int men_rows, side first) {
    position<G> pos;
    for (int row = 0; row < men_rows; ++row) {
        pos.white |= G::row_squares(row);
        pos.black |= G::row_squares(G::size - 1 - row);
    }
    pos.to_move = first;
    return pos;
}

}  // namespace lorbo::rules
