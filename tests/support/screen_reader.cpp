#include "screen_reader.h"

#include <cstdio>

namespace screen_reader {

namespace {

bool starts_with(const std::string &call, const char *prefix) { return call.rfind(prefix, 0) == 0; }

void put(drawn_screen &screen, place &at, char ch, int palette) {
    const auto [line, column] = at;
    if (screen.lines.size() < static_cast<std::size_t>(line)) screen.lines.resize(static_cast<std::size_t>(line));
    std::string &text = screen.lines[static_cast<std::size_t>(line - 1)];
    if (text.size() < static_cast<std::size_t>(column)) text.resize(static_cast<std::size_t>(column), ' ');
    text[static_cast<std::size_t>(column - 1)] = ch;
    screen.colours[at] = palette;
    ++at.second;
}

}  // namespace

std::string drawn_screen::line(int number) const {
    return number >= 1 && static_cast<std::size_t>(number) <= lines.size() ? lines[static_cast<std::size_t>(number - 1)] : "";
}

std::vector<place> drawn_screen::places_in(int palette) const {
    std::vector<place> found;
    for (const auto &[where, colour] : colours)
        if (colour == palette) found.push_back(where);
    return found;
}

std::vector<drawn_screen> screens_of(const std::vector<std::string> &calls) {
    std::vector<drawn_screen> screens(1);
    place at{1, 1};
    int palette = no_colour;  // the terminal keeps its colour across a clear
    for (const std::string &call : calls) {
        const bool draws = call == "newline" || starts_with(call, "color ") || starts_with(call, "cursor ") ||
                           starts_with(call, "text ");
        if (draws && screens.back().paused) screens.back().drawn_after_pause = true;
        if (starts_with(call, "pause ")) {
            screens.back().paused = true;
        } else if (call == "clear") {
            screens.emplace_back();
            at = {1, 1};
        } else if (call == "newline") {
            at = {at.first + 1, 1};
        } else if (starts_with(call, "color ")) {
            palette = std::stoi(call.substr(6));
        } else if (starts_with(call, "cursor ")) {
            std::sscanf(call.c_str(), "cursor %d %d", &at.second, &at.first);
            screens.back().cursor = at;
        } else if (starts_with(call, "text ")) {
            for (char ch : call.substr(5)) put(screens.back(), at, ch, palette);
        }
    }
    return screens;
}

}  // namespace screen_reader
