// Which squares of a board row hold whose pieces, eight squares at a time:
// the enumeration reads a row's occupancy as bits, so that it visits the
// pieces of the side to move without a test on every empty square.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "lorbo.h"

namespace lorbo {

static_assert(max_board_size <= 64, "a row's squares are bits of one 64-bit word");

namespace row_bits {

constexpr std::uint64_t low_seven = 0x7F7F7F7F7F7F7F7Full;

constexpr std::uint64_t every_byte(char ch) { return 0x0101010101010101ull * static_cast<unsigned char>(ch); }

// The high bit of each byte of `v` set exactly where that byte is zero.
constexpr std::uint64_t zero_bytes(std::uint64_t v) { return ~(((v & low_seven) + low_seven) | v | low_seven); }

// The high bits of the eight bytes as eight bits, byte 0 lowest.
constexpr std::uint64_t gather_high_bits(std::uint64_t m) { return ((m >> 7) * 0x0102040810204080ull) >> 56; }

// Up to eight squares from `squares`, the first in the lowest byte.
inline std::uint64_t load(const char *squares, int count) {
    std::uint64_t word = 0;
    if (count >= 8) std::memcpy(&word, squares, 8);
    else std::memcpy(&word, squares, static_cast<std::size_t>(count));
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

}  // namespace row_bits

// The squares of one row holding a man or a king of `side` ('w' or 'b'),
// of the other side, and the empty ones, as bits: bit j for column j (rows
// of up to 64 squares; boards have at most max_board_size).
struct row_pieces {
    std::uint64_t own = 0;
    std::uint64_t other = 0;
    std::uint64_t empty = 0;
};

inline row_pieces pieces_in_row(const char *row, int size, char side, char other) {
    using namespace row_bits;
    // A king's letter and its man's differ in one bit alone: setting it in
    // every square matches both, and no other character becomes either.
    constexpr char king_bit = 'a' - 'A';
    row_pieces found;
    for (int start = 0; start < size; start += 8) {
        const std::uint64_t word = load(row + start, size - start);
        const std::uint64_t folded = word | every_byte(king_bit);
        const auto holds = [folded](char man) { return gather_high_bits(zero_bytes(folded ^ every_byte(man))); };
        found.own |= holds(side) << start;
        found.other |= holds(other) << start;
        found.empty |= gather_high_bits(zero_bytes(word ^ every_byte('.'))) << start;
    }
    return found;
}

// The playing squares of row `row` as bits: the columns of the row's parity.
constexpr std::uint64_t playing_columns(int row) { return row % 2 == 0 ? 0x5555555555555555ull : 0xAAAAAAAAAAAAAAAAull; }

}  // namespace lorbo
