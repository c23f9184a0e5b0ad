// Board pictures for position::set, written as a list of pieces on squares
// given in board coordinates rather than drawn by hand.
#pragma once

#include <string>
#include <vector>

#include "lorbo.h"

namespace piece_layout {

struct piece {
    lorbo::int16 i, j;  // board row and column
    char ch;            // 'w', 'b', 'W', 'B'
};

// '.' on every playing square, `filler` on the others, then the pieces (a
// piece may stand on a square that is never played on, as in a record).
std::vector<std::string> picture(lorbo::int16 size, const std::vector<piece> &pieces, char filler = '-');

// The same layout as the text of a game record with the given header values.
std::string record(lorbo::int16 size, const std::vector<piece> &pieces, const char *side, int counter, char filler = '-');

}  // namespace piece_layout
