#include "diagonal.h"

namespace lorbo {

int16 diagonal_length(int16 size, int16 i, int16 j, int16 di, int16 dj) {
    const int16 rows = di == 1 ? static_cast<int16>(size - 1 - i) : i;
    const int16 columns = dj == 1 ? static_cast<int16>(size - 1 - j) : j;
    return min(rows, columns);
}

empty_run scan_empty_run(const char *const *v, int16 size, int16 i, int16 j, int16 di, int16 dj) {
    const int16 l = diagonal_length(size, i, j, di, dj);
    if (l == 0) return {};
    int16 gi = static_cast<int16>(i + l * di);
    int16 gj = static_cast<int16>(j + l * dj);
    // The search only reads the board.
    find_shashka_on_diag_adv(const_cast<char **>(v), i, j, gi, gj, &gi, &gj);
    if (v[gi][gj] == '.') return {l, false, -1, -1};
    return {static_cast<int16>(abs(static_cast<int16>(gi - i)) - 1), true, gi, gj};
}

}  // namespace lorbo
