// The per-square listing every generator fills its lists with, on any
// board: the run's board for the move lists of do_step, a board of the
// turn enumeration's own for legal_turns.
#pragma once

#include "lorbo.h"
#include "pieces.h"

namespace lorbo {

// A board to list moves on, and the side whose pieces move.
struct board_ref {
    char *const *rows;
    int16 size;
    char side;  // 'w' or 'b'

    char at(int16 i, int16 j) const { return rows[i][j]; }
    bool on_board(int16 i, int16 j) const { return i >= 0 && i < size && j >= 0 && j < size; }
    char enemy() const { return other_side(side); }
    bool is_own(char ch) const { return fold(ch) == side; }
    bool is_enemy(char ch) const { return fold(ch) == enemy(); }
};

struct square_counts {
    int16 entries = 0;
    int16 captures = 0;
    int16 continuations = 0;
};

// How many capture landings a king has after capturing from (i, j) to
// (ti, tj) over (ei, ej): the count behind an entry's eat2.
using landing_analysis = int16 (*)(const board_ref &b, int16 i, int16 j, int16 ti, int16 tj, int16 ei, int16 ej);

// The landing analysis made on `b` itself: the capture is made, the
// landings counted and the capture taken back, so `b` ends as it began.
int16 further_capture_landings(const board_ref &b, int16 i, int16 j, int16 ti, int16 tj, int16 ei, int16 ej);

// Fills `out` from slot 0 with the moves of whatever piece stands on
// (i, j): a lower-case letter moves as a man, an upper-case one as a king,
// anything else has no moves.  `out` has room for 2 * size entries.
square_counts list_square_moves(const board_ref &b, int16 i, int16 j, cell *out, landing_analysis analyse);

// True on the far row for `side`, where its men are crowned.
inline bool is_crowning_row(int16 row, int16 size, char side) {
    return (side == 'w' && row == size - 1) || (side == 'b' && row == 0);
}

}  // namespace lorbo
