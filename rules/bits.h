// The few operations the rules need on a bit set of squares, for a 64-bit
// word and for the 128-bit word of the largest board kept in one word.
#pragma once

#include <bit>
#include <cstdint>

namespace lorbo::rules {

__extension__ using uint128 = unsigned __int128;

constexpr int lowest_bit(std::uint64_t w) { return std::countr_zero(w); }
// Without the processor's own instruction std::popcount is a library
// call; the counting in registers is faster than the call.
constexpr int bit_count(std::uint64_t w) {
#if defined(__POPCNT__)
    return std::popcount(w);
#else
    w -= (w >> 1) & 0x5555555555555555U;
    w = (w & 0x3333333333333333U) + ((w >> 2) & 0x3333333333333333U);
    w = (w + (w >> 4)) & 0x0f0f0f0f0f0f0f0fU;
    return static_cast<int>((w * 0x0101010101010101U) >> 56);
#endif
}

constexpr int lowest_bit(uint128 w) {
    const auto low = static_cast<std::uint64_t>(w);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(w >> 64));
}
constexpr int bit_count(uint128 w) {
    return bit_count(static_cast<std::uint64_t>(w)) + bit_count(static_cast<std::uint64_t>(w >> 64));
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
