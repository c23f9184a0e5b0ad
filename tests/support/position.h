// Puts a position into the engine's state for a test.
#pragma once

#include <string>
#include <vector>

#include "lorbo.h"

namespace position {

// `picture` lists the rows as the screen shows them, board row n - 1 first;
// its size is the board size.  Allocates a fresh board and move lists.
void set(const std::vector<std::string> &picture, const char *side, lorbo::int16 counter = 0);
// The board in the same picture form.
std::vector<std::string> picture();
// Releases the board and the move lists.
void clear();

// The non-empty entries of one square's list, in slot order.
std::vector<lorbo::cell> entries(lorbo::int16 i, lorbo::int16 j);

}  // namespace position
