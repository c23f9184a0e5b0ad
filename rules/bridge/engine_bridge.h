// Between the engine's text board (engine/turns.h) and the bit sets of
// rules/, read once where a position comes in and written once where it
// goes out; and the rule set read once into the generator's traits.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "geometry.h"
#include "position.h"
#include "rule_set.h"
#include "traits.h"
#include "turns.h"

namespace lorbo::rules {

template <class G>
position<G> from_board(const board_position &board) {
    if (board.size != G::size) throw std::invalid_argument("the board is not of the geometry's size");
    position<G> pos;
    for (int row = 0; row < G::size; ++row)
        for (int col = row % 2; col < G::size; col += 2) {
            const char ch = board.at(static_cast<int16>(row), static_cast<int16>(col));
            const auto bit = bit_at<typename G::word>(G::index(row, col));
            if (ch == 'w' || ch == 'W') pos.white |= bit;
            if (ch == 'b' || ch == 'B') pos.black |= bit;
            if (ch == 'W' || ch == 'B') pos.kings |= bit;
        }
    pos.to_move = board.side == 'b' ? side::black : side::white;
    return pos;
}

template <class G>
board_position to_board(const position<G> &pos) {
    board_position board;
    board.size = static_cast<int16>(G::size);
    board.side = pos.to_move == side::black ? 'b' : 'w';
    constexpr auto size = static_cast<std::size_t>(G::size);
    board.squares.assign(size * size, '-');
    for (int row = 0; row < G::size; ++row)
        for (int col = row % 2; col < G::size; col += 2) {
            const int index = G::index(row, col);
            const bool king = has_bit(pos.kings, index);
            char ch = '.';
            if (has_bit(pos.white, index)) ch = king ? 'W' : 'w';
            if (has_bit(pos.black, index)) ch = king ? 'B' : 'b';
            board.squares[static_cast<std::size_t>(row) * size + static_cast<std::size_t>(col)] = ch;
        }
    return board;
}

template <class T>
struct type_tag {
    using type = T;
};

// Calls play(type_tag<Traits>{}, type_tag<Geometry>{}) with the traits of
// `rules` and the geometry of its board, and gives true; false, calling
// nothing, for a set or board the generator does not yet play.
template <class Play>
bool with_rule_set(const rule_set &rules, Play &&play) {
    const auto on_board = [&](auto traits) {
        if (rules.board_size == 8) return play(traits, type_tag<board8>{}), true;
        if (rules.board_size == 10) return play(traits, type_tag<board10>{}), true;
        if (rules.board_size == 12) return play(traits, type_tag<board12>{}), true;
        return false;
    };
    const bool house = rules.men_capture_backward && rules.kings_fly && !rules.majority_capture &&
                       rules.crown == lorbo::crowning::at_end_of_turn && !rules.dedupe_equal_captures &&
                       rules.taken_removed_at_once && rules.king_must_land_to_go_on;
    if (house) return on_board(type_tag<house_traits>{});
    if (rules.taken_removed_at_once || rules.king_must_land_to_go_on) return false;
    const bool english = !rules.men_capture_backward && !rules.kings_fly && !rules.majority_capture &&
                         rules.crown == lorbo::crowning::ends_the_turn && !rules.dedupe_equal_captures;
    const bool russian = rules.men_capture_backward && rules.kings_fly && !rules.majority_capture &&
                         rules.crown == lorbo::crowning::at_once && rules.dedupe_equal_captures;
    const bool international = rules.men_capture_backward && rules.kings_fly && rules.majority_capture &&
                               rules.crown == lorbo::crowning::if_turn_ends_there && rules.dedupe_equal_captures;
    if (english) return on_board(type_tag<english_traits>{});
    if (russian) return on_board(type_tag<russian_traits>{});
    if (international) return on_board(type_tag<international_traits>{});
    return false;
}

}  // namespace lorbo::rules
