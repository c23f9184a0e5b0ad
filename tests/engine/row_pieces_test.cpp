// A row's squares read as bits, against the squares read one by one, on
// rows of every length a board can have and of every character a record
// or a bad record can hold.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "row_pieces.h"

namespace {

TEST(RowPieces, EveryBitIsTheSquareOfItsColumn) {
    std::mt19937 rng(41);
    const std::string alphabet{".-wbWBxX\x01\x7f\x80\xff", 12};
    for (int size = 1; size <= lorbo::max_board_size; ++size) {
        for (int sample = 0; sample < 50; ++sample) {
            std::string row;
            for (int j = 0; j < size; ++j) row += alphabet[rng() % alphabet.size()];
            for (const char side : {'w', 'b'}) {
                const char other = side == 'w' ? 'b' : 'w';
                const lorbo::row_pieces found = lorbo::pieces_in_row(row.data(), size, side, other);
                for (int j = 0; j < 64; ++j) {
                    const char ch = j < size ? row[static_cast<std::size_t>(j)] : '\0';
                    const bool inside = j < size;
                    const auto bit = [j](std::uint64_t bits) { return ((bits >> j) & 1u) != 0; };
                    SCOPED_TRACE("size " + std::to_string(size) + " column " + std::to_string(j));
                    ASSERT_EQ(bit(found.own), inside && (ch == side || ch == side - 'a' + 'A'));
                    ASSERT_EQ(bit(found.other), inside && (ch == other || ch == other - 'a' + 'A'));
                    ASSERT_EQ(bit(found.empty), inside && ch == '.');
                }
            }
        }
    }
}

TEST(RowPieces, PlayingColumnsFollowTheRowsParity) {
    for (int row = 0; row < 4; ++row)
        for (int j = 0; j < 64; ++j)
            EXPECT_EQ(((lorbo::playing_columns(row) >> j) & 1u) != 0, (row + j) % 2 == 0) << row << "," << j;
}

}  // namespace
