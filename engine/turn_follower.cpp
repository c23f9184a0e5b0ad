#include "turn_follower.h"

#include <algorithm>

namespace lorbo {

const turn_list *turn_follower::follow(const board_position &pos, const rule_set &rules, const written_turn &w) {
    if (w.landings.empty()) return nullptr;
    follow_turn(pos, rules, w.from, w.landings, course_);
    if (course_.whole.size() != 1) return nullptr;
    const turn_view t = course_.whole[0];
    const bool same = t.from == w.from && std::ranges::equal(t.landings, w.landings) && t.is_capture() == w.capture;
    return same ? &course_.whole : nullptr;
}

}  // namespace lorbo
