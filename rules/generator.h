// The one generator of every rule set's turns: generate<Traits>(pos, out)
// lists the turns of the side to move.  A capture is compulsory and goes on
// while it can; a king lands where it can capture again if any landing
// lets it; taken pieces stay on the board until the turn ends, so none is
// jumped twice.  The rule set's own choices are the compile-time Traits
// (traits.h).  A capture's jumps are walked with a stack of its own, not by
// recursion.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "move_list.h"
#include "traits.h"

namespace lorbo::rules {

namespace detail {

template <class R, class G, side S>
class turn_generator {
    using word = typename G::word;
    static constexpr int ahead_left = S == side::white ? G::up_left : G::down_left;
    static constexpr int ahead_right = S == side::white ? G::up_right : G::down_right;
    static constexpr int back_left = S == side::white ? G::down_left : G::up_left;
    static constexpr int back_right = S == side::white ? G::down_right : G::up_right;
    static constexpr word far_row = S == side::white ? G::white_far_row : G::black_far_row;
    static constexpr bool long_kings = R::kings_fly;

    // A capture in progress: where the piece stands, what it has taken.
    struct jump_state {
        word taken;
        std::uint8_t at;
        bool king;
    };
    // The first jump leaves a state for each landing of each direction,
    // every later one for those of three directions at most (the fourth
    // is blocked by the piece just taken); there are no more jumps than
    // pieces to take.
    static constexpr int landings_per_jump = long_kings ? G::size - 2 : 1;
    static constexpr int max_pieces = (G::size / 2) * (G::size / 2 - 1);
    static constexpr std::size_t stack_depth = landings_per_jump * (4 + 3 * max_pieces);

public:
    turn_generator(const position<G> &pos, move_list<G> &out)
        : out_(out), own_(pos.pieces(S)), opponents_(pos.pieces(~S)), kings_(pos.kings),
          occupied_(pos.occupied()) {}

    void run() {
        out_.clear();
        captures();
        if (out_.empty()) quiet_moves();
    }

    // The number of turns run() would list; the moves without a capture
    // are counted, not listed.
    std::size_t count() {
        out_.clear();
        captures();
        return out_.empty() ? quiet_move_count() : out_.size();
    }

private:
    static constexpr bool man_may_jump(int d) {
        return R::men_capture_backward || d == ahead_left || d == ahead_right;
    }

    // Those of `pieces` that can jump along D.
    template <int D>
    word jumping_along(word pieces, word empty) const {
        return G::template shifted<-D>(G::template shifted<-D>(empty) & opponents_) & pieces;
    }

    void captures() {
        const word men = own_ & ~kings_;
        const word empty = G::squares & ~occupied_;
        word jumping = jumping_along<ahead_left>(men, empty) | jumping_along<ahead_right>(men, empty);
        if constexpr (R::men_capture_backward)
            jumping |= jumping_along<back_left>(men, empty) | jumping_along<back_right>(men, empty);
        for_each_bit(jumping, [&](int sq) { capture_from(sq, false); });
        word kings = own_ & kings_;
        if constexpr (!long_kings)
            kings &= jumping_along<G::up_left>(kings, empty) | jumping_along<G::up_right>(kings, empty) |
                     jumping_along<G::down_left>(kings, empty) | jumping_along<G::down_right>(kings, empty);
        for_each_bit(kings, [&](int sq) { capture_from(sq, true); });
    }

    void capture_from(int from, bool king) {
        from_ = static_cast<std::uint8_t>(from);
        starts_as_king_ = king;
        empty_ = G::squares & ~(occupied_ & ~bit_at<word>(from));
        std::array<jump_state, stack_depth> stack;
        std::size_t top = 0;
        jumps_from(jump_state{0, from_, king}, stack, top);
        while (top > 0) {
            const jump_state at = stack[--top];  // a copy: the jumps from it reuse its place
            jumps_from(at, stack, top);
        }
    }

    template <int D>
    static constexpr bool may_jump(bool king) {
        return king || man_may_jump(D);
    }

    // The piece a jump along D from `at` would take, of those in `live`,
    // or none.
    template <int D>
    word victim_along(word at, bool king, word live) const {
        word v = G::template shifted<D>(at);
        if (long_kings && king)
            while ((v & empty_) != 0) v = G::template shifted<D>(v);
        v &= live;
        return (G::template shifted<D>(v) & empty_) != 0 ? v : 0;
    }

    bool can_capture(word at, bool king, word taken) const {
        const word live = opponents_ & ~taken;
        return (may_jump<G::up_left>(king) && victim_along<G::up_left>(at, king, live) != 0) ||
               (may_jump<G::up_right>(king) && victim_along<G::up_right>(at, king, live) != 0) ||
               (may_jump<G::down_left>(king) && victim_along<G::down_left>(at, king, live) != 0) ||
               (may_jump<G::down_right>(king) && victim_along<G::down_right>(at, king, live) != 0);
    }

    void jumps_from(const jump_state &at, std::array<jump_state, stack_depth> &stack, std::size_t &top) {
        if (may_jump<G::up_left>(at.king)) jump_along<G::up_left>(at, stack, top);
        if (may_jump<G::up_right>(at.king)) jump_along<G::up_right>(at, stack, top);
        if (may_jump<G::down_left>(at.king)) jump_along<G::down_left>(at, stack, top);
        if (may_jump<G::down_right>(at.king)) jump_along<G::down_right>(at, stack, top);
    }

    template <int D>
    void jump_along(const jump_state &at, std::array<jump_state, stack_depth> &stack, std::size_t &top) {
        const word v = victim_along<D>(bit_at<word>(at.at), at.king, opponents_ & ~at.taken);
        if (v == 0) return;
        const word taken = at.taken | v;
        std::array<int, G::size> ends{};
        int end_count = 0;
        bool goes_on = false;
        for (word landing = G::template shifted<D>(v) & empty_; landing != 0;
             landing = long_kings && at.king ? G::template shifted<D>(landing) & empty_ : 0) {
            const int t = lowest_bit(landing);
            const bool on_far_row = (landing & far_row) != 0;
            if (!at.king && R::crown == crowning::ends_the_turn && on_far_row) {
                finish(t, taken, true);
                return;
            }
            const bool king = at.king || (R::crown == crowning::at_once && on_far_row);
            if (can_capture(landing, king, taken)) {
                assert(top < stack_depth);
                if (top == stack_depth) {
                    out_.set_overflowed();
                    return;
                }
                stack[top++] = jump_state{taken, static_cast<std::uint8_t>(t), king};
                goes_on = true;
            } else {
                ends[static_cast<std::size_t>(end_count++)] = t;
            }
        }
        if (goes_on) return;
        for (int k = 0; k < end_count; ++k) {
            const int t = ends[static_cast<std::size_t>(k)];
            finish(t, taken, at.king || (R::crown == crowning::at_once && has_bit(far_row, t)));
        }
    }

    void finish(int to, word taken, bool king_now) {
        if constexpr (R::majority_capture) {
            const int count = bit_count(taken);
            if (count < most_taken_) return;
            if (count > most_taken_) {
                out_.clear();
                most_taken_ = count;
            }
        }
        const move<G> m{taken, from_, static_cast<std::uint8_t>(to),
                        !starts_as_king_ && (king_now || has_bit(far_row, to))};
        if (R::merge_equal_captures && out_.contains(m)) return;
        out_.push(m);
    }

    template <int D>
    void men_steps(word men, word empty) {
        for_each_bit(G::template shifted<D>(men) & empty, [&](int to) {
            out_.push(move<G>{0, static_cast<std::uint8_t>(to - D), static_cast<std::uint8_t>(to), has_bit(far_row, to)});
        });
    }

    template <int D>
    void short_king_steps(word kings, word empty) {
        for_each_bit(G::template shifted<D>(kings) & empty, [&](int to) {
            out_.push(move<G>{0, static_cast<std::uint8_t>(to - D), static_cast<std::uint8_t>(to), false});
        });
    }

    void quiet_moves() {
        const word empty = G::squares & ~occupied_;
        const word men = own_ & ~kings_;
        const word kings = own_ & kings_;
        men_steps<ahead_left>(men, empty);
        men_steps<ahead_right>(men, empty);
        if constexpr (long_kings) {
            for_each_bit(kings, [&](int from) {
                for (int d : G::directions)
                    for (int t = from + d; G::on_board(t) && has_bit(empty, t); t += d)
                        out_.push(move<G>{0, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(t), false});
            });
        } else {
            short_king_steps<G::up_left>(kings, empty);
            short_king_steps<G::up_right>(kings, empty);
            short_king_steps<G::down_left>(kings, empty);
            short_king_steps<G::down_right>(kings, empty);
        }
    }

    std::size_t quiet_move_count() const {
        const word empty = G::squares & ~occupied_;
        const word men = own_ & ~kings_;
        const word kings = own_ & kings_;
        int count = bit_count(G::template shifted<ahead_left>(men) & empty) +
                    bit_count(G::template shifted<ahead_right>(men) & empty);
        if constexpr (long_kings) {
            for_each_bit(kings, [&](int from) {
                for (int d : G::directions)
                    for (int t = from + d; G::on_board(t) && has_bit(empty, t); t += d) ++count;
            });
        } else if (kings != 0) {
            count += bit_count(G::template shifted<G::up_left>(kings) & empty) +
                     bit_count(G::template shifted<G::up_right>(kings) & empty) +
                     bit_count(G::template shifted<G::down_left>(kings) & empty) +
                     bit_count(G::template shifted<G::down_right>(kings) & empty);
        }
        return static_cast<std::size_t>(count);
    }

    move_list<G> &out_;
    const word own_;
    const word opponents_;
    const word kings_;
    const word occupied_;
    word empty_ = 0;  // during a capture: every square but the pieces, the capturing piece lifted
    std::uint8_t from_ = 0;
    bool starts_as_king_ = false;
    int most_taken_ = 0;
};

}  // namespace detail

// The number of turns generate() lists, counted with `scratch` for the
// captures.
template <class R, class G>
std::size_t count_turns(const position<G> &pos, move_list<G> &scratch) {
    assert(pos.valid());
    if (pos.to_move == side::white) return detail::turn_generator<R, G, side::white>(pos, scratch).count();
    return detail::turn_generator<R, G, side::black>(pos, scratch).count();
}

template <class R, class G>
void generate(const position<G> &pos, move_list<G> &out) {
    assert(pos.valid());
    if (pos.to_move == side::white) detail::turn_generator<R, G, side::white>(pos, out).run();
    else detail::turn_generator<R, G, side::black>(pos, out).run();
}

}  // namespace lorbo::rules
