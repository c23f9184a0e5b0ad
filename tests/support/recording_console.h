// A console that draws nothing and never waits: it records every call as a
// line of text and serves keys from a queue the test fills.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace recording_console {

extern std::vector<std::string> calls;  // "clear", "color 15", "text w", "newline", "cursor 5 8", "pause 150", ...
extern std::deque<int> keys;             // what read_key()/key_waiting() see; empty means end of input

void reset();
// The calls of one kind, e.g. count("pause 150").
int count(const std::string &call);
// What the recorded calls would leave on a screen: one string per line,
// without colours.
std::vector<std::string> screen_text();
// The call that puts the cursor where the result of a finished game goes,
// below a board of `board_size`.
std::string result_cursor(int board_size);
// The calls since the last reset, joined by "; " (for a death test's report).
std::string joined_calls();

}  // namespace recording_console
