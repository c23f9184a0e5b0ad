// The legal turn a written turn names, found by following its landings
// rather than listing every turn of the position: a long game on a large
// board, full of kings, is then replayed in a time that grows with its own
// turns, not with every turn its positions have.
#pragma once

#include "notation.h"
#include "rule_set.h"
#include "turns.h"

namespace lorbo {

class turn_follower {
public:
    // The legal turn of `pos` under `rules` that `w` writes in full (every
    // landing, and ':' exactly for a capture): it is then turn 0 of the list
    // returned, and the only one.  Nullptr when `w` makes no whole turn so
    // (a capture written by its ends alone, or no legal turn): the caller
    // lists every turn, which also tells what refuses a turn that is not
    // legal.
    const turn_list *follow(const board_position &pos, const rule_set &rules, const written_turn &w);

private:
    turn_course course_;
};

}  // namespace lorbo
