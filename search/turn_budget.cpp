#include <algorithm>

#include "search.h"

namespace lorbo::search {

namespace {

constexpr std::size_t list_bytes = std::size_t{1} << 20;
constexpr std::size_t fewest_turns = 256;
constexpr std::size_t bytes_per_turn_besides_board = 64;
constexpr std::uint64_t steps_per_listing = listing_steps >> 6;

std::size_t turns_listed(const board_position &pos) {
    const std::size_t area = static_cast<std::size_t>(pos.size) * static_cast<std::size_t>(pos.size);
    return std::max(fewest_turns, list_bytes / (area + bytes_per_turn_besides_board));
}

}  // namespace

void list_search_turns(const board_position &pos, turn_list &out, const rule_set &rules) {
    legal_turns(pos, rules, out, turns_listed(pos), steps_per_listing);
}

void list_root_turns(const board_position &pos, turn_list &out, const rule_set &rules) {
    legal_turns(pos, rules, out, turns_listed(pos), listing_steps);
}

}  // namespace lorbo::search
