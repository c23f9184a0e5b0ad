// The listing of complete turns under the rule sets the draughts
// federations play (every set but the house rules, whose listing is
// turns.h's): men forward or both ways, flying or short kings, taken pieces
// left on the board until the turn ends, crowning on arrival, at the end
// or ending the turn, the capture of the most pieces, and sequences that
// differ only in the order of the pieces taken listed once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "rule_set.h"

namespace lorbo {

// True when `rules` move and capture as the house rules do: their turns are
// the house listing's (turns.h).
bool listed_as_house(const rule_set &rules);

// As legal_turns, under a set that is not listed as the house rules.  A
// blocked side's position gives game_patted here; rule_set.cpp turns that
// into the set's result.  Throws std::invalid_argument for a bad shape (as
// the house listing does) and for rules this listing does not play (a king
// made to land where it captures again across the whole side).
void list_national_turns(const board_position &pos, const rule_set &rules, turn_list &out, std::size_t most,
                         std::uint64_t steps);
position_outlook national_outlook(const board_position &pos, const rule_set &rules);
// As follow_turn (rule_set.h), under a set that is not listed as the house rules.
void follow_national_turn(const board_position &pos, const rule_set &rules, square from,
                          std::span<const square> landings, turn_course &out);
// The number of turns list_national_turns lists, without building them.
std::size_t count_national_turns(const board_position &pos, const rule_set &rules);
// The moves without a capture of the side to move of `pos`, which every
// set's men and kings make alike (men one square forward, kings as far as
// `rules` let them), and whether a capture is due instead, which every set
// with men capturing backward and flying kings finds alike too: what the
// turns are when none captures.  No steps for a finished game.
struct step_count {
    bool capture_due = false;
    std::size_t steps = 0;  // when no capture is due
};
step_count count_steps(const board_position &pos, const rule_set &rules);

}  // namespace lorbo
