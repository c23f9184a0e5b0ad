// The run of empty squares along one diagonal direction, shared by the move
// generators and the king landing analysis.
#pragma once

#include "lorbo.h"

namespace lorbo {

struct empty_run {
    int16 length = 0;      // empty squares, starting next to the start square
    bool blocked = false;  // the run ends at an occupied square...
    int16 bi = -1, bj = -1;  // ...this one
};

// Walks from (i, j) in direction (di, dj) on board v up to the first
// occupied square or up to and including the edge square.
empty_run scan_empty_run(char **v, int16 i, int16 j, int16 di, int16 dj);

}  // namespace lorbo
