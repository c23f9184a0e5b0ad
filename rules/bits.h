// The few operations the rules need on a bit set of squares, for a 64-bit
// word and for the 128-bit word of the largest board kept in one word.
#pragma once

#include <bit>
#include <cstdint>

namespace lorbo::rules {

__extension__ using uint128 = unsigned __int128;

constexpr int lowest_bit(std::uint64_t w) { return std::countr_zero(w); }
constexpr int bit_count(std::uint64_t w) { return std::popcount(w); }

constexpr int lowest_bit(uint128 w) {
    const auto low = static_cast<std::uint64_t>(w);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(w >> 64));
}
constexpr int bit_count(uint128 w) {
    return std::popcount(static_cast<std::uint64_t>(w)) + std::popcount(static_cast<std::uint64_t>(w >> 64));
}

template <class Word>
constexpr Word bit_at(int index) {
    return Word{1} << index;
}

template <class Word>
constexpr bool has_bit(Word w, int index) {
    return ((w >> index) & 1) != 0;
}

// Calls visit(index) for each set bit, lowest first.
template <class Word, class Visit>
constexpr void for_each_bit(Word w, Visit &&visit) {
    while (w != 0) {
        visit(lowest_bit(w));
        w &= w - 1;
    }
}

}  // namespace lorbo::rules
