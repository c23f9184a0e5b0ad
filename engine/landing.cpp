// King capture landing analysis: from a landing square, how many further
// capture landings the king would have once the captured piece is gone.
#include <cstring>
#include <vector>

#include "diagonal.h"
#include "listing.h"

namespace lorbo {

namespace {

// The analysis board: a copy of p reused from call to call (same answers as
// a fresh copy each time, without allocating while a turn is played).
class analysis_board {
public:
    char **copy_of_p() {
        const std::size_t side = static_cast<std::size_t>(n);
        if (squares_.size() != side * side) {
            squares_.assign(side * side, '.');
            rows_.resize(side);
            for (std::size_t i = 0; i < side; ++i) rows_[i] = squares_.data() + i * side;
        }
        for (std::size_t i = 0; i < side; ++i) std::memcpy(rows_[i], p[i], side);
        return rows_.data();
    }

private:
    std::vector<char> squares_;
    std::vector<char *> rows_;
};

int16 count_capture_landings_from(const board_ref &b, int16 ti, int16 tj) {
    int16 landings = 0;
    for (auto [di, dj] : king_directions) {
        const empty_run free = scan_empty_run(b.rows, b.size, ti, tj, di, dj);
        if (!free.blocked || !b.is_enemy(b.at(free.bi, free.bj))) continue;
        landings = static_cast<int16>(landings + scan_empty_run(b.rows, b.size, free.bi, free.bj, di, dj).length);
    }
    return landings;
}

}  // namespace

int16 further_capture_landings(const board_ref &b, int16 i, int16 j, int16 ti, int16 tj, int16 ei, int16 ej) {
    const char king = b.rows[i][j], landing = b.rows[ti][tj], taken = b.rows[ei][ej];
    b.rows[ti][tj] = king;
    b.rows[i][j] = '.';
    b.rows[ei][ej] = '.';
    const int16 landings = count_capture_landings_from(b, ti, tj);
    b.rows[ei][ej] = taken;
    b.rows[i][j] = king;
    b.rows[ti][tj] = landing;
    return landings;
}

void create_adv_step_matrix_ij(int16 i, int16 j, int16 ti, int16 tj, int16 ei, int16 ej, int16 *eat2) {
    static analysis_board board;
    const board_ref copy{board.copy_of_p(), n, other_side(enemy_color()[0])};
    *eat2 = further_capture_landings(copy, i, j, ti, tj, ei, ej);
}

}  // namespace lorbo
