// The legal turn a written turn names, found without listing every turn of
// the position where the set's listing can follow one turn by its landings
// (the house rules'): a long game on a large board, full of kings, is then
// replayed in a time that grows with its own turns, not with every turn its
// positions have.
#pragma once

#include "notation.h"
#include "rule_set.h"
#include "turns.h"

namespace lorbo {

class turn_follower {
public:
    // The legal turn of `pos` under `rules` that `w` writes in full (every
    // landing, and ':' exactly for a capture), when the rules' listing can
    // follow it alone: it is then turn 0 of the list returned, and the only
    // one.  Nullptr when it cannot be followed so: the caller lists every
    // turn, which also tells what refuses a turn that is not legal.
    const turn_list *follow(const board_position &pos, const rule_set &rules, const written_turn &w);

private:
    turn_course course_;
};

}  // namespace lorbo
