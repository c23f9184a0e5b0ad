#include "listing_budget.h"

#include <algorithm>
#include <new>

namespace lorbo {

namespace {

// A turn's entry and its landings and captures, a long capture sequence's
// included, besides its board.
constexpr std::size_t bytes_per_turn_besides_board = 512;

}  // namespace

std::size_t turns_that_fit(int16 size, std::size_t bytes) {
    const std::size_t area = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    return std::max<std::size_t>(1, bytes / (area + bytes_per_turn_besides_board));
}

void every_turn(const board_position &pos, const rule_set &rules, turn_list &out) {
    legal_turns(pos, rules, out, turns_that_fit(pos.size));
    if (out.cut_short()) throw too_many_turns();
}

void every_turn(const board_position &pos, turn_list &out) { every_turn(pos, house_rules(), out); }

}  // namespace lorbo
