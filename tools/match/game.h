// One game of a match, played through the engine's turn enumeration.
#pragma once

#include <cstdint>
#include <random>

#include "contender.h"

namespace lorbo::match {

// How a game ended.
enum class ending : std::uint8_t {
    result,      // won, lost or blocked, as the position says
    repetition,  // the same position, the same side to move, as often as the rules allow
    move_count,  // a move-count rule of the set
    turn_limit,  // none of these within the match's turn limit
};

struct game_summary {
    int16 result = game_on;  // game_on: drawn by a rule, or stopped at the turn limit
    ending by = ending::turn_limit;
    int turns = 0;
};

// Every choice is made among the turns the search weighs (the first that fit
// in a list, all of them on any usual board), so that a board of kings with
// more capture sequences than memory holds is played as readily as any.  A
// position where none is found within that work throws too_many_turns
// (listing_budget.h).

// `plies` random turns from `start`, kept only when a short search under
// `rules` finds neither side clearly ahead.
board_position balanced_opening(const board_position &start, const rule_set &rules, int plies,
                                std::mt19937_64 &random);

// A game under `rules`, its draw rules applied after every turn.
game_summary play_game(board_position pos, const rule_set &rules, contender &white, contender &black, int turn_limit);

}  // namespace lorbo::match
