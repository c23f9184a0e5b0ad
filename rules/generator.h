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
    // Each jump adds at most three directions' landings but the one it
    // replaces; no side has more than max_pieces pieces to take.
    static constexpr int longest_landing_run = G::size - 2;
    static constexpr int max_pieces = (G::size / 2) * (G::size / 2 - 1);
    static constexpr std::size_t stack_depth = 4 * longest_landing_run + max_pieces * 3 * longest_landing_run;

public:
    turn_generator(const position<G> &pos, move_list<G> &out)
        : out_(out), own_(pos.pieces(S)), opponents_(pos.pieces(~S)), kings_(pos.kings),
          occupied_(pos.occupied()) {}

    void run() {
        out_.clear();
        captures();
        if (out_.empty()) quiet_moves();
    }

private:
    static constexpr bool man_may_jump(int d) {
        return R::men_capture_backward || d == ahead_left || d == ahead_right;
    }

    template <int D>
    word men_jumping(word men, word empty) const {
        return G::template shifted<-D>(G::template shifted<-D>(empty) & opponents_) & men;
    }

    void captures() {
        const word men = own_ & ~kings_;
        const word empty = G::squares & ~occupied_;
        word jumping = men_jumping<ahead_left>(men, empty) | men_jumping<ahead_right>(men, empty);
        if constexpr (R::men_capture_backward)
            jumping |= men_jumping<back_left>(men, empty) | men_jumping<back_right>(men, empty);
        for_each_bit(jumping, [&](int sq) { capture_from(sq, false); });
        for_each_bit(own_ & kings_, [&](int sq) { capture_from(sq, true); });
    }

    void capture_from(int from, bool king) {
        from_ = static_cast<std::uint8_t>(from);
        starts_as_king_ = king;
        empty_ = G::squares & ~(occupied_ & ~bit_at<word>(from));
        std::array<jump_state, stack_depth> stack;
        std::size_t top = 0;
        stack[top++] = jump_state{0, from_, king};
        while (top > 0) {
            const jump_state at = stack[--top];
            for (int d : G::directions)
                if (at.king || man_may_jump(d)) jump_along(at, d, stack, top);
        }
    }

    // The square of the piece a jump along `d` from `at` would take, or -1.
    int victim(int at, bool king, int d, word taken) const {
        int v = at + d;
        if (long_kings && king)
            while (G::on_board(v) && has_bit(empty_, v)) v += d;
        if (!G::on_board(v) || !has_bit(opponents_ & ~taken, v)) return -1;
        const int landing = v + d;
        return G::on_board(landing) && has_bit(empty_, landing) ? v : -1;
    }

    bool can_capture(int at, bool king, word taken) const {
        for (int d : G::directions)
            if ((king || man_may_jump(d)) && victim(at, king, d, taken) >= 0) return true;
        return false;
    }

    void jump_along(const jump_state &at, int d, std::array<jump_state, stack_depth> &stack, std::size_t &top) {
        const int v = victim(at.at, at.king, d, at.taken);
        if (v < 0) return;
        const word taken = at.taken | bit_at<word>(v);
        std::array<int, G::size> ends{};
        int end_count = 0;
        bool goes_on = false;
        for (int t = v + d; G::on_board(t) && has_bit(empty_, t); t += d) {
            const bool king = at.king || (R::crown == crowning::at_once && has_bit(far_row, t));
            if (!at.king && R::crown == crowning::ends_the_turn && has_bit(far_row, t)) {
                finish(t, taken, true);
                return;
            }
            if (can_capture(t, king, taken)) {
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
            if (!(long_kings && at.king)) break;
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

template <class R, class G>
void generate(const position<G> &pos, move_list<G> &out) {
    assert(pos.valid());
    if (pos.to_move == side::white) detail::turn_generator<R, G, side::white>(pos, out).run();
    else detail::turn_generator<R, G, side::black>(pos, out).run();
}

}  // namespace lorbo::rules
