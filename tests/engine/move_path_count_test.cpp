// The move-path count through the turn enumeration, against the known totals
// from the starting position, and against the count of every choice walked
// through the engine's own turn execution on positions with kings, long
// capture chains and forced captures.
#include <gtest/gtest.h>

#include "case_name.h"
#include "move_paths.h"
#include "path_count.h"
#include "position.h"
#include "recording_console.h"
#include "scripted_front.h"

namespace {

using lorbo::int16;

const std::vector<std::string> starting_position = {
    "-b-b-b-b", "b-b-b-b-", "-b-b-b-b", ".-.-.-.-", "-.-.-.-.", "w-w-w-w-", "-w-w-w-w", "w-w-w-w-",
};

TEST(MovePathCount, ThroughTheEnumerationFromTheStartMatchesThePublishedCounts) {
    const std::uint64_t expected[] = {7, 49, 302, 1469, 7482, 37986, 190146};
    lorbo::path_counter counter;
    const lorbo::board_position start = position::value(starting_position, 'w');
    for (int depth = 1; depth <= 7; ++depth)
        EXPECT_EQ(counter.count(start, depth), expected[depth - 1]) << "depth " << depth;
    EXPECT_EQ(counter.count(start, 0), 1U);
}

// The walk plays every turn through do_step with a front end that takes
// every choice in turn: the count the enumeration must equal.
std::uint64_t walked_paths(const std::vector<std::string> &rows, const char *side, int depth) {
    recording_console::reset();
    scripted_front::reset();
    scripted_front::next_turn = move_paths::choose_move;
    scripted_front::next_turn_ij = move_paths::choose_landing;
    position::set(rows, side);
    const std::uint64_t paths = move_paths::path_counter(depth).count(depth).paths;
    position::clear();
    recording_console::reset();
    scripted_front::screens.clear();
    return paths;
}

struct walked_case {
    const char *name;
    std::vector<std::string> rows;
    char side;
    int depth;
};

void PrintTo(const walked_case &c, std::ostream *os) { *os << c.name; }

class EnumerationAgainstTheWalk : public testing::TestWithParam<walked_case> {};

TEST_P(EnumerationAgainstTheWalk, CountsTheSamePaths) {
    const walked_case &c = GetParam();
    const char side[] = {c.side, '\0'};
    const std::uint64_t walked = walked_paths(c.rows, side, c.depth);
    EXPECT_GT(walked, 0U);
    EXPECT_EQ(lorbo::path_counter().count(position::value(c.rows, c.side), c.depth), walked);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EnumerationAgainstTheWalk,
    testing::Values(
        walked_case{"start_8", starting_position, 'w', 5},
        // A king with five landings after its capture, two of them going on.
        walked_case{"king_landings",
                    {"-.-.-.-.", ".-.-.-.-", "-b-.-.-.", ".-.-.-b-", "-.-.-.-.", ".-b-.-.-", "-.-.-.-.", "W-.-.-.-"},
                    'w',
                    4},
        // A man's forced chain onto the far row, on backwards as a man.
        walked_case{"crowned_at_end",
                    {"-.-.-.-.", ".-.-b-b-", "-.-w-.-.", ".-.-.-.-", "-b-.-.-.", ".-.-.-.-", "-.-.-.-.", ".-.-.-.-"},
                    'w',
                    5},
        // Kings and men of both sides, black to move, with captures either way.
        walked_case{"kings_both_sides",
                    {"-.-.-b-.", ".-W-.-.-", "-b-.-b-.", ".-.-w-.-", "-B-.-.-.", "w-.-b-.-", "-.-w-.-W", "w-.-.-.-"},
                    'b',
                    4},
        // A 10 x 10 middle game with long diagonals for the kings.
        walked_case{"ten_by_ten",
                    {"-b-b-.-b-b", "b-.-b-.-.-", "-.-b-.-.-.", ".-.-.-B-.-", "-.-.-.-b-.", ".-w-.-.-.-", "-.-W-.-w-.",
                     "w-.-.-.-.-", "-w-.-w-.-w", "w-w-.-.-w-"},
                    'w',
                    3}),
    test_support::case_name);

}  // namespace
