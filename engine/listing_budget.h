// The memory bound of a program that needs every turn of a position: on a
// large board, kings can have more complete capture sequences than any
// memory holds (a 50 x 50 board with 40 kings a side has more than a
// hundred million).  A list of every turn takes at most turn_list_bytes;
// a position whose turns do not fit is refused as running out of memory
// would be, with std::bad_alloc, which each program reports as "not enough
// memory" (status 2) without touching the record.
//
// A listing also has a bound on its work (listing_steps, turns.h): past
// it, or past the memory bound, a program that needs every turn is refused
// with too_many_turns.  It is a std::bad_alloc, so that a program that
// tells only of memory still refuses the position cleanly; one that tells
// them apart says "too many turns to list".
#pragma once

#include <cstddef>
#include <new>

#include "rule_set.h"

namespace lorbo {

constexpr std::size_t turn_list_bytes = std::size_t{256} << 20;

class too_many_turns : public std::bad_alloc {
public:
    const char *what() const noexcept override { return "too many turns to list"; }
};

// The most turns of a board of `size` that fit in `bytes` (a turn keeps
// its board and its squares).
std::size_t turns_that_fit(int16 size, std::size_t bytes = turn_list_bytes);

// Every turn of `pos`, as legal_turns lists them; throws too_many_turns
// when they do not fit in turn_list_bytes or take more work than a
// listing may do.
void every_turn(const board_position &pos, const rule_set &rules, turn_list &out);
void every_turn(const board_position &pos, turn_list &out);

}  // namespace lorbo
