// Move generation: the lists of the whole side to move, and of one piece.
// Both fill a square's list through list_square_moves, so for any square
// they write the same entries in the same order, and so does the turn
// enumeration on its own board.
#include "diagonal.h"
#include "listing.h"

namespace lorbo {

void list_king_moves(const board_ref &b, int16 i, int16 j, list_writer &out, landing_analysis analyse) {
    for (auto [di, dj] : king_directions) {
        const empty_run free = scan_empty_run(b.rows, b.size, i, j, di, dj);
        for (int16 k = 1; k <= free.length; ++k) out.add(static_cast<int16>(i + k * di), static_cast<int16>(j + k * dj), 0, 0);
        if (!free.blocked || !b.is_enemy(b.at(free.bi, free.bj))) continue;
        const empty_run landings = scan_empty_run(b.rows, b.size, free.bi, free.bj, di, dj);
        for (int16 k = 1; k <= landings.length; ++k) {
            const int16 li = static_cast<int16>(free.bi + k * di), lj = static_cast<int16>(free.bj + k * dj);
            const int16 further = analyse(b, i, j, li, lj, free.bi, free.bj);
            out.add(li, lj, 1, further != 0 ? 1 : 0);
        }
    }
}

namespace {

// The run's own lists take the analysis on a copy of the board, never on p.
int16 analyse_on_copy(const board_ref &, int16 i, int16 j, int16 ti, int16 tj, int16 ei, int16 ej) {
    int16 further = 0;
    create_adv_step_matrix_ij(i, j, ti, tj, ei, ej, &further);
    return further;
}

square_counts list_run_square(int16 i, int16 j) {
    const board_ref board{p, n, color[0]};
    return list_square_moves(board, i, j, step_matrix[i][j], analyse_on_copy);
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
            const square_counts here = list_run_square(i, j);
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
    const square_counts here = list_run_square(i, j);
    *eat = here.captures;
    *eat2 = here.continuations;
    return here.entries;
}

}  // namespace lorbo
