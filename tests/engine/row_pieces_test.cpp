// A row's squares read as bits, against the squares read one by one, on
// rows of every length a board can have and of every character a record
// or a bad record can hold.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "row_pieces.h"

namespace {

using reader = lorbo::row_pieces (*)(const char *, int, int, char, char);

// Each way of reading, on rows followed by squares that may be read on
// into (the next rows of a board) or not.
void check_reader(reader read) {
    std::mt19937 rng(41);
    const std::string alphabet{".-wbWBxX\x01\x7f\x80\xff", 12};
    for (int size = 1; size <= lorbo::max_board_size; ++size) {
        for (int sample = 0; sample < 50; ++sample) {
            const int beyond = sample % 3 == 0 ? 0 : static_cast<int>(rng() % 20);
            std::string squares;
            for (int j = 0; j < size + beyond; ++j) squares += alphabet[rng() % alphabet.size()];
            for (const char side : {'w', 'b'}) {
                const char other = side == 'w' ? 'b' : 'w';
                const lorbo::row_pieces found = read(squares.data(), size, size + beyond, side, other);
                for (int j = 0; j < 64; ++j) {
                    const bool inside = j < size;
                    const char ch = inside ? squares[static_cast<std::size_t>(j)] : '\0';
                    const auto bit = [j](std::uint64_t bits) { return ((bits >> j) & 1u) != 0; };
                    SCOPED_TRACE("size " + std::to_string(size) + " column " + std::to_string(j));
                    ASSERT_EQ(bit(found.own), inside && (ch == side || ch == side - 'a' + 'A'));
                    ASSERT_EQ(bit(found.other), inside && (ch == other || ch == other - 'a' + 'A'));
                    ASSERT_EQ(bit(found.empty), inside && ch == '.');
                    ASSERT_EQ(bit(found.own_men), inside && ch == side);
                }
            }
        }
    }
}

TEST(RowPieces, EveryBitIsTheSquareOfItsColumn) {
    {
        SCOPED_TRACE("by words");
        check_reader(lorbo::pieces_in_row_by_words);
    }
#if defined(__SSE2__)
    SCOPED_TRACE("by vectors");
    check_reader(lorbo::pieces_in_row_by_vectors);
#endif
}

TEST(RowPieces, PlayingColumnsFollowTheRowsParity) {
    for (int row = 0; row < 4; ++row)
        for (int j = 0; j < 64; ++j)
            EXPECT_EQ(((lorbo::playing_columns(row) >> j) & 1u) != 0, (row + j) % 2 == 0) << row << "," << j;
}

}  // namespace
