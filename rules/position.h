// A position as bit sets: the pieces of each colour, which of them are
// kings, and the side to move.
#pragma once

#include <cstdint>

#include "bits.h"

namespace lorbo::rules {

enum class side : std::uint8_t { white, black };
constexpr side operator~(side s) { return s == side::white ? side::black : side::white; }

template <class G>
struct position {
    using word = typename G::word;
    word white = 0;
    word black = 0;
    word kings = 0;  // of either colour
    side to_move = side::white;

    constexpr word pieces(side s) const { return s == side::white ? white : black; }
    constexpr word &pieces(side s) { return s == side::white ? white : black; }
    constexpr word occupied() const { return white | black; }
    constexpr word empty() const { return G::squares & ~occupied(); }

    // No two pieces on a square, the kings among the pieces, every piece on
    // a playing square.
    constexpr bool valid() const {
        return (white & black) == 0 && (kings & ~occupied()) == 0 && (occupied() & ~G::squares) == 0;
    }
    friend constexpr bool operator==(const position &, const position &) = default;
};

}  // namespace lorbo::rules
