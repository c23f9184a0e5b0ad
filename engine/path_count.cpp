#include "path_count.h"

#include <new>

#include "listing_budget.h"

namespace lorbo {

std::uint64_t path_counter::count(const board_position &start, int depth, const rule_set &rules) {
    if (depth <= 0) return 1;
    rules_ = &rules;
    const auto levels = static_cast<std::size_t>(depth) + 1;
    if (lists_.size() < levels) lists_.resize(levels);
    if (positions_.size() < levels) positions_.resize(levels);
    positions_[static_cast<std::size_t>(depth)] = start;
    return walk(depth);
}

std::uint64_t path_counter::walk(int depth) {
    const auto level = static_cast<std::size_t>(depth);
    // Each turn of the last level ends one path: they are counted, not built.
    if (depth == 1) return count_turns(positions_[level], *rules_);
    turn_list &turns = lists_[level];
    // The lists of all levels share the memory bound.
    legal_turns(positions_[level], *rules_, turns,
                turns_that_fit(positions_[level].size, turn_list_bytes / static_cast<std::size_t>(depth)));
    if (turns.cut_short()) throw too_many_turns();
    std::uint64_t paths = 0;
    for (std::size_t k = 0; k < turns.size(); ++k) {
        board_position &next = positions_[level - 1];
        next = positions_[level];
        play_in_place(next, turns[k]);
        paths += walk(depth - 1);
    }
    return paths;
}

}  // namespace lorbo
