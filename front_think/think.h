// The thinking player front end: the searching player chooses the whole
// turn, and the questions of the one-turn flow (next_turn, next_landing)
// are answered square by square from the chosen path.
#pragma once

#include <chrono>
#include <string>

#include "one_turn.h"
#include "search.h"

namespace lorbo::think {

// What the command line asks for.
struct options {
    search::settings how;
    const rule_set *rules = &house_rules();
    bool help = false;
    bool version = false;
};

// Reads the arguments; false with a one-line reason in `why`.
bool parse_options(int argc, const char *const *argv, options &out, std::string &why);
std::string usage(const char *program);

using run_clock = std::chrono::steady_clock;

// The time limit holds for the whole run, from its start to its exit:
// the part of it kept for the save after the search and the process's end.
run_clock::duration save_time(const search::settings &how);
// The milliseconds from now until `end`, at least one.
std::chrono::milliseconds until(run_clock::time_point end);

// How to choose the turn.  Set before the engine plays.
void plan_turn(const search::settings &how);
// Takes the engine's position as the one to choose in: called once the
// record is read under the run lock, before any of the turn is played.
// The turn is chosen when the engine first asks.
void take_start();

// Reads and discards one waiting key; Escape ends the run without saving.
void poll_key();

// The front end thinkply hands the one-turn flow.
void show_screen(int16 ci, int16 cj, int16 vi, int16 vj);
int16 next_turn(int16 *fi, int16 *fj, int16 *ti, int16 *tj);
int16 next_landing(int16 fi, int16 fj, int16 *ti, int16 *tj);
inline constexpr front_end player{show_screen, next_turn, next_landing, take_start};

// The whole run under a rule set other than the house rules, whose turns
// the engine's own turn does not play: reads and locks the record, chooses
// the turn under `rules`, shows the board after it and writes the record,
// all by how.time after `started` (the start of the run).  Returns the exit
// status.
int play_under_rules(const char *program, const rule_set &rules, const search::settings &how,
                     run_clock::time_point started);

}  // namespace lorbo::think
