// Reads back what a recorded console drew: the calls of recording_console
// ("clear", "color 3", "text w", "newline", "cursor 5 8", ...) replayed on a
// screen of text, with the colour of every character and the place of the
// console cursor.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace screen_reader {

using place = std::pair<int, int>;  // 1-based console (line, column)

constexpr int no_colour = -1;  // a character drawn before any set_color

struct drawn_screen {
    std::vector<std::string> lines;  // the text left on the screen, one string per line
    std::map<place, int> colours;    // the colour each character left there was drawn in
    place cursor{0, 0};              // where the last move_cursor put the console cursor; {0, 0} for none
    bool paused = false;             // a pause came after the clear
    bool drawn_after_pause = false;  // ... and more was drawn after it: the screen went out in two writes

    // Console line `number` (1-based); empty when nothing was written there.
    std::string line(int number) const;
    // The places whose character was drawn in `palette`, line by line.
    std::vector<place> places_in(int palette) const;
};

// The screens the calls drew, in order: the first holds what was drawn
// before any clear (often nothing), then one for each clear.
std::vector<drawn_screen> screens_of(const std::vector<std::string> &calls);

}  // namespace screen_reader
