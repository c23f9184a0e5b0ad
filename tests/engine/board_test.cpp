// The board model helpers: clearing the move lists, the empty entry, the
// distance to the edge, the other side's colour and the diagonal scan.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "case_name.h"
#include "piece_layout.h"
#include "position.h"

namespace {

using lorbo::cell;
using lorbo::int16;
using piece_layout::piece;

TEST(StepMatrix, ClearingEmptiesEverySlotOfEveryList) {
    position::set(piece_layout::picture(5, {}), "w");
    const int16 side = 10;
    for (int16 i = 0; i < side; ++i)
        for (int16 j = 0; j < side; ++j)
            for (int16 k = 0; k < side; ++k) lorbo::step_matrix[i][j][k] = cell(i, j, 1, 1);

    lorbo::null_step_matrix();

    int left_over = 0;
    for (int16 i = 0; i < side; ++i)
        for (int16 j = 0; j < side; ++j)
            for (int16 k = 0; k < side; ++k) {
                const cell &c = lorbo::step_matrix[i][j][k];
                if (c.ti != -1 || c.tj != -1 || c.eat != 0 || c.eat2 != 0) ++left_over;
            }
    EXPECT_EQ(left_over, 0);
    position::clear();
}

TEST(Cell, FieldsFollowTheConstructorAndEmptyMeansANegativeCoordinate) {
    const cell c(1, 2, 3, 4);
    EXPECT_EQ(c.ti, 1);
    EXPECT_EQ(c.tj, 2);
    EXPECT_EQ(c.eat, 3);
    EXPECT_EQ(c.eat2, 4);

    struct {
        int16 ti, tj, is_null;
    } const cases[] = {{-1, -1, 1}, {-1, 3, 1}, {3, -1, 1}, {0, 0, 0}, {3, 5, 0}};
    for (const auto &c2 : cases) EXPECT_EQ(cell(c2.ti, c2.tj, 0, 0).is_null(), c2.is_null) << c2.ti << "," << c2.tj;
    EXPECT_EQ(cell().is_null(), 1);
}

TEST(LengthDiag, CountsTheStepsToTheEdge) {
    struct {
        int16 size, i, j, di, dj, length;
    } const cases[] = {
        {8, 0, 0, 1, 1, 7},   {8, 0, 0, 1, -1, 0},  {8, 0, 0, -1, 1, 0}, {8, 0, 0, -1, -1, 0},
        {8, 7, 7, -1, -1, 7}, {8, 7, 0, -1, 1, 7},  {8, 3, 6, 1, 1, 1},  {8, 3, 6, -1, -1, 3},
        {8, 3, 6, 1, -1, 4},  {8, 3, 6, -1, 1, 1},
        // Only 1 means towards higher numbers; any other value means lower.
        {8, 3, 6, 0, 0, 3},   {8, 3, 6, 2, -2, 3},  {1, 0, 0, 1, 1, 0},
    };
    const int16 saved_n = lorbo::n;
    for (const auto &c : cases) {
        lorbo::n = c.size;
        EXPECT_EQ(lorbo::length_diag(c.i, c.j, c.di, c.dj), c.length)
            << "n " << c.size << " from (" << c.i << "," << c.j << ") towards (" << c.di << "," << c.dj << ")";
    }
    lorbo::n = saved_n;
}

TEST(EnemyColor, IsWhiteOnlyForBlack) {
    struct {
        const char *side, *enemy;
    } const cases[] = {{"b", "w"}, {"w", "b"}, {"x", "b"}, {"", "b"}, {"bb", "b"}, {"B", "b"}};
    char storage[4];
    char *const saved = lorbo::color;
    lorbo::color = storage;
    for (const auto &c : cases) {
        std::strcpy(storage, c.side);
        EXPECT_STREQ(lorbo::enemy_color(), c.enemy) << "colour \"" << c.side << "\"";
    }
    lorbo::color = saved;
}

struct scan_case {
    const char *name;
    std::vector<piece> pieces;
    int16 fi, fj, ti, tj;
    int16 found;
    int16 gi, gj;  // the square found, or the untouched start values
};

void PrintTo(const scan_case &c, std::ostream *os) { *os << c.name; }

class FindShashkaOnDiag : public ::testing::TestWithParam<scan_case> {};

constexpr int16 untouched = -7;

TEST_P(FindShashkaOnDiag, FindsTheNearestOccupiedSquareStrictlyBetween) {
    const scan_case &c = GetParam();
    position::set(piece_layout::picture(8, c.pieces), "w");
    int16 gi = untouched, gj = untouched;
    EXPECT_EQ(lorbo::find_shashka_on_diag(c.fi, c.fj, c.ti, c.tj, &gi, &gj), c.found);
    EXPECT_EQ(gi, c.gi);
    EXPECT_EQ(gj, c.gj);
    position::clear();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindShashkaOnDiag,
    ::testing::Values(
        scan_case{"neighbours", {{3, 3, 'b'}}, 2, 2, 3, 3, 0, untouched, untouched},
        scan_case{"square_and_itself", {{3, 3, 'b'}}, 3, 3, 3, 3, 0, untouched, untouched},
        scan_case{"two_pieces_nearest_wins", {{3, 3, 'b'}, {5, 5, 'w'}}, 2, 2, 6, 6, 1, 3, 3},
        scan_case{"piece_further_on", {{5, 5, 'w'}}, 2, 2, 6, 6, 1, 5, 5},
        scan_case{"nothing_between", {}, 2, 2, 6, 6, 0, untouched, untouched},
        scan_case{"end_squares_not_examined", {{2, 2, 'w'}, {6, 6, 'b'}}, 2, 2, 6, 6, 0, untouched, untouched},
        scan_case{"scanning_downwards", {{3, 3, 'b'}, {5, 5, 'w'}}, 6, 6, 2, 2, 1, 5, 5},
        scan_case{"other_diagonal", {{4, 2, 'B'}, {2, 4, 'b'}}, 1, 5, 5, 1, 1, 2, 4},
        scan_case{"white_king_stops", {{4, 4, 'W'}}, 2, 2, 6, 6, 1, 4, 4},
        scan_case{"black_king_stops", {{4, 4, 'B'}}, 2, 2, 6, 6, 1, 4, 4},
        scan_case{"unknown_character_stops", {{4, 4, 'x'}}, 2, 2, 6, 6, 1, 4, 4},
        scan_case{"corner_to_corner", {{0, 0, 'w'}, {7, 7, 'b'}}, 0, 0, 7, 7, 0, untouched, untouched}),
    test_support::case_name);

TEST(FindShashkaOnDiagAdv, ScansTheBoardItIsGivenNotTheGameBoard) {
    position::set(piece_layout::picture(8, {{3, 3, 'b'}}), "w");
    std::vector<std::string> other_rows = piece_layout::picture(8, {{5, 5, 'b'}});
    std::vector<char *> other;
    for (auto it = other_rows.rbegin(); it != other_rows.rend(); ++it) other.push_back(it->data());

    int16 gi = untouched, gj = untouched;
    EXPECT_EQ(lorbo::find_shashka_on_diag_adv(other.data(), 2, 2, 7, 7, &gi, &gj), 1);
    EXPECT_EQ(gi, 5);
    EXPECT_EQ(gj, 5);
    gi = gj = untouched;
    EXPECT_EQ(lorbo::find_shashka_on_diag_adv(other.data(), 2, 2, 5, 5, &gi, &gj), 0);
    EXPECT_EQ(gi, untouched);
    position::clear();
}

}  // namespace
