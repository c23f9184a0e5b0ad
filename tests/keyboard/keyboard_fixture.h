// A board of 8 set up in a private directory, the recording console with an
// empty key queue, and readers for what the redraws showed.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "lorbo.h"

namespace keyboard_test {

// Key codes as the console delivers them.
constexpr int enter = 13, escape = 27, space = 32;
constexpr int up = 72, left = 75, right = 77, down = 80, insert = 82, del = 83;

// A piece put on a board square (board coordinates).
struct piece {
    lorbo::int16 row, column;
    char letter;
};

// An 8 x 8 board with '.' on the playing squares, '-' elsewhere, and the
// pieces given; in the picture form of position::set.
std::vector<std::string> board_with(std::initializer_list<piece> pieces);

// One redraw as the console received it.
struct drawn_screen {
    int cursor_line = 0, cursor_column = 0;    // where the console cursor was left
    std::vector<std::pair<int, int>> cyan;    // (line, column) of squares drawn in colour 3
    std::vector<std::pair<int, int>> red;     // ... in colour 4
    std::vector<std::string> lines;           // the text it left, one string per line

    // Console line `number` (1-based); empty when nothing was written there.
    std::string line(int number) const {
        return number >= 1 && static_cast<std::size_t>(number) <= lines.size() ? lines[static_cast<std::size_t>(number - 1)] : "";
    }
};
// Every redraw recorded so far, in order.
std::vector<drawn_screen> drawn_screens();
// The 1-based console (line, column) of a screen square.
std::pair<int, int> place_of(int screen_row, int screen_column);

// The extended form of keys: 0, then the code, for each.
std::vector<int> extended(std::initializer_list<int> codes);
std::vector<int> repeated(int key, int times);
std::vector<int> joined(std::initializer_list<std::vector<int>> parts);

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The keys the console will deliver, in order.
    void type(const std::vector<int> &keys);
    static std::string file_text(const char *name = "lorbo.sav");
    static void write_file(const std::string &text, const char *name = "lorbo.sav");

private:
    std::string old_directory_;
    std::string directory_;
};

}  // namespace keyboard_test
