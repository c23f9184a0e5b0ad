#include "diagonal.h"

namespace lorbo {

empty_run scan_empty_run(char **v, int16 i, int16 j, int16 di, int16 dj) {
    const int16 l = length_diag(i, j, di, dj);
    if (l == 0) return {};
    int16 gi = static_cast<int16>(i + l * di);
    int16 gj = static_cast<int16>(j + l * dj);
    find_shashka_on_diag_adv(v, i, j, gi, gj, &gi, &gj);
    if (v[gi][gj] == '.') return {l, false, -1, -1};
    return {static_cast<int16>(abs(static_cast<int16>(gi - i)) - 1), true, gi, gj};
}

}  // namespace lorbo
