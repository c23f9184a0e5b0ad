// Which squares of a board row hold whose pieces, many squares at a time:
// the enumeration reads a row's occupancy as bits, so that it visits the
// pieces of the side to move without a test on every empty square.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Eight squares from `squares`, the first in the lowest byte; those past
// `readable` read as '\0'.
inline std::uint64_t load(const char *squares, int readable) {
    std::uint64_t word = 0;
    if (readable >= 8) std::memcpy(&word, squares, 8);
    else std::memcpy(&word, squares, static_cast<std::size_t>(readable));
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Bits 0 to size - 1.
constexpr std::uint64_t first_bits(int size) { return size >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1; }

}  // namespace row_bits

// The squares of one row holding a man or a king of `side` ('w' or 'b'),
// of the other side, the empty ones and those of `side`'s men, as bits:
// bit j for column j (rows of up to 64 squares; boards have at most
// max_board_size).
struct row_pieces {
    std::uint64_t own = 0;
    std::uint64_t other = 0;
    std::uint64_t empty = 0;
    std::uint64_t own_men = 0;  // of `own`, the men
};

// A king's letter and its man's differ in one bit alone: setting it in
// every square matches both, and no other character becomes either.
constexpr char king_bit = 'a' - 'A';

// Eight squares at a time in a 64-bit word: the way on any processor.
inline row_pieces pieces_in_row_by_words(const char *row, int size, int readable, char side, char other) {
    using namespace row_bits;
    row_pieces found;
    for (int start = 0; start < size; start += 8) {
        const std::uint64_t word = load(row + start, readable - start);
        const std::uint64_t folded = word | every_byte(king_bit);
        const auto holds = [folded](char man) { return gather_high_bits(zero_bytes(folded ^ every_byte(man))); };
        found.own |= holds(side) << start;
        found.other |= holds(other) << start;
        found.empty |= gather_high_bits(zero_bytes(word ^ every_byte('.'))) << start;
        found.own_men |= gather_high_bits(zero_bytes(word ^ every_byte(side))) << start;
    }
    const std::uint64_t row_bits = first_bits(size);
    return {found.own & row_bits, found.other & row_bits, found.empty & row_bits, found.own_men & row_bits};
}

#if defined(__SSE2__)
// Sixteen squares at a time, where the processor compares them at once.
inline row_pieces pieces_in_row_by_vectors(const char *row, int size, int readable, char side, char other) {
    const __m128i kings = _mm_set1_epi8(king_bit), own_man = _mm_set1_epi8(side), other_man = _mm_set1_epi8(other),
                  empty = _mm_set1_epi8('.');
    const auto bits = [](__m128i equal) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(equal))); };
    row_pieces found;
    for (int start = 0; start < size; start += 16) {
        const int left = readable - start;
        __m128i squares;
        if (left >= 16) {
            squares = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + start));
        } else if (left >= 8) {
            squares = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(row + start));
            if (left > 8) {
                std::uint64_t rest = 0;
                std::memcpy(&rest, row + start + 8, static_cast<std::size_t>(left - 8));
                squares = _mm_unpacklo_epi64(squares, _mm_cvtsi64_si128(static_cast<long long>(rest)));
            }
        } else {
            std::uint64_t part = 0;
            std::memcpy(&part, row + start, static_cast<std::size_t>(left));
            squares = _mm_cvtsi64_si128(static_cast<long long>(part));
        }
        const __m128i folded = _mm_or_si128(squares, kings);
        found.own |= bits(_mm_cmpeq_epi8(folded, own_man)) << start;
        found.other |= bits(_mm_cmpeq_epi8(folded, other_man)) << start;
        found.empty |= bits(_mm_cmpeq_epi8(squares, empty)) << start;
        found.own_men |= bits(_mm_cmpeq_epi8(squares, own_man)) << start;
    }
    const std::uint64_t row_bits = row_bits::first_bits(size);
    return {found.own & row_bits, found.other & row_bits, found.empty & row_bits, found.own_men & row_bits};
}
#endif

// `readable`: how many squares from `row` on may be read, at least `size`
// (a board whose rows follow one another may let a row be read past its end).
inline row_pieces pieces_in_row(const char *row, int size, int readable, char side, char other) {
#if defined(__SSE2__)
    return pieces_in_row_by_vectors(row, size, readable, side, other);
#else
    return pieces_in_row_by_words(row, size, readable, side, other);
#endif
}

inline row_pieces pieces_in_row(const char *row, int size, char side, char other) {
    return pieces_in_row(row, size, size, side, other);
}

// The playing squares of row `row` as bits: the columns of the row's parity.
constexpr std::uint64_t playing_columns(int row) { return row % 2 == 0 ? 0x5555555555555555ull : 0xAAAAAAAAAAAAAAAAull; }

}  // namespace lorbo
