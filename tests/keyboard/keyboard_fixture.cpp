#include "keyboard_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "position.h"
#include "recording_console.h"

namespace keyboard_test {

std::vector<std::string> board_with(std::initializer_list<piece> pieces) {
    std::vector<std::string> picture(8, std::string(8, '-'));
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if ((row + column) % 2 == 0) picture[static_cast<std::size_t>(7 - row)][static_cast<std::size_t>(column)] = '.';
    for (const piece &each : pieces)
        picture[static_cast<std::size_t>(7 - each.row)][static_cast<std::size_t>(each.column)] = each.letter;
    return picture;
}

std::vector<drawn_screen> drawn_screens() {
    std::vector<drawn_screen> screens;
    int line = 1, column = 1, palette = 15;
    for (const std::string &call : recording_console::calls) {
        if (call == "clear") {
            screens.emplace_back();
            line = column = 1;
        } else if (screens.empty()) {
            continue;
        } else if (call == "newline") {
            ++line;
            column = 1;
        } else if (call.rfind("color ", 0) == 0) {
            palette = std::stoi(call.substr(6));
        } else if (call.rfind("cursor ", 0) == 0) {
            std::sscanf(call.c_str(), "cursor %d %d", &column, &line);
            screens.back().cursor_line = line;
            screens.back().cursor_column = column;
        } else if (call.rfind("text ", 0) == 0) {
            drawn_screen &screen = screens.back();
            if (palette == 3) screen.cyan.emplace_back(line, column);
            if (palette == 4) screen.red.emplace_back(line, column);
            for (char ch : call.substr(5)) {
                if (screen.lines.size() < static_cast<std::size_t>(line)) screen.lines.resize(static_cast<std::size_t>(line));
                std::string &text = screen.lines[static_cast<std::size_t>(line - 1)];
                if (text.size() < static_cast<std::size_t>(column)) text.resize(static_cast<std::size_t>(column), ' ');
                text[static_cast<std::size_t>(column - 1)] = ch;
                ++column;
            }
        }
    }
    return screens;
}

std::pair<int, int> place_of(int screen_row, int screen_column) { return {screen_row + 4, screen_column + 1}; }

std::vector<int> extended(std::initializer_list<int> codes) {
    std::vector<int> keys;
    for (int code : codes) keys.insert(keys.end(), {0, code});
    return keys;
}

std::vector<int> repeated(int key, int times) { return std::vector<int>(static_cast<std::size_t>(times), key); }

std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> keys;
    for (const auto &part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

void KeyboardTest::SetUp() {
    old_directory_ = std::filesystem::current_path();
    char pattern[] = "/tmp/handply-keys-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
    recording_console::reset();
    position::set(board_with({{2, 2, 'w'}, {5, 5, 'b'}}), "w", 5);
}

void KeyboardTest::TearDown() {
    position::clear();
    std::filesystem::current_path(old_directory_);
    std::filesystem::remove_all(directory_);
}

void KeyboardTest::type(const std::vector<int> &keys) {
    recording_console::keys.assign(keys.begin(), keys.end());
}

std::string KeyboardTest::file_text(const char *name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void KeyboardTest::write_file(const std::string &text, const char *name) {
    std::ofstream(name, std::ios::binary) << text;
}

}  // namespace keyboard_test
