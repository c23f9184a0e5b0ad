// The king landing analysis: how many capture landings the king would have
// from its landing square once the captured piece is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "piece_layout.h"
#include "position.h"

namespace {

using lorbo::int16;
using piece_layout::piece;

struct landing_case {
    const char *name;
    std::vector<piece> pieces;  // the king and the captured piece included
    const char *side;
    int16 ki, kj;  // the king before the capture
    int16 ti, tj;  // its landing square
    int16 ei, ej;  // the piece it captures
    int16 further_landings;
};

void PrintTo(const landing_case &c, std::ostream *os) { *os << c.name; }

class LandingAnalysis : public ::testing::TestWithParam<landing_case> {};

TEST_P(LandingAnalysis, CountsTheFurtherLandingsAndLeavesTheBoardAlone) {
    const landing_case &c = GetParam();
    position::set(piece_layout::picture(8, c.pieces), c.side);
    const std::vector<std::string> before = position::picture();
    int16 count = -7;

    lorbo::create_adv_step_matrix_ij(c.ki, c.kj, c.ti, c.tj, c.ei, c.ej, &count);

    EXPECT_EQ(count, c.further_landings);
    EXPECT_EQ(position::picture(), before);
    position::clear();
}

// Most cases: the white king on (0, 0) takes the man on (1, 1) and lands on
// (2, 2); what lies on the long diagonal beyond decides the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, LandingAnalysis,
    ::testing::Values(
        landing_case{"nothing_further", {{0, 0, 'W'}, {1, 1, 'b'}}, "w", 0, 0, 2, 2, 1, 1, 0},
        landing_case{"two_free_squares_up_to_the_edge", {{0, 0, 'W'}, {1, 1, 'b'}, {5, 5, 'b'}}, "w", 0, 0, 2, 2, 1, 1, 2},
        landing_case{"two_free_squares_then_a_piece", {{0, 0, 'W'}, {1, 1, 'b'}, {4, 4, 'b'}, {7, 7, 'w'}}, "w", 0, 0, 2, 2, 1, 1,
                     2},
        landing_case{"only_the_free_edge_square", {{0, 0, 'W'}, {1, 1, 'b'}, {6, 6, 'b'}}, "w", 0, 0, 2, 2, 1, 1, 1},
        landing_case{"enemy_on_the_edge_square", {{0, 0, 'W'}, {1, 1, 'b'}, {0, 4, 'b'}, {7, 7, 'B'}}, "w", 0, 0, 2, 2, 1, 1, 0},
        landing_case{"enemy_followed_by_an_enemy", {{0, 0, 'W'}, {1, 1, 'b'}, {4, 4, 'b'}, {5, 5, 'b'}}, "w", 0, 0, 2, 2, 1, 1, 0},
        landing_case{"enemy_followed_by_an_own_piece", {{0, 0, 'W'}, {1, 1, 'b'}, {4, 4, 'b'}, {5, 5, 'w'}}, "w", 0, 0, 2, 2, 1,
                     1, 0},
        landing_case{"own_piece_nearer_than_the_enemy", {{0, 0, 'W'}, {1, 1, 'b'}, {3, 3, 'w'}, {5, 5, 'b'}}, "w", 0, 0, 2, 2, 1,
                     1, 0},
        landing_case{"unknown_character_nearer_than_the_enemy", {{0, 0, 'W'}, {1, 1, 'b'}, {3, 3, 'x'}, {5, 5, 'b'}}, "w", 0, 0,
                     2, 2, 1, 1, 0},
        // Three free squares behind one enemy, one behind another.
        landing_case{"three_plus_one", {{1, 1, 'W'}, {2, 2, 'b'}, {4, 4, 'b'}, {5, 1, 'b'}}, "w", 1, 1, 3, 3, 2, 2, 4},
        // Back along the line of the capture: the captured piece is gone...
        landing_case{"captured_piece_is_gone", {{0, 0, 'W'}, {2, 2, 'b'}}, "w", 0, 0, 4, 4, 2, 2, 0},
        // ...and so is the king from its old square, so an enemy beyond counts.
        landing_case{"scan_back_over_both_former_squares", {{2, 2, 'W'}, {3, 3, 'b'}, {1, 1, 'b'}}, "w", 2, 2, 4, 4, 3, 3, 1},
        landing_case{"landing_in_the_corner", {{5, 5, 'W'}, {6, 6, 'b'}, {3, 3, 'b'}}, "w", 5, 5, 7, 7, 6, 6, 3},
        landing_case{"black_king_counts_white_kings", {{7, 7, 'B'}, {6, 6, 'W'}, {3, 3, 'W'}}, "b", 7, 7, 5, 5, 6, 6, 3},
        landing_case{"own_colour_is_never_counted", {{7, 7, 'B'}, {6, 6, 'W'}, {3, 3, 'b'}}, "b", 7, 7, 5, 5, 6, 6, 0}),
    test_support::case_name);

}  // namespace
