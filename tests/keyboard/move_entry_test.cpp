// The two prompts driven by key codes: cursor moves and clamping, choosing
// squares, the marks drawn, and results in board coordinates.
#include <gtest/gtest.h>

#include "case_name.h"
#include "keyboard_fixture.h"
#include "recording_console.h"

namespace keyboard_test {
namespace {

using lorbo::int16;

// Keys as the person pressed them: an extended key is one key.
int presses(const std::vector<int> &codes) {
    int count = 0;
    for (std::size_t k = 0; k < codes.size(); ++k, ++count)
        if (codes[k] == 0) ++k;
    return count;
}

struct move_case {
    const char *name;
    std::vector<int> keys;
    int16 fi, fj, ti, tj;  // the result, board coordinates
};
void PrintTo(const move_case &c, std::ostream *os) { *os << c.name; }

class MoveKeys : public KeyboardTest, public ::testing::WithParamInterface<move_case> {};

TEST_P(MoveKeys, ReturnTheChosenMoveInBoardCoordinatesAfterARedrawPerKey) {
    const move_case &c = GetParam();
    type(c.keys);
    int16 fi = 9, fj = 9, ti = 9, tj = 9;
    EXPECT_EQ(lorbo::get_next_turn(&fi, &fj, &ti, &tj), 1);
    EXPECT_EQ(fi, c.fi);
    EXPECT_EQ(fj, c.fj);
    EXPECT_EQ(ti, c.ti);
    EXPECT_EQ(tj, c.tj);
    EXPECT_TRUE(recording_console::keys.empty()) << "returned before the last key";
    EXPECT_EQ(recording_console::count("pause 150"), presses(c.keys) + 1);
}

// The cursor starts on screen (4, 4); screen row r is board row 7 - r.
INSTANTIATE_TEST_SUITE_P(
    Board8, MoveKeys,
    ::testing::Values(
        move_case{"Arrows", {down, left, left, space, up, right, enter}, 2, 2, 3, 3},
        move_case{"ExtendedCodesActAlike", extended({down, left, left, space, up, right, enter}), 2, 2, 3, 3},
        move_case{"EnterBeforeSpaceIsIgnored", {enter, space, right, enter}, 3, 4, 3, 5},
        move_case{"EnterOnTheFromSquareIsIgnored", {space, enter, up, enter}, 3, 4, 4, 4},
        move_case{"ASecondSpaceMovesTheFromSquare", {space, left, space, up, enter}, 3, 3, 4, 3},
        move_case{"ClampedAtAllFourEdges",
                  joined({repeated(up, 6), repeated(left, 6), {space}, repeated(down, 9), repeated(right, 9), {enter}}),
                  7, 0, 0, 7},
        move_case{"OtherKeysDoNothing", {'x', 0, 'q', 1, 255, space, 0, 'a', down, enter}, 3, 4, 2, 4}),
    test_support::case_name);

TEST_F(KeyboardTest, CursorIsCyanAndTheFromSquareRed) {
    type({down, left, left, space, up, right, enter});
    int16 fi, fj, ti, tj;
    lorbo::get_next_turn(&fi, &fj, &ti, &tj);
    const auto screens = drawn_screens();
    ASSERT_EQ(screens.size(), 8u);
    EXPECT_EQ(cyan_squares(screens[0]), (std::vector{place_of(4, 4)}));
    EXPECT_TRUE(red_squares(screens[0]).empty());
    EXPECT_EQ(cyan_squares(screens[3]), (std::vector{place_of(5, 2)})) << "the cursor covers the mark just made";
    EXPECT_TRUE(red_squares(screens[3]).empty());
    const drawn_screen &last = screens.back();
    EXPECT_EQ(cyan_squares(last), (std::vector{place_of(4, 3)}));
    EXPECT_EQ(red_squares(last), (std::vector{place_of(5, 2)}));
    EXPECT_EQ(last.cursor, place_of(4, 3)) << "console cursor on the cursor square";
}

struct landing_case {
    const char *name;
    std::vector<int> keys;
    int16 ti, tj;
};
void PrintTo(const landing_case &c, std::ostream *os) { *os << c.name; }

class LandingKeys : public KeyboardTest, public ::testing::WithParamInterface<landing_case> {};

// The capturing piece stands on board (3, 3), marked on screen (4, 3).
TEST_P(LandingKeys, ReturnTheLandingWithThePieceMarkedInEveryRedraw) {
    const landing_case &c = GetParam();
    type(c.keys);
    int16 ti = 9, tj = 9;
    EXPECT_EQ(lorbo::get_next_turn_ij(3, 3, &ti, &tj), 1);
    EXPECT_EQ(ti, c.ti);
    EXPECT_EQ(tj, c.tj);
    EXPECT_TRUE(recording_console::keys.empty()) << "returned before the last key";
    const auto screens = drawn_screens();
    EXPECT_EQ(static_cast<int>(screens.size()), presses(c.keys) + 1);
    for (const drawn_screen &screen : screens) {
        const bool cursor_on_piece = cyan_squares(screen) == std::vector{place_of(4, 3)};
        const std::vector<std::pair<int, int>> expected_red =
            cursor_on_piece ? std::vector<std::pair<int, int>>{} : std::vector{place_of(4, 3)};
        EXPECT_EQ(red_squares(screen), expected_red);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Board8, LandingKeys,
    ::testing::Values(landing_case{"EnterOnThePieceIsIgnored", {left, enter, up, up, right, right, enter}, 5, 5},
                      landing_case{"SpaceDoesNothing", {space, space, down, enter}, 2, 4},
                      landing_case{"ExtendedCodesActAlike", extended({left, enter, up, up, right, right, enter}), 5, 5},
                      landing_case{"ClampedAtTheEdges", joined({repeated(down, 9), repeated(left, 9), {enter}}), 0, 0}),
    test_support::case_name);

}  // namespace
}  // namespace keyboard_test
