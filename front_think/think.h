// The thinking player front end: the searching player chooses the whole
// turn, and the engine's questions (get_next_turn, get_next_turn_ij) are
// answered square by square from the chosen path.
#pragma once

#include <optional>
#include <string>

#include "search.h"

namespace lorbo::think {

// What the command line asks for.
struct options {
    search::settings how;
    bool help = false;
    bool version = false;
};

// Reads the arguments; false with a one-line reason in `why`.
bool parse_options(int argc, const char *const *argv, options &out, std::string &why);
std::string usage(const char *program);

// The position the turn starts from and how to choose in it.  Set before
// the engine plays; without a position (the record could not be read) no
// turn is chosen and the engine reports the record.
void plan_turn(std::optional<board_position> start, const search::settings &how);

// Reads and discards one waiting key; Escape ends the run without saving.
void poll_key();

}  // namespace lorbo::think
