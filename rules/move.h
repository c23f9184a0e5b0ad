// A turn as a small value: where the piece starts and ends, the pieces it
// takes and whether it is crowned.  The squares it lands on between are
// found again only when the turn is written.  make and unmake play it and
// take it back on a position; after() plays it on a copy.
#pragma once

#include <cassert>
#include <cstdint>

#include "position.h"

namespace lorbo::rules {

template <class G>
struct move {
    using word = typename G::word;
    word taken = 0;
    std::uint8_t from = 0;
    std::uint8_t to = 0;  // may be `from` again, after a king's round of captures
    bool crowns = false;

    constexpr bool is_capture() const { return taken != 0; }
    friend constexpr bool operator==(const move &, const move &) = default;
};

// What unmake needs that the move does not hold.
template <class G>
struct undo {
    typename G::word taken_kings = 0;
};

// Inlined always: a perft or a search plays one at every node.
template <class G>
[[gnu::always_inline]] constexpr undo<G> make(position<G> &pos, const move<G> &m) {
    using word = typename G::word;
    const word from = bit_at<word>(m.from);
    const word to = bit_at<word>(m.to);
    const undo<G> u{pos.kings & m.taken};
    word &own = pos.pieces(pos.to_move);
    own = (own & ~from) | to;
    if ((pos.kings & from) != 0 || m.crowns) pos.kings = (pos.kings & ~from) | to;
    pos.pieces(~pos.to_move) &= ~m.taken;
    pos.kings &= ~m.taken;
    pos.to_move = ~pos.to_move;
    assert(pos.valid());
    return u;
}

template <class G>
[[gnu::always_inline]] constexpr void unmake(position<G> &pos, const move<G> &m, undo<G> u) {
    using word = typename G::word;
    const word from = bit_at<word>(m.from);
    const word to = bit_at<word>(m.to);
    pos.to_move = ~pos.to_move;
    if (m.crowns) pos.kings &= ~to;
    else if ((pos.kings & to) != 0) pos.kings = (pos.kings & ~to) | from;
    word &own = pos.pieces(pos.to_move);
    own = (own & ~to) | from;
    pos.pieces(~pos.to_move) |= m.taken;
    pos.kings |= u.taken_kings;
    assert(pos.valid());
}

template <class G>
constexpr position<G> after(position<G> pos, const move<G> &m) {
    make(pos, m);
    return pos;
}

}  // namespace lorbo::rules
