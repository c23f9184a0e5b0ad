// The levels: the lowest looks two turns ahead and now and then plays a
// turn at random; the middle ones look further; the default, the highest,
// is limited by time alone.
#include <algorithm>
#include <array>

#include "search.h"

namespace lorbo::search {

namespace {

struct level_plan {
    int milliseconds;
    int depth;
    double error_rate;
};

constexpr std::array<level_plan, highest_level - lowest_level + 1> levels{{
    {200, 2, 0.25},
    {300, 3, 0.08},
    {500, 6, 0.0},
    {700, 9, 0.0},
    {1000, 64, 0.0},
}};

}  // namespace

settings level_settings(int level) {
    const level_plan &l = levels[static_cast<std::size_t>(std::clamp(level, lowest_level, highest_level) - lowest_level)];
    settings how;
    how.time = std::chrono::milliseconds(l.milliseconds);
    how.max_depth = l.depth;
    how.error_rate = l.error_rate;
    return how;
}

}  // namespace lorbo::search
