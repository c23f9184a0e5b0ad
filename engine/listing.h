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

// Writes a square's entries from slot 0 and counts them.
class list_writer {
public:
    explicit list_writer(cell *list) : list_(list) {}
    void add(int16 ti, int16 tj, int16 eat, int16 eat2) {
        list_[entries_++] = cell(ti, tj, eat, eat2);
        captures_ += eat;
        continuations_ += eat2;
    }
    square_counts counts() const {
        return {static_cast<int16>(entries_), static_cast<int16>(captures_), static_cast<int16>(continuations_)};
    }

private:
    // Counted in int, a type the entries are not written in, so that the
    // counts can stay in registers while the entries are stored.
    cell *list_;
    int entries_ = 0;
    int captures_ = 0;
    int continuations_ = 0;
};

// Per side of the man: its two captures (backwards, then forwards on the
// board), then its step forwards, the slot order do_step's lists keep.
inline void list_man_moves(const board_ref &b, int16 i, int16 j, list_writer &out) {
    const char enemy = b.enemy(), enemy_king = as_king(enemy);
    const auto size = static_cast<unsigned>(b.size);  // held apart from the entries written
    const auto inside = [size](int k) { return static_cast<unsigned>(k) < size; };
    const auto row = [&b, &inside](int k) -> const char * { return inside(k) ? b.rows[k] : nullptr; };
    // The rows one and two squares back and ahead on the board, or none.
    const char *const behind = row(i - 1), *const behind2 = row(i - 2);
    const char *const ahead = row(i + 1), *const ahead2 = row(i + 2);
    const char *const step_row = b.at(i, j) == 'w' ? ahead : behind;
    const auto step_i = static_cast<int16>(b.at(i, j) == 'w' ? i + 1 : i - 1);
    const auto captures = [&](const char *over, const char *land, int16 li, int16 nj, int16 lj) {
        if (land != nullptr && is_empty(land[lj]) && (over[nj] == enemy || over[nj] == enemy_king)) out.add(li, lj, 1, 0);
    };
    for (const int dj : {-1, 1}) {
        const auto nj = static_cast<int16>(j + dj), lj = static_cast<int16>(j + 2 * dj);
        if (!inside(nj)) continue;  // nothing lies that way
        if (inside(lj)) {
            captures(behind, behind2, static_cast<int16>(i - 2), nj, lj);
            captures(ahead, ahead2, static_cast<int16>(i + 2), nj, lj);
        }
        if (step_row != nullptr && is_empty(step_row[nj])) out.add(step_i, nj, 0, 0);
    }
}

void list_king_moves(const board_ref &b, int16 i, int16 j, list_writer &out, landing_analysis analyse);

// Fills `out` from slot 0 with the moves of whatever piece stands on
// (i, j): a lower-case letter moves as a man, an upper-case one as a king,
// anything else has no moves.  `out` has room for 2 * size entries.  It is
// inline because every node of a search lists each of its pieces.
inline square_counts list_square_moves(const board_ref &b, int16 i, int16 j, cell *out, landing_analysis analyse) {
    list_writer writer(out);
    if (is_man(b.at(i, j))) list_man_moves(b, i, j, writer);
    else if (is_king(b.at(i, j))) list_king_moves(b, i, j, writer, analyse);
    return writer.counts();
}

// True on the far row for `side`, where its men are crowned.
inline bool is_crowning_row(int16 row, int16 size, char side) {
    return (side == 'w' && row == size - 1) || (side == 'b' && row == 0);
}

}  // namespace lorbo
