// A turn kept apart from the list it was found in, with what it takes to
// play it again without listing the position's turns anew.
#pragma once

#include <string>
#include <vector>

#include "turns.h"

namespace lorbo {

struct kept_turn {
    square from;
    std::vector<square> landings;  // every square the piece stops on, in order
    std::vector<square> captured;  // the pieces taken
    bool crowned = false;          // a man that ends the turn as a king

    // Turn `t`, listed for `pos`.
    static kept_turn of(const board_position &pos, const turn_view &t);
    // The turn as a list's view, its board after it being `board`.
    turn_view view(std::string_view board) const { return {from, landings, captured, crowned, board}; }
    friend bool operator==(const kept_turn &, const kept_turn &) = default;
};

// The squares of `pos` after `t`, a legal turn of it: as the listing leaves them.
std::string board_after(const board_position &pos, const kept_turn &t);

}  // namespace lorbo
