#include "move_paths.h"

#include <string>
#include <vector>

#include "choice_walker.h"
#include "lorbo.h"
#include "recording_console.h"
#include "scripted_front.h"

namespace move_paths {

namespace {

struct saved_state {
    std::vector<std::string> rows;
    char side;
};

saved_state save() {
    saved_state s{{}, lorbo::color[0]};
    for (lorbo::int16 i = 0; i < lorbo::n; ++i) s.rows.emplace_back(lorbo::p[i], static_cast<std::size_t>(lorbo::n));
    return s;
}

void load(const saved_state &s) {
    for (lorbo::int16 i = 0; i < lorbo::n; ++i) s.rows[static_cast<std::size_t>(i)].copy(lorbo::p[i], static_cast<std::size_t>(lorbo::n));
    lorbo::color[0] = s.side;
}

}  // namespace

std::uint64_t count(int depth) {
    if (depth == 0) return 1;
    if (lorbo::is_win() != 0) return 0;
    const saved_state start = save();
    choice_walker::walker walker;
    std::uint64_t total = 0;
    do {
        load(start);
        walker.install();
        walker.rewind();
        recording_console::calls.clear();
        scripted_front::screens.clear();
        lorbo::do_step();
        total += count(depth - 1);
    } while (walker.next());
    load(start);
    return total;
}

}  // namespace move_paths
