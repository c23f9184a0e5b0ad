// The screen both programs draw, read back from the recording console: the
// text on each line, the colour each board square was drawn in, where the
// console cursor is left, the pause, and what becomes of bytes from the
// record that must not reach the terminal raw.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "piece_layout.h"
#include "position.h"
#include "recording_console.h"

namespace {

using lorbo::int16;

using place = std::pair<int, int>;  // 1-based console (line, column)

// The colour each drawn character was written in, by the place it went to.
std::map<place, int> colours_drawn() {
    std::map<place, int> colours;
    int line = 1, column = 1, colour = -1;
    for (const std::string &call : recording_console::calls) {
        if (call == "clear") line = column = 1, colours.clear();
        else if (call == "newline") ++line, column = 1;
        else if (call.rfind("color ", 0) == 0) colour = std::stoi(call.substr(6));
        else if (call.rfind("cursor ", 0) == 0) std::sscanf(call.c_str(), "cursor %d %d", &column, &line);
        else if (call.rfind("text ", 0) == 0)
            for (std::size_t k = 5; k < call.size(); ++k) colours[{line, column++}] = colour;
    }
    return colours;
}

struct layout_case {
    const char *name;
    int16 size;
    int16 ci, cj, vi, vj;      // screen coordinates
    place cyan;                // where the cursor square is drawn
    place red;                 // where the marked square is drawn; {0, 0} for none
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

    lorbo::draw_screen(c.ci, c.cj, c.vi, c.vj);

    std::vector<std::string> expected = {"color: b", "turn: 1234", ""};
    for (const std::string &row : position::picture()) expected.push_back(row);
    EXPECT_EQ(recording_console::screen_text(), expected);

    for (const auto &[where, colour] : colours_drawn()) {
        const int want = where == c.cyan ? 3 : where == c.red ? 4 : 15;
        EXPECT_EQ(colour, want) << "line " << where.first << " column " << where.second;
    }
    EXPECT_EQ(recording_console::count("color 3"), 1);
    const bool marked = c.red != place{0, 0};
    EXPECT_EQ(recording_console::count("color 4"), marked ? 1 : 0);

    ASSERT_GE(recording_console::calls.size(), 2u);
    const auto last = recording_console::calls.end();
    EXPECT_EQ(*(last - 2), "cursor " + std::to_string(c.cyan.second) + " " + std::to_string(c.cyan.first));
    EXPECT_EQ(*(last - 1), "pause 150");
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
};

INSTANTIATE_TEST_SUITE_P(Layouts, Screen, ::testing::ValuesIn(layout_cases),
                         [](const auto &info) { return std::string(info.param.name); });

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
