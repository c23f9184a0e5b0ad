#include "choice_walker.h"

#include "scripted_front.h"

namespace choice_walker {

using lorbo::int16;

std::vector<option> playable_options(bool whole_board, int16 fi, int16 fj) {
    bool captures = false, continuations = false;
    for (int16 i = 0; i < lorbo::n; ++i)
        for (int16 j = 0; j < lorbo::n; ++j)
            for (int16 k = 0; k < 2 * lorbo::n; ++k) {
                const lorbo::cell &c = lorbo::step_matrix[i][j][k];
                if (c.is_null()) continue;
                captures = captures || c.eat != 0;
                continuations = continuations || c.eat2 != 0;
            }
    std::vector<option> options;
    for (int16 i = 0; i < lorbo::n; ++i)
        for (int16 j = 0; j < lorbo::n; ++j) {
            if (!whole_board && (i != fi || j != fj)) continue;
            for (int16 k = 0; k < 2 * lorbo::n; ++k) {
                const lorbo::cell &c = lorbo::step_matrix[i][j][k];
                if (c.is_null() || (captures && c.eat == 0) || (continuations && c.eat2 == 0)) continue;
                options.push_back({i, j, k});
            }
        }
    return options;
}

int16 walker::choose(const std::vector<option> &options) {
    if (depth_ == index_.size()) {
        index_.push_back(0);
        width_.push_back(options.size());
    }
    return static_cast<int16>(index_[depth_++]);
}

void walker::install() {
    scripted_front::next_turn = [this](int16 *fi, int16 *fj, int16 *ti, int16 *tj) -> int16 {
        const auto options = playable_options(true, 0, 0);
        const option &o = options.at(static_cast<std::size_t>(choose(options)));
        const lorbo::cell &c = lorbo::step_matrix[o.fi][o.fj][o.k];
        *fi = o.fi, *fj = o.fj, *ti = c.ti, *tj = c.tj;
        return 1;
    };
    scripted_front::next_turn_ij = [this](int16 fi, int16 fj, int16 *ti, int16 *tj) -> int16 {
        const auto options = playable_options(false, fi, fj);
        const option &o = options.at(static_cast<std::size_t>(choose(options)));
        const lorbo::cell &c = lorbo::step_matrix[o.fi][o.fj][o.k];
        *ti = c.ti, *tj = c.tj;
        return 1;
    };
}

bool walker::next() {
    // Only the choices actually reached in the last play stay in the script.
    index_.resize(depth_);
    width_.resize(depth_);
    while (!index_.empty()) {
        if (++index_.back() < width_.back()) return true;
        index_.pop_back();
        width_.pop_back();
    }
    return false;
}

}  // namespace choice_walker
