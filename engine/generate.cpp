// Move generation: the lists of the whole side to move, and of one piece.
// Both fill a square's list through list_square_moves, so for any square
// they write the same entries in the same order.
#include "diagonal.h"
#include "lorbo.h"
#include "pieces.h"

namespace lorbo {

namespace {

struct square_counts {
    int16 entries = 0;
    int16 captures = 0;
    int16 continuations = 0;
};

class list_writer {
public:
    explicit list_writer(cell *list) : list_(list) {}
    void add(int16 ti, int16 tj, int16 eat, int16 eat2) {
        list_[counts_.entries++] = cell(ti, tj, eat, eat2);
        counts_.captures = static_cast<int16>(counts_.captures + eat);
        counts_.continuations = static_cast<int16>(counts_.continuations + eat2);
    }
    square_counts counts() const { return counts_; }

private:
    cell *list_;
    square_counts counts_;
};

bool on_board(int16 i, int16 j) { return i >= 0 && i < n && j >= 0 && j < n; }

void list_man_moves(int16 i, int16 j, list_writer &out) {
    const int16 forward = fold(p[i][j]) == 'w' ? 1 : -1;
    const char *enemy = enemy_color();
    for (const int16 dj : {int16{-1}, int16{1}}) {
        for (const int16 di : {int16{-1}, int16{1}}) {
            const int16 li = static_cast<int16>(i + 2 * di), lj = static_cast<int16>(j + 2 * dj);
            if (on_board(li, lj) && is_empty(p[li][lj]) && is_of(p[i + di][j + dj], enemy)) out.add(li, lj, 1, 0);
        }
        const int16 si = static_cast<int16>(i + forward), sj = static_cast<int16>(j + dj);
        if (on_board(si, sj) && is_empty(p[si][sj])) out.add(si, sj, 0, 0);
    }
}

void list_king_moves(int16 i, int16 j, list_writer &out) {
    const char *enemy = enemy_color();
    for (auto [di, dj] : {std::pair<int16, int16>{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
        const empty_run free = scan_empty_run(p, i, j, di, dj);
        for (int16 k = 1; k <= free.length; ++k) out.add(static_cast<int16>(i + k * di), static_cast<int16>(j + k * dj), 0, 0);
        if (!free.blocked || !is_of(p[free.bi][free.bj], enemy)) continue;
        const empty_run landings = scan_empty_run(p, free.bi, free.bj, di, dj);
        for (int16 k = 1; k <= landings.length; ++k) {
            const int16 li = static_cast<int16>(free.bi + k * di), lj = static_cast<int16>(free.bj + k * dj);
            int16 double_eat = 0;
            create_adv_step_matrix_ij(i, j, li, lj, free.bi, free.bj, &double_eat);
            out.add(li, lj, 1, double_eat != 0 ? 1 : 0);
        }
    }
}

// Fills the list of (i, j) from slot 0 with the moves of whatever piece
// stands there: a lower-case letter moves as a man, an upper-case one as a
// king, anything else has no moves.
square_counts list_square_moves(int16 i, int16 j) {
    list_writer out(step_matrix[i][j]);
    if (is_man(p[i][j])) list_man_moves(i, j, out);
    else if (is_king(p[i][j])) list_king_moves(i, j, out);
    return out.counts();
}

}  // namespace

int16 create_step_matrix(int16 *eat, int16 *rfi, int16 *rfj, int16 *eat2) {
    *eat = 0;
    *eat2 = 0;
    null_step_matrix();
    square_counts total;
    int16 capture_i = -1, capture_j = -1, continuation_i = -1, continuation_j = -1;
    for (int16 i = 0; i < n; ++i) {
        for (int16 j = 0; j < n; ++j) {
            if (!is_playing_square(i, j) || !is_of(p[i][j], color)) continue;
            const square_counts here = list_square_moves(i, j);
            total.entries = static_cast<int16>(total.entries + here.entries);
            total.captures = static_cast<int16>(total.captures + here.captures);
            total.continuations = static_cast<int16>(total.continuations + here.continuations);
            if (here.captures > 0) capture_i = i, capture_j = j;
            if (here.continuations > 0) continuation_i = i, continuation_j = j;
        }
    }
    *eat = total.captures;
    *eat2 = total.continuations;
    if (continuation_i >= 0) {
        *rfi = continuation_i;
        *rfj = continuation_j;
    } else if (capture_i >= 0) {
        *rfi = capture_i;
        *rfj = capture_j;
    }
    return total.entries;
}

int16 create_step_matrix_ij(int16 *eat, int16 i, int16 j, int16 *eat2) {
    *eat = 0;
    *eat2 = 0;
    null_step_matrix();
    const square_counts here = list_square_moves(i, j);
    *eat = here.captures;
    *eat2 = here.continuations;
    return here.entries;
}

}  // namespace lorbo
