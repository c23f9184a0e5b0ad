// Where the playing squares of an N x N board sit in one word.  Square
// (row, column), row 0 being white's home row and (0, 0) a playing square,
// is bit (row * (N + 1) + column) / 2: each pair of rows takes N + 1 bits,
// the last of them a padding square that is no square of the board, so
// that one step along a diagonal is one shift of the whole set and a step
// off the side of the board lands on padding.
#pragma once

#include <cstdint>

#include "bits.h"

namespace lorbo::rules {

template <int N, class Word>
struct geometry {
    static_assert(N % 2 == 0 && N >= 4, "boards have an even number of rows");
    using word = Word;
    static constexpr int size = N;
    static constexpr int frame_bits = (N * (N + 1)) / 2;  // the bits from the first square to past the last
    static_assert(frame_bits <= static_cast<int>(sizeof(Word) * 8), "the board does not fit in the word");

    // The steps along the diagonals, as seen from white's side.
    static constexpr int up_left = N / 2;
    static constexpr int up_right = N / 2 + 1;
    static constexpr int down_left = -(N / 2 + 1);
    static constexpr int down_right = -(N / 2);
    static constexpr int directions[4] = {up_left, up_right, down_left, down_right};

    static constexpr int index(int row, int col) { return (row * (N + 1) + col) / 2; }
    static constexpr int row_of(int index) { return (2 * index) / (N + 1); }
    static constexpr int col_of(int index) { return 2 * index - row_of(index) * (N + 1); }

    static constexpr word row_squares(int row) {
        word w = 0;
        for (int col = row % 2; col < N; col += 2) w |= bit_at<word>(index(row, col));
        return w;
    }
    static constexpr word all_rows() {
        word w = 0;
        for (int row = 0; row < N; ++row) w |= row_squares(row);
        return w;
    }
    static constexpr word squares = all_rows();
    static constexpr word white_far_row = row_squares(N - 1);
    static constexpr word black_far_row = row_squares(0);

    // True when `index` is a square of the board (not padding, not off it).
    static constexpr bool on_board(int index) {
        return static_cast<unsigned>(index) < static_cast<unsigned>(frame_bits) && has_bit(squares, index);
    }

    // Every square of `set` moved one step in direction D, those that leave
    // the board dropped.
    template <int D>
    static constexpr word shifted(word set) {
        if constexpr (D > 0) return (set << D) & squares;
        else return (set >> -D) & squares;
    }
};

using board8 = geometry<8, std::uint64_t>;
using board10 = geometry<10, std::uint64_t>;
using board12 = geometry<12, uint128>;

}  // namespace lorbo::rules
