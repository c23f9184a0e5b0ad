#include "setup_check.h"

#include <optional>

#include "notation.h"
#include "pieces.h"

namespace lorbo {

namespace {

struct side_count {
    int pieces = 0;
    std::optional<square> crowned_man;  // a man standing on its crowning row
};

side_count count_side(const board_position &pos, char man, char king, int16 crowning_row) {
    side_count count;
    for (int16 row = 0; row < pos.size; ++row)
        for (int16 col = first_playing_column(row); col < pos.size; col = static_cast<int16>(col + 2)) {
            const char piece = pos.at(row, col);
            if (piece != man && piece != king) continue;
            ++count.pieces;
            if (piece == man && row == crowning_row && !count.crowned_man) count.crowned_man = square{row, col};
        }
    return count;
}

}  // namespace

// The set's own rows of men on its own board; on another size (the house
// rules play on any) the rows of the usual start of that size.
int most_pieces(int16 size, const rule_set &rules) {
    const int rows = size == rules.board_size ? rules.men_rows : (size - 2) / 2;
    return rows * (size / 2);
}

std::string setup_fault(const board_position &pos, const rule_set &rules, const set_notation &notation) {
    const int most = most_pieces(pos.size, rules);
    for (const char side : {'w', 'b'}) {
        const bool white = side == 'w';
        const side_count count = count_side(pos, white ? 'w' : 'b', white ? 'W' : 'B',
                                            static_cast<int16>(white ? pos.size - 1 : 0));
        const std::string name = side_name(side);
        if (count.pieces == 0) return name + " has no piece";
        if (count.pieces > most)
            return name + " has " + std::to_string(count.pieces) + " pieces, more than the " + std::to_string(most) +
                   " a side starts with";
        if (count.crowned_man)
            return "the " + name + " man on " + notation.square_name(*count.crowned_man) +
                   " stands on its crowning row: make it a king";
    }
    // Told without listing the turns, which a board full of kings may have
    // more of than memory holds.
    if (outlook(pos, rules).result != game_on) return std::string(side_name(pos.side)) + ", to move, has no move";
    return {};
}

}  // namespace lorbo
