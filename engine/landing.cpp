// King capture landing analysis: from a landing square, how many further
// capture landings the king would have once the captured piece is gone.
#include <cstring>
#include <vector>

#include "diagonal.h"
#include "lorbo.h"
#include "pieces.h"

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

}  // namespace

void create_adv_step_matrix_ij(int16 i, int16 j, int16 ti, int16 tj, int16 ei, int16 ej, int16 *eat2) {
    static analysis_board board;
    char **v = board.copy_of_p();
    v[ti][tj] = v[i][j];
    v[i][j] = '.';
    v[ei][ej] = '.';

    *eat2 = 0;
    const char *enemy = enemy_color();
    for (auto [di, dj] : {std::pair<int16, int16>{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
        const empty_run free = scan_empty_run(v, ti, tj, di, dj);
        if (!free.blocked || !is_of(v[free.bi][free.bj], enemy)) continue;
        *eat2 = static_cast<int16>(*eat2 + scan_empty_run(v, free.bi, free.bj, di, dj).length);
    }
}

}  // namespace lorbo
