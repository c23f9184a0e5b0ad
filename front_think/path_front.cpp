// The turn's questions answered from the chosen turn.  Every landing of
// the turn is either asked for (next_turn, next_landing) or played by the
// one-turn flow itself as a forced capture, which it redraws with
// show_screen; counting both follows the path without guessing.
#include <algorithm>
#include <chrono>
#include <vector>

#include "console.h"
#include "think.h"

namespace lorbo {

namespace {

using clock = think::run_clock;
using think::save_time;
using think::until;
// The engine lists the moves of the piece again for each landing of the
// turn, and of every piece once before it; each listing clears the move
// lists first, and the piece's own listing takes about as long again.
constexpr std::size_t listings_besides_landings = 2;
constexpr long cost_per_clear = 2;

struct chosen_path {
    board_position start;
    search::settings how;
    clock::time_point deadline;
    clock::duration clear{};  // what one clear of the engine's move lists takes
    bool chosen = false;
    square from;
    std::vector<square> landings;
    std::size_t played = 0;  // landings played so far
};

chosen_path plan;

// What playing the longest of the turns will take the engine.
clock::duration engine_time(const turn_list &turns) {
    std::size_t most_landings = 0;
    for (std::size_t k = 0; k < turns.size(); ++k) most_landings = std::max(most_landings, turns[k].landings.size());
    return plan.clear * cost_per_clear * static_cast<long>(most_landings + listings_besides_landings);
}

bool keep_going() {
    think::poll_key();
    return true;
}

void choose_once() {
    if (plan.chosen) return;
    plan.chosen = true;
    const board_position &start = plan.start;
    turn_list turns;
    search::list_root_turns(start, turns);
    if (turns.empty()) return;
    search::player player;
    search::settings how = plan.how;
    how.keep_going = keep_going;
    const clock::time_point thought = plan.deadline - save_time(plan.how) - engine_time(turns);
    how.time = until(thought);
    const search::choice picked = player.choose(start, how);
    // The jumps are shown at the engine's pace while the time left allows,
    // then all at once.
    console::end_pauses_within(static_cast<int>(until(thought).count()));
    const turn_view t = turns[picked.turn];
    plan.from = t.from;
    plan.landings.assign(t.landings.begin(), t.landings.end());
}

// The next landing, or false when the path is used up.
bool next_path_landing(int16 *ti, int16 *tj) {
    choose_once();
    if (plan.played >= plan.landings.size()) {
        *ti = -1;
        *tj = -1;
        return false;
    }
    const square to = plan.landings[plan.played++];
    *ti = to.row;
    *tj = to.col;
    return true;
}

}  // namespace

// The time limit holds for the whole run: reading, thinking, playing the
// turn through the engine, showing its jumps and saving.  The save after the
// search, and the process's start and end around the run, are given this
// share of it.
constexpr int save_share = 10;
constexpr auto longest_save = std::chrono::milliseconds(30);

think::run_clock::duration think::save_time(const search::settings &how) {
    return std::min<clock::duration>(how.time / save_share, longest_save);
}

std::chrono::milliseconds think::until(run_clock::time_point end) {
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now()));
}

void think::plan_turn(const search::settings &how) {
    plan = chosen_path{};
    plan.how = how;
    plan.deadline = clock::now() + how.time;
}

void think::take_start() {
    plan.start = current_position();
    // The lists are fresh: clearing them changes nothing but says how long
    // a clear takes on this board.
    const clock::time_point before = clock::now();
    null_step_matrix();
    plan.clear = clock::now() - before;
}

void think::poll_key() {
    if (!console::key_waiting()) return;
    int key = console::read_key();
    if (key == console::key_extended) key = console::read_key();
    if (key == console::key_escape) exit_game();
}

void think::show_screen(int16 ci, int16 cj, int16 vi, int16 vj) {
    draw_screen(ci, cj, vi, vj);
    // Within the turn, a redraw follows a capture the engine played itself.
    choose_once();
    if (plan.played < plan.landings.size()) ++plan.played;
    think::poll_key();
}

int16 think::next_turn(int16 *fi, int16 *fj, int16 *ti, int16 *tj) {
    choose_once();
    *fi = plan.from.row;
    *fj = plan.from.col;
    return next_path_landing(ti, tj) ? 1 : 0;
}

int16 think::next_landing(int16, int16, int16 *ti, int16 *tj) { return next_path_landing(ti, tj) ? 1 : 0; }

}  // namespace lorbo
