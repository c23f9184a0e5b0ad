// The turn execution and both generators checked together by counting every
// distinct way to play a number of turns from the starting position.
#include <gtest/gtest.h>

#include "move_paths.h"
#include "position.h"
#include "recording_console.h"
#include "scripted_front.h"

namespace {

const std::vector<std::string> starting_position = {
    "-b-b-b-b",
    "b-b-b-b-",
    "-b-b-b-b",
    "--------",
    "--------",
    "w-w-w-w-",
    "-w-w-w-w",
    "w-w-w-w-",
};

std::vector<std::string> with_empty_squares(std::vector<std::string> rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows.size(); ++c)
            // Playing squares are those with board row + column even; the
            // picture's row r is board row n - 1 - r.
            if ((rows.size() - 1 - r + c) % 2 == 0 && rows[r][c] == '-') rows[r][c] = '.';
    return rows;
}

TEST(MovePathCount, FromTheStartingPositionMatchesThePublishedCounts) {
    recording_console::reset();
    scripted_front::reset();
    scripted_front::next_turn = move_paths::choose_move;
    scripted_front::next_turn_ij = move_paths::choose_landing;
    position::set(with_empty_squares(starting_position), "w");
    const std::uint64_t expected[] = {7, 49, 302, 1469, 7482, 37986};
    for (int depth = 1; depth <= 6; ++depth) {
        EXPECT_EQ(move_paths::path_counter(depth).count(depth).paths, expected[depth - 1]) << "depth " << depth;
        recording_console::reset();
        scripted_front::screens.clear();
    }
    position::clear();
}

}  // namespace
