// The screen both programs draw, read back from the recording console: the
// text on each line, the colour each board square was drawn in, where the
// console cursor is left, the pause, and what becomes of bytes from the
// record that must not reach the terminal raw.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "piece_layout.h"
#include "position.h"
#include "recording_console.h"
#include "screen_reader.h"

namespace {

using lorbo::int16;

using screen_reader::place;

struct layout_case {
    const char *name;
    int16 size;
    int16 ci, cj, vi, vj;      // screen coordinates
    place cyan;                // where the cursor square is drawn
    place red;                 // where the marked square is drawn; {0, 0} for none
    const char *message = "";  // drawn from column 3 on the line below the board
};

void PrintTo(const layout_case &c, std::ostream *os) { *os << c.name; }

class Screen : public ::testing::TestWithParam<layout_case> {
protected:
    void SetUp() override { recording_console::reset(); }
    void TearDown() override { position::clear(); }
};

TEST_P(Screen, DrawsHeaderBoardAndColouredSquaresAndLeavesTheCursorOnTheCursorSquare) {
    const layout_case &c = GetParam();
    // Pieces on the corners and beside them show which way up the board is.
    const int16 top = static_cast<int16>(c.size - 1);
    position::set(piece_layout::picture(c.size, {{0, 0, 'w'}, {1, 1, 'W'}, {top, top, 'b'}, {top, static_cast<int16>(top - 2), 'B'}}),
                  "b", 1234);

    lorbo::draw_screen(c.ci, c.cj, c.vi, c.vj, c.message);

    std::vector<std::string> expected = {"color: b", "turn: 1234", ""};
    for (const std::string &row : position::picture()) expected.push_back(row);
    if (*c.message != '\0') expected.push_back(std::string("  ") + c.message);
    EXPECT_EQ(recording_console::screen_text(), expected);

    const screen_reader::drawn_screen drawn = screen_reader::screens_of(recording_console::calls).back();
    for (const auto &[where, colour] : drawn.colours) {
        const int want = where == c.cyan ? 3 : where == c.red ? 4 : 15;
        EXPECT_EQ(colour, want) << "line " << where.first << " column " << where.second;
    }
    EXPECT_EQ(recording_console::count("color 3"), 1);
    const bool marked = c.red != place{0, 0};
    EXPECT_EQ(recording_console::count("color 4"), marked ? 1 : 0);

    ASSERT_GE(recording_console::calls.size(), 2u);
    const auto last = recording_console::calls.end();
    EXPECT_EQ(*(last - 2), "cursor " + std::to_string(c.cyan.second) + " " + std::to_string(c.cyan.first));
    EXPECT_EQ(*(last - 1), "pause 150") << "the screen, message and all, goes out in one write";
    EXPECT_EQ(recording_console::count("pause 150"), 1);
}

const layout_case layout_cases[] = {
    // Screen (4, 4) is board row 3, column 4: line 8, column 5.
    {"DriverCursorOnEight", 8, 4, 4, -1, -1, {8, 5}, {0, 0}},
    // Board row 0 column 0 on line 11; board row 7 column 7 on line 4.
    {"CursorBottomLeftMarkTopRight", 8, 7, 0, 0, 7, {11, 1}, {4, 8}},
    {"CursorOnTheMarkedSquareIsCyan", 8, 2, 3, 2, 3, {6, 4}, {0, 0}},
    {"DriverCursorOnSeven", 7, 3, 3, -1, -1, {7, 4}, {0, 0}},
    {"ForcedCaptureRedraw", 10, 1, 1, -1, -1, {5, 2}, {0, 0}},
    // The message line of a board of 8 is line 12, of a board of 5 line 9.
    {"MessageBelowTheBoard", 8, 4, 3, 5, 2, {8, 4}, {9, 3}, "save: lorbo.sav: cannot write: File too large"},
    {"MessageBelowASmallBoard", 5, 0, 4, -1, -1, {4, 5}, {0, 0}, "reload: lorbo.sav: bad record"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, Screen, ::testing::ValuesIn(layout_cases),
                         test_support::case_name);

// Records come from outside: control characters, DEL and bytes of 128 and
// above are drawn as '?', every printable filler as it is, and the board
// itself keeps the bytes.
TEST(ScreenOfAnOddRecord, DrawsUnprintableSquaresAsAPlaceholderAndKeepsTheBytes) {
    recording_console::reset();
    const std::vector<std::string> picture = {
        "\x1b" "." "\x01" "." "\x7f" "." "\x80" ".",
        "." "\xff" "." "\t" "." "\x9b" "." "\n",
        "#" "." "~" "." " " "." "-" "w",
        "." "b" "." "." "." "." "." ".",
        "-" "." "-" "." "-" "." "-" ".",
        "." "-" "." "-" "." "-" "." "-",
        "-" "." "-" "." "-" "." "-" ".",
        "." "-" "." "-" "." "-" "." "-",
    };
    position::set(picture, "w", 7);

    lorbo::draw_screen(4, 4, -1, -1);

    const std::vector<std::string> shown = recording_console::screen_text();
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[3], "?.?.?.?.");
    EXPECT_EQ(shown[4], ".?.?.?.?");
    EXPECT_EQ(shown[5], "#.~. .-w");
    EXPECT_EQ(position::picture(), picture);
    position::clear();
}

}  // namespace
