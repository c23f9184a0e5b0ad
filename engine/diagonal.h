// The run of empty squares along one diagonal direction, shared by the move
// generators and the king landing analysis.
#pragma once

#include <array>
#include <utility>

#include "lorbo.h"

namespace lorbo {

// The four diagonal directions (row step, column step) a king looks along.
constexpr std::array<std::pair<int16, int16>, 4> king_directions{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

struct empty_run {
    int16 length = 0;      // empty squares, starting next to the start square
    bool blocked = false;  // the run ends at an occupied square...
    int16 bi = -1, bj = -1;  // ...this one
};

// How many squares lie beyond (i, j) in direction (di, dj) on a board of `size`.
int16 diagonal_length(int16 size, int16 i, int16 j, int16 di, int16 dj);

// Walks from (i, j) in direction (di, dj) on board v of `size` up to the
// first occupied square or up to and including the edge square.
empty_run scan_empty_run(const char *const *v, int16 size, int16 i, int16 j, int16 di, int16 dj);

}  // namespace lorbo
