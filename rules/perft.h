// perft: the number of ways to play `depth` turns from a position, every
// turn the generator lists counted once (those of the last level counted
// by count_turns, not listed).  The lists of every level are
// kept by the counter, so counting allocates only when it goes deeper than
// before.
#pragma once

#include <cstdint>
#include <vector>

#include "generator.h"

namespace lorbo::rules {

template <class R, class G>
class perft_counter {
public:
    // Plays each turn on a copy of the position.
    std::uint64_t count(const position<G> &pos, int depth) {
        if (depth <= 0) return 1;
        reserve(depth);
        return count_copying(pos, depth);
    }
    // The same, playing each turn with make and taking it back with unmake.
    std::uint64_t count_in_place(position<G> pos, int depth) {
        if (depth <= 0) return 1;
        reserve(depth);
        return count_making(pos, depth);
    }

private:
    void reserve(int depth) {
        if (lists_.size() < static_cast<std::size_t>(depth)) lists_.resize(static_cast<std::size_t>(depth));
    }

    std::uint64_t count_copying(const position<G> &pos, int depth) {
        move_list<G> &moves = lists_[static_cast<std::size_t>(depth - 1)];
        if (depth == 1) return count_turns<R>(pos, moves);
        generate<R>(pos, moves);
        std::uint64_t total = 0;
        for (const move<G> &m : moves) total += count_copying(after(pos, m), depth - 1);
        return total;
    }

    std::uint64_t count_making(position<G> &pos, int depth) {
        move_list<G> &moves = lists_[static_cast<std::size_t>(depth - 1)];
        if (depth == 1) return count_turns<R>(pos, moves);
        generate<R>(pos, moves);
        std::uint64_t total = 0;
        for (const move<G> &m : moves) {
            const undo<G> u = make(pos, m);
            total += count_making(pos, depth - 1);
            unmake(pos, m, u);
        }
        return total;
    }

    std::vector<move_list<G>> lists_;  // lists_[d]: the turns with d + 1 turns still to play
};

}  // namespace lorbo::rules
