// The one generator of every rule set's turns: generate<Traits>(pos, out)
// lists the turns of the side to move.  A capture is compulsory and goes on
// while it can; a king lands where it can capture again if any landing
// lets it; taken pieces stay on the board until the turn ends (but under
// the house rules), so none is jumped twice.  The rule set's own choices are
// the compile-time Traits (traits.h).  A capture's jumps are walked with a
// stack of its own, not by recursion.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

    // A capture in progress: where the piece stands, what it has taken,
    // whether it has passed its far row.
    struct jump_state {
        word taken;
        std::uint8_t at;
        bool king;
        bool passed_far_row;
    };
    // A square a jump can end on, and whether the piece can capture on
    // from there.
    struct landing {
        jump_state then;
        bool goes_on;
    };
    // The first jump leaves a state for each landing of each direction,
    // every later one for those of three directions at most (the fourth
    // is blocked by the piece just taken, unless it left the board at
    // once); there are no more jumps than pieces to take, as many as the
    // usual start has at most.  A position with more, which only a setup
    // can give, may fill the stack: the list then says it overflowed.
    static constexpr int landings_per_jump = long_kings ? G::size - 2 : 1;
    static constexpr int max_pieces = (G::size / 2) * (G::size / 2 - 1);
    static constexpr int directions_on = R::taken_removed_at_once ? 4 : 3;
    static constexpr std::size_t stack_depth = static_cast<std::size_t>(landings_per_jump) *
                                               static_cast<std::size_t>(4 + directions_on * max_pieces);
    static constexpr std::size_t landings_per_square = 4 * static_cast<std::size_t>(landings_per_jump);
    using jump_stack = std::array<jump_state, stack_depth>;
    using landing_list = std::array<landing, landings_per_square>;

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
        word kings = own_ & kings_;
        if constexpr (!long_kings)
            kings &= jumping_along<G::up_left>(kings, empty) | jumping_along<G::up_right>(kings, empty) |
                     jumping_along<G::down_left>(kings, empty) | jumping_along<G::down_right>(kings, empty);
        // Where a king must land to go on whenever any capture of the side
        // goes on from its landing, such a capture is the only first jump.
        only_going_on_ = false;
        if constexpr (R::king_must_land_to_go_on)
            for_each_bit(kings, [&](int sq) { only_going_on_ = only_going_on_ || first_jump_goes_on(sq); });
        if (!only_going_on_) for_each_bit(jumping, [&](int sq) { capture_from(sq, false); });
        for_each_bit(kings, [&](int sq) { capture_from(sq, true); });
    }

    void lift(int from, bool king) {
        from_ = static_cast<std::uint8_t>(from);
        starts_as_king_ = king;
        empty_ = G::squares & ~(occupied_ & ~bit_at<word>(from));
    }

    bool first_jump_goes_on(int from) {
        lift(from, true);
        landing_list found;
        std::size_t found_count = 0;
        landings_from(jump_state{0, from_, true, false}, found, found_count);
        for (std::size_t k = 0; k < found_count; ++k)
            if (found[k].goes_on) return true;
        return false;
    }

    void capture_from(int from, bool king) {
        lift(from, king);
        jump_stack stack;
        std::size_t top = 0;
        jumps_from(jump_state{0, from_, king, false}, stack, top, only_going_on_);
        while (top > 0) {
            const jump_state at = stack[--top];  // a copy: the jumps from it reuse its place
            jumps_from(at, stack, top, false);
        }
    }

    template <int D>
    static constexpr bool may_jump(bool king) {
        return king || man_may_jump(D);
    }

    // The empty squares of a capture in progress.
    word empty_after(word taken) const { return R::taken_removed_at_once ? empty_ | taken : empty_; }

    // The piece a jump along D from `at` would take, of those in `live`,
    // or none.
    template <int D>
    static word victim_along(word at, bool king, word live, word empty) {
        word v = G::template shifted<D>(at);
        if (long_kings && king)
            while ((v & empty) != 0) v = G::template shifted<D>(v);
        v &= live;
        return (G::template shifted<D>(v) & empty) != 0 ? v : 0;
    }

    // Whether a piece on `at` can jump one square along D.
    template <int D>
    static word short_jump(word at, word live, word empty) {
        return G::template shifted<D>(G::template shifted<D>(at) & live) & empty;
    }

    bool can_capture(word at, bool king, word taken) const {
        const word live = opponents_ & ~taken;
        const word empty = empty_after(taken);
        if (!(long_kings && king)) {
            word jumps = short_jump<ahead_left>(at, live, empty) | short_jump<ahead_right>(at, live, empty);
            if (king || R::men_capture_backward)
                jumps |= short_jump<back_left>(at, live, empty) | short_jump<back_right>(at, live, empty);
            return jumps != 0;
        }
        return (may_jump<G::up_left>(king) && victim_along<G::up_left>(at, king, live, empty) != 0) ||
               (may_jump<G::up_right>(king) && victim_along<G::up_right>(at, king, live, empty) != 0) ||
               (may_jump<G::down_left>(king) && victim_along<G::down_left>(at, king, live, empty) != 0) ||
               (may_jump<G::down_right>(king) && victim_along<G::down_right>(at, king, live, empty) != 0);
    }

    void landings_from(const jump_state &at, landing_list &found, std::size_t &count) const {
        if (may_jump<G::up_left>(at.king)) landings_along<G::up_left>(at, found, count);
        if (may_jump<G::up_right>(at.king)) landings_along<G::up_right>(at, found, count);
        if (may_jump<G::down_left>(at.king)) landings_along<G::down_left>(at, found, count);
        if (may_jump<G::down_right>(at.king)) landings_along<G::down_right>(at, found, count);
    }

    // Goes on from the landings of the jumps from `at`: a king lands where
    // it can capture again if any landing lets it, of those over the same
    // piece or, where a king must land to go on, of all its jumps from
    // there (a man's jumps each land on one square).  `only_going_on`: no
    // landing ends the turn.
    void jumps_from(const jump_state &at, jump_stack &stack, std::size_t &top, bool only_going_on) {
        if (!(long_kings && at.king)) return short_jumps_from(at, stack, top);
        landing_list found;
        std::size_t found_count = 0;
        if constexpr (R::king_must_land_to_go_on) {
            landings_from(at, found, found_count);
            go_on(found, found_count, stack, top, only_going_on);
        } else {
            const auto along = [&](auto direction) {
                constexpr int d = decltype(direction)::value;
                found_count = 0;
                landings_along<d>(at, found, found_count);
                go_on(found, found_count, stack, top, only_going_on);
            };
            along(std::integral_constant<int, G::up_left>{});
            along(std::integral_constant<int, G::up_right>{});
            along(std::integral_constant<int, G::down_left>{});
            along(std::integral_constant<int, G::down_right>{});
        }
    }

    // A man's jumps, or a short king's: one landing each, so that each
    // goes on or ends the turn by itself.  (No first jump of theirs is
    // left out where a king must land to go on: none is tried.)
    void short_jumps_from(const jump_state &at, jump_stack &stack, std::size_t &top) {
        const word from = bit_at<word>(at.at);
        const word live = opponents_ & ~at.taken;
        const word empty = empty_after(at.taken);
        const auto along = [&](auto direction) {
            constexpr int d = decltype(direction)::value;
            if (!may_jump<d>(at.king)) return;
            const word v = G::template shifted<d>(from) & live;
            const word to = G::template shifted<d>(v) & empty;
            if (to == 0) return;
            const landing l = land(at, to, at.taken | v);
            if (!l.goes_on) return finish(l.then);
            push(l.then, stack, top);
        };
        along(std::integral_constant<int, G::up_left>{});
        along(std::integral_constant<int, G::up_right>{});
        along(std::integral_constant<int, G::down_left>{});
        along(std::integral_constant<int, G::down_right>{});
    }

    void push(const jump_state &then, jump_stack &stack, std::size_t &top) {
        if (top == stack_depth) return out_.set_overflowed();
        stack[top++] = then;
    }

    // The piece lands on `to` having taken `taken`.
    landing land(const jump_state &at, word to, word taken) const {
        const bool on_far_row = (to & far_row) != 0;
        const bool king = at.king || (R::crown == crowning::at_once && on_far_row);
        const jump_state then{taken, static_cast<std::uint8_t>(lowest_bit(to)), king, at.passed_far_row || on_far_row};
        // A man arriving on the far row where that ends the turn goes no further.
        const bool stops = !at.king && R::crown == crowning::ends_the_turn && on_far_row;
        return landing{then, !stops && can_capture(to, king, taken)};
    }

    void go_on(const landing_list &found, std::size_t count, jump_stack &stack, std::size_t &top, bool only_going_on) {
        if (count == 0) return;
        if (count == 1 && !only_going_on && !found[0].goes_on) return finish(found[0].then);
        bool any_goes_on = only_going_on;
        for (std::size_t k = 0; k < count; ++k) any_goes_on = any_goes_on || found[k].goes_on;
        for (std::size_t k = 0; k < count; ++k) {
            const landing &l = found[k];
            if (!l.goes_on) {
                if (!any_goes_on) finish(l.then);
                continue;
            }
            push(l.then, stack, top);
        }
    }

    template <int D>
    void landings_along(const jump_state &at, landing_list &found, std::size_t &count) const {
        const word empty = empty_after(at.taken);
        const word v = victim_along<D>(bit_at<word>(at.at), at.king, opponents_ & ~at.taken, empty);
        if (v == 0) return;
        const word taken = at.taken | v;
        const word empty_then = empty_after(taken);
        for (word to = G::template shifted<D>(v) & empty_then; to != 0;
             to = long_kings && at.king ? G::template shifted<D>(to) & empty_then : 0)
            found[count++] = land(at, to, taken);
    }

    void finish(const jump_state &end) {
        if constexpr (R::majority_capture) {
            const int taken = bit_count(end.taken);
            if (taken < most_taken_) return;
            if (taken > most_taken_) {
                out_.clear();
                most_taken_ = taken;
            }
        }
        const bool crowned = end.king || has_bit(far_row, end.at) ||
                             (R::crown == crowning::at_end_of_turn && end.passed_far_row);
        const move<G> m{end.taken, from_, end.at, !starts_as_king_ && crowned};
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
        int moves = bit_count(G::template shifted<ahead_left>(men) & empty) +
                    bit_count(G::template shifted<ahead_right>(men) & empty);
        if constexpr (long_kings) {
            for_each_bit(kings, [&](int from) {
                for (int d : G::directions)
                    for (int t = from + d; G::on_board(t) && has_bit(empty, t); t += d) ++moves;
            });
        } else if (kings != 0) {
            moves += bit_count(G::template shifted<G::up_left>(kings) & empty) +
                     bit_count(G::template shifted<G::up_right>(kings) & empty) +
                     bit_count(G::template shifted<G::down_left>(kings) & empty) +
                     bit_count(G::template shifted<G::down_right>(kings) & empty);
        }
        return static_cast<std::size_t>(moves);
    }

    move_list<G> &out_;
    const word own_;
    const word opponents_;
    const word kings_;
    const word occupied_;
    word empty_ = 0;  // during a capture: every square but the pieces, the capturing piece lifted
    std::uint8_t from_ = 0;
    bool starts_as_king_ = false;
    bool only_going_on_ = false;  // of the first jumps, only those that go on are played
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
