// Whole turns played through the keyboard prompts: refused choices are asked
// again from a fresh prompt, captures are compulsory, and a capture sequence
// with a choice of landings asks for the landing with the piece marked.
#include <gtest/gtest.h>

#include "keyboard_fixture.h"
#include "piece_layout.h"
#include "position.h"
#include "recording_console.h"

namespace keyboard_test {
namespace {

// The redraws with the cursor in the middle, in order; with `unmarked`,
// only those with nothing marked: how a fresh move prompt starts.
std::vector<drawn_screen> centred_screens(bool unmarked) {
    std::vector<drawn_screen> found;
    for (const drawn_screen &screen : drawn_screens())
        if (cyan_squares(screen) == std::vector{place_of(4, 4)} && (!unmarked || red_squares(screen).empty()))
            found.push_back(screen);
    return found;
}

TEST_F(KeyboardTest, IllegalChoiceIsRefusedAndAskedAgainFromTheMiddle) {
    // White man on board (2, 2) = screen (5, 2): first to (4, 4), two rows on
    // without a capture; then to (3, 1).
    const std::vector<int> to_4_4 = {down, left, left, space, up, up, right, right, enter};
    const std::vector<int> to_3_1 = {down, left, left, space, up, left, enter};
    type(joined({to_4_4, to_3_1}));
    EXPECT_EQ(lorbo::do_step(), 1);
    EXPECT_EQ(position::picture(), board_with({{3, 1, 'w'}, {5, 5, 'b'}}));
    EXPECT_STREQ(lorbo::color, "b");

    const auto screens = drawn_screens();
    ASSERT_EQ(screens.size(), to_4_4.size() + to_3_1.size() + 2);
    const drawn_screen &after_refusal = screens[to_4_4.size() + 1];
    EXPECT_EQ(cyan_squares(after_refusal), (std::vector{place_of(4, 4)}));
    EXPECT_TRUE(red_squares(after_refusal).empty()) << "nothing chosen";
    EXPECT_EQ(after_refusal.line(12), "") << "no message";
}

TEST_F(KeyboardTest, PlainMoveIsRefusedWhileACaptureExists) {
    // White man (2, 4) can take (3, 3) or (3, 5); white man (2, 0) could step to (3, 1).
    position::set(board_with({{2, 0, 'w'}, {2, 4, 'w'}, {3, 3, 'b'}, {3, 5, 'b'}}), "w", 5);
    const std::vector<int> plain = {down, left, left, left, left, space, up, right, enter};
    const std::vector<int> capture = {down, space, up, up, right, right, enter};
    type(joined({plain, capture}));
    EXPECT_EQ(lorbo::do_step(), 1);
    EXPECT_EQ(position::picture(), board_with({{2, 0, 'w'}, {3, 3, 'b'}, {4, 6, 'w'}}));
    EXPECT_EQ(centred_screens(true).size(), 2u) << "asked twice";
}

// White man (0, 0) must take (1, 1); on (2, 2) it can go on over (3, 1) to
// (4, 0) or over (3, 3) to (4, 4).
const std::vector<std::string> forced_then_choice = board_with({{0, 0, 'w'}, {1, 1, 'b'}, {3, 1, 'b'}, {3, 3, 'b'}});

TEST_F(KeyboardTest, ForcedCaptureEndingInAChoiceAsksForTheLandingWithThePieceMarked) {
    position::set(forced_then_choice, "w", 5);
    // Enter on the cursor's start, board (3, 4), is no landing; then up to (4, 4).
    type({enter, up, enter});
    EXPECT_EQ(lorbo::do_step(), 1);
    EXPECT_EQ(position::picture(), board_with({{3, 1, 'b'}, {4, 4, 'w'}}));

    const auto prompts = centred_screens(false);
    ASSERT_EQ(prompts.size(), 3u) << "asked, refused, asked again, and the Enter that was refused";
    for (const drawn_screen &screen : prompts) EXPECT_EQ(red_squares(screen), (std::vector{place_of(5, 2)}));
}

TEST_F(KeyboardTest, InsertThenEscapeInACaptureSequenceLeavesTheCapturesSoFar) {
    position::set(forced_then_choice, "w", 5);
    write_file("8\nb\n1\n" + std::string(64, '.'));
    type({up, insert, escape});
    EXPECT_EXIT(lorbo::do_step(), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(file_text(), piece_layout::record(8, {{2, 2, 'w'}, {3, 1, 'b'}, {3, 3, 'b'}}, "w", 5));
}

}  // namespace
}  // namespace keyboard_test
