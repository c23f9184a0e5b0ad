// The positions the benchmarks play on, as board pictures for position::set
// (tests/support/position.h): row n - 1 first, '-' on the squares that are
// never played on.
#pragma once

#include <string>
#include <vector>

#include "lorbo.h"

namespace positions {

using picture = std::vector<std::string>;

// Men on the n / 2 - 1 rows nearest each side, white at the bottom.
picture starting(lorbo::int16 size);
// 8 x 8, white to move: three white kings and three white men, several of
// them with captures, among black men and a black king.
picture kings_and_captures_8();
// A board of `size` with a white king every six squares along both axes and
// a black man two squares up-right of each: every king has a capture with
// several landings besides its plain moves.
picture kings_and_captures(lorbo::int16 size);
// A white king in corner (0, 0) with a black man on (1, 1) and the rest of
// the long diagonal empty: n - 2 landings, each analysed.  Black men beside
// the diagonal make some landings continuations.
picture king_with_landings(lorbo::int16 size);

}  // namespace positions
