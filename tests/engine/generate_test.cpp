// Both move generators on one table of positions: every list of the step
// matrix, entry by entry in slot order, the counts, the result and the
// reported square of create_step_matrix; then create_step_matrix_ij on
// each piece of the side to move, which must write that piece's same list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_name.h"
#include "move_lists.h"
#include "piece_layout.h"
#include "position.h"

namespace {

using lorbo::int16;
using move_lists::entry;
using piece_layout::piece;
using move_lists::square_list;

entry move_to(int i, int j) { return {i, j, 0, 0}; }
entry capture_to(int i, int j) { return {i, j, 1, 0}; }
entry capture_on_to(int i, int j) { return {i, j, 1, 1}; }  // a continuation entry

constexpr int16 untouched = -7;

struct generation_case {
    const char *name;
    int16 size;
    std::vector<piece> pieces;
    const char *side;
    std::vector<square_list> lists;  // every list that is not empty
    int16 eat, eat2;
    int16 rfi = untouched, rfj = untouched;
    char filler = '-';
};

void PrintTo(const generation_case &c, std::ostream *os) { *os << c.name; }

int16 entry_count(const std::vector<square_list> &lists) {
    int16 total = 0;
    for (const square_list &l : lists) total = static_cast<int16>(total + l.entries.size());
    return total;
}

std::vector<square_list> in_scan_order(std::vector<square_list> lists) {
    std::sort(lists.begin(), lists.end(), [](const auto &a, const auto &b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
    return lists;
}

class Generators : public ::testing::TestWithParam<generation_case> {
protected:
    void SetUp() override {
        const generation_case &c = GetParam();
        position::set(piece_layout::picture(c.size, c.pieces, c.filler), c.side);
    }
    void TearDown() override { position::clear(); }
};

TEST_P(Generators, SideGenerationListsEveryMoveInOrder) {
    const generation_case &c = GetParam();
    const std::vector<std::string> before = position::picture();
    int16 eat = untouched, eat2 = untouched, rfi = untouched, rfj = untouched;

    EXPECT_EQ(lorbo::create_step_matrix(&eat, &rfi, &rfj, &eat2), entry_count(c.lists));

    const move_lists::matrix_contents got = move_lists::read_matrix();
    EXPECT_EQ(got.lists, in_scan_order(c.lists));
    EXPECT_EQ(got.gaps, 0);
    EXPECT_EQ(eat, c.eat);
    EXPECT_EQ(eat2, c.eat2);
    EXPECT_EQ(rfi, c.rfi);
    EXPECT_EQ(rfj, c.rfj);
    EXPECT_EQ(position::picture(), before);
}

TEST_P(Generators, PieceGenerationWritesThatPiecesListAlone) {
    const generation_case &c = GetParam();
    const std::vector<std::string> before = position::picture();
    for (const piece &pc : c.pieces) {
        if ((pc.i + pc.j) % 2 != 0 || (pc.ch | 0x20) != c.side[0]) continue;
        std::vector<square_list> expected;
        int16 captures = 0, continuations = 0;
        for (const square_list &l : c.lists) {
            if (l.i != pc.i || l.j != pc.j) continue;
            expected.push_back(l);
            for (const entry &e : l.entries) {
                captures = static_cast<int16>(captures + e[2]);
                continuations = static_cast<int16>(continuations + e[3]);
            }
        }
        int16 eat = untouched, eat2 = untouched;
        // An earlier generation for the whole side must not survive.
        int16 scratch = 0;
        lorbo::create_step_matrix(&scratch, &scratch, &scratch, &scratch);

        SCOPED_TRACE("piece on " + std::to_string(pc.i) + "," + std::to_string(pc.j));
        EXPECT_EQ(lorbo::create_step_matrix_ij(&eat, pc.i, pc.j, &eat2), entry_count(expected));
        const move_lists::matrix_contents got = move_lists::read_matrix();
        EXPECT_EQ(got.lists, expected);
        EXPECT_EQ(got.gaps, 0);
        EXPECT_EQ(eat, captures);
        EXPECT_EQ(eat2, continuations);
    }
    EXPECT_EQ(position::picture(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Men, Generators,
    ::testing::Values(
        // A man between two enemy men lists, in direction order, the capture
        // backwards, the step and the capture forwards.
        generation_case{"capture_back_step_and_capture_forward_in_direction_order", 8, {{2, 2, 'w'}, {1, 1, 'b'}, {3, 3, 'b'}}, "w",
                        {{2, 2, {capture_to(0, 0), move_to(3, 1), capture_to(4, 4)}}}, 2, 0, 2, 2},
        generation_case{"white_backward_capture_before_the_step", 8, {{4, 4, 'w'}, {3, 3, 'b'}, {5, 5, 'b'}}, "w",
                        {{4, 4, {capture_to(2, 2), move_to(5, 3), capture_to(6, 6)}}}, 2, 0, 4, 4},
        generation_case{"black_steps_down_and_captures_up", 8, {{4, 4, 'b'}, {5, 5, 'w'}}, "b",
                        {{4, 4, {move_to(3, 3), capture_to(6, 6), move_to(3, 5)}}}, 1, 0, 4, 4},
        generation_case{"all_four_captures_in_order", 8,
                        {{4, 4, 'b'}, {3, 3, 'W'}, {5, 3, 'w'}, {3, 5, 'w'}, {5, 5, 'W'}}, "b",
                        {{4, 4, {capture_to(2, 2), capture_to(6, 2), capture_to(2, 6), capture_to(6, 6)}}}, 4, 0, 4, 4},
        generation_case{"white_man_on_its_last_row_captures_back", 8, {{7, 3, 'w'}, {6, 2, 'b'}, {6, 4, 'b'}}, "w",
                        {{7, 3, {capture_to(5, 1), capture_to(5, 5)}}}, 2, 0, 7, 3},
        generation_case{"black_man_on_row_0_captures_back", 8, {{0, 2, 'b'}, {1, 1, 'w'}, {1, 3, 'w'}}, "b",
                        {{0, 2, {capture_to(2, 0), capture_to(2, 4)}}}, 2, 0, 0, 2},
        // On the largest board a row spans several words of squares: men by
        // the far edge and on either side of the middle column.
        generation_case{"largest_board_man_by_the_far_edge", 50, {{24, 48, 'w'}, {25, 49, 'b'}, {23, 47, 'b'}}, "w",
                        {{24, 48, {capture_to(22, 46), move_to(25, 47)}}}, 1, 0, 24, 48},
        generation_case{"largest_board_black_man_by_the_near_edge", 50, {{47, 1, 'b'}, {46, 0, 'w'}, {48, 2, 'W'}}, "b",
                        {{47, 1, {capture_to(49, 3), move_to(46, 2)}}}, 1, 0, 47, 1},
        generation_case{"largest_board_man_across_the_middle_columns", 50, {{10, 32, 'w'}, {11, 33, 'b'}, {9, 31, 'b'}}, "w",
                        {{10, 32, {capture_to(8, 30), move_to(11, 31), capture_to(12, 34)}}}, 2, 0, 10, 32},
        generation_case{"capture_landing_off_the_board", 8, {{6, 6, 'w'}, {7, 7, 'b'}, {7, 5, 'b'}, {5, 7, 'b'}}, "w", {}, 0, 0},
        generation_case{"man_in_the_corner", 8, {{0, 0, 'w'}, {1, 1, 'b'}}, "w", {{0, 0, {capture_to(2, 2)}}}, 1, 0, 0, 0},
        generation_case{"own_pieces_block_steps_and_are_not_captured", 8, {{2, 2, 'w'}, {3, 1, 'w'}, {3, 3, 'W'}}, "w",
                        {{3, 1, {move_to(4, 0), move_to(4, 2)}},
                         {3, 3, {move_to(2, 4), move_to(1, 5), move_to(0, 6), move_to(4, 2), move_to(5, 1), move_to(6, 0),
                                 move_to(4, 4), move_to(5, 5), move_to(6, 6), move_to(7, 7)}}},
                        0, 0},
        generation_case{"man_capture_never_a_continuation", 8, {{2, 2, 'w'}, {3, 3, 'b'}, {5, 5, 'b'}}, "w",
                        {{2, 2, {move_to(3, 1), capture_to(4, 4)}}}, 1, 0, 2, 2},
        generation_case{"unknown_character_neither_stepped_on_nor_captured", 8, {{4, 0, 'w'}, {5, 1, 'x'}, {3, 1, '?'}}, "w",
                        {}, 0, 0}),
    test_support::case_name);

INSTANTIATE_TEST_SUITE_P(
    Kings, Generators,
    ::testing::Values(
        generation_case{"moves_then_captures_each_direction_nearest_first", 8, {{3, 3, 'W'}, {5, 5, 'b'}}, "w",
                        {{3, 3, {move_to(2, 2), move_to(1, 1), move_to(0, 0), move_to(2, 4), move_to(1, 5), move_to(0, 6),
                                 move_to(4, 2), move_to(5, 1), move_to(6, 0), move_to(4, 4), capture_to(6, 6), capture_to(7, 7)}}},
                        2, 0, 3, 3},
        // Enemy three squares away, two free squares, then an own piece:
        // only the farther landing lets the king capture again.
        generation_case{"two_landings_only_the_farther_continues", 8, {{0, 0, 'W'}, {3, 3, 'b'}, {6, 6, 'w'}, {6, 4, 'b'}}, "w",
                        {{0, 0, {move_to(1, 1), move_to(2, 2), capture_to(4, 4), capture_on_to(5, 5)}},
                         {6, 6, {move_to(7, 5), move_to(7, 7)}}},
                        2, 1, 0, 0},
        generation_case{"black_king_captures_a_king_from_the_corner", 8, {{7, 7, 'B'}, {5, 5, 'W'}}, "b",
                        {{7, 7, {move_to(6, 6), capture_to(4, 4), capture_to(3, 3), capture_to(2, 2), capture_to(1, 1),
                                 capture_to(0, 0)}}},
                        5, 0, 7, 7},
        generation_case{"enemy_on_the_edge_square", 8, {{0, 0, 'W'}, {7, 7, 'b'}}, "w",
                        {{0, 0, {move_to(1, 1), move_to(2, 2), move_to(3, 3), move_to(4, 4), move_to(5, 5), move_to(6, 6)}}}, 0, 0},
        generation_case{"enemy_followed_by_another_piece", 8, {{0, 0, 'W'}, {3, 3, 'b'}, {4, 4, 'b'}}, "w",
                        {{0, 0, {move_to(1, 1), move_to(2, 2)}}}, 0, 0},
        generation_case{"enemy_followed_by_an_unknown_character", 8, {{0, 0, 'W'}, {3, 3, 'b'}, {4, 4, 'x'}}, "w",
                        {{0, 0, {move_to(1, 1), move_to(2, 2)}}}, 0, 0},
        generation_case{"own_piece_first_hides_the_enemy_beyond", 8, {{0, 0, 'W'}, {2, 2, 'w'}, {4, 4, 'b'}}, "w",
                        {{0, 0, {move_to(1, 1)}}, {2, 2, {move_to(3, 1), move_to(3, 3)}}}, 0, 0},
        generation_case{"unknown_character_ends_the_walk", 8, {{0, 0, 'W'}, {2, 2, '?'}, {3, 3, 'b'}}, "w",
                        {{0, 0, {move_to(1, 1)}}}, 0, 0}),
    test_support::case_name);

INSTANTIATE_TEST_SUITE_P(
    ReportedSquare, Generators,
    ::testing::Values(
        // The king's continuation wins over the man's later capture.
        generation_case{"last_continuation_before_a_later_man_capture", 8,
                        {{1, 1, 'W'}, {3, 3, 'b'}, {5, 5, 'b'}, {5, 1, 'w'}, {6, 2, 'b'}}, "w",
                        {{1, 1, {move_to(0, 0), move_to(0, 2), move_to(2, 0), move_to(2, 2), capture_on_to(4, 4)}},
                         {5, 1, {move_to(6, 0), capture_to(7, 3)}}},
                        2, 1, 1, 1},
        // Both kings can land on (4, 4) and capture again from there.
        generation_case{"last_of_two_continuations", 8, {{1, 1, 'W'}, {7, 7, 'W'}, {3, 3, 'b'}, {5, 5, 'b'}, {6, 2, 'b'}}, "w",
                        {{1, 1, {move_to(0, 0), move_to(0, 2), move_to(2, 0), move_to(2, 2), capture_on_to(4, 4)}},
                         {7, 7, {move_to(6, 6), capture_on_to(4, 4)}}},
                        2, 2, 7, 7},
        generation_case{"last_man_with_a_capture", 8, {{2, 0, 'w'}, {3, 1, 'b'}, {6, 4, 'w'}, {5, 5, 'b'}}, "w",
                        {{2, 0, {capture_to(4, 2)}}, {6, 4, {move_to(7, 3), capture_to(4, 6), move_to(7, 5)}}}, 2, 0, 6, 4},
        generation_case{"side_without_pieces_leaves_it_alone", 8, {{3, 3, 'b'}, {4, 4, 'B'}}, "w", {}, 0, 0},
        // With '.' on every square, pieces off the playing squares could move.
        generation_case{"pieces_off_the_playing_squares_ignored", 8, {{0, 1, 'w'}, {3, 4, 'W'}, {1, 2, 'b'}, {4, 5, 'b'}}, "w",
                        {}, 0, 0, untouched, untouched, '.'}),
    test_support::case_name);

INSTANTIATE_TEST_SUITE_P(
    SmallBoards, Generators,
    ::testing::Values(generation_case{"size_1_man", 1, {{0, 0, 'w'}}, "w", {}, 0, 0},
                      generation_case{"size_1_king", 1, {{0, 0, 'B'}}, "b", {}, 0, 0},
                      generation_case{"size_2_man", 2, {{0, 0, 'w'}}, "w", {{0, 0, {move_to(1, 1)}}}, 0, 0},
                      generation_case{"size_2_black_man", 2, {{1, 1, 'b'}}, "b", {{1, 1, {move_to(0, 0)}}}, 0, 0},
                      generation_case{"size_2_king", 2, {{0, 0, 'W'}}, "w", {{0, 0, {move_to(1, 1)}}}, 0, 0},
                      generation_case{"size_2_king_facing_an_enemy", 2, {{0, 0, 'W'}, {1, 1, 'b'}}, "w", {}, 0, 0}),
    test_support::case_name);

TEST(SideGeneration, OneVariableForAllFourOutputsGivesTheSameResult) {
    position::set(piece_layout::picture(8, {{1, 1, 'W'}, {3, 3, 'b'}, {5, 5, 'b'}, {5, 1, 'w'}, {6, 2, 'b'}}), "w");
    int16 eat, eat2, rfi, rfj;
    const int16 separate = lorbo::create_step_matrix(&eat, &rfi, &rfj, &eat2);
    const auto separate_lists = move_lists::read_matrix().lists;
    int16 one = 0;
    EXPECT_EQ(lorbo::create_step_matrix(&one, &one, &one, &one), separate);
    EXPECT_EQ(move_lists::read_matrix().lists, separate_lists);
    EXPECT_EQ(lorbo::create_step_matrix_ij(&one, 1, 1, &one), 5);
    position::clear();
}

TEST(PieceGeneration, EmptySquareClearsTheWholeMatrix) {
    position::set(piece_layout::picture(8, {{2, 2, 'w'}, {5, 5, 'W'}}), "w");
    int16 eat = untouched, eat2 = untouched, rfi = untouched, rfj = untouched;
    ASSERT_GT(lorbo::create_step_matrix(&eat, &rfi, &rfj, &eat2), 0);

    EXPECT_EQ(lorbo::create_step_matrix_ij(&eat, 4, 4, &eat2), 0);
    EXPECT_EQ(eat, 0);
    EXPECT_EQ(eat2, 0);
    EXPECT_TRUE(move_lists::read_matrix().lists.empty());
    position::clear();
}

// The piece's own letter decides how it moves, not the side to move or the
// parity of its square.
TEST(PieceGeneration, ListsWhateverPieceStandsOnTheSquare) {
    position::set(piece_layout::picture(8, {{2, 2, 'w'}}, '.'), "b");
    int16 eat = untouched, eat2 = untouched;
    EXPECT_EQ(lorbo::create_step_matrix_ij(&eat, 2, 2, &eat2), 2);
    EXPECT_EQ(move_lists::read_matrix().lists, (std::vector<square_list>{{2, 2, {move_to(3, 1), move_to(3, 3)}}}));

    position::set(piece_layout::picture(8, {{0, 1, 'w'}}, '.'), "w");
    EXPECT_EQ(lorbo::create_step_matrix_ij(&eat, 0, 1, &eat2), 2);
    EXPECT_EQ(move_lists::read_matrix().lists, (std::vector<square_list>{{0, 1, {move_to(1, 0), move_to(1, 2)}}}));
    position::clear();
}

}  // namespace
