// A front end that walks every choice of a turn: each play of a turn follows
// a script of choice indexes, and next() moves the script on like an
// odometer, so that replaying a position visits every distinct sequence of
// choices once.
#pragma once

#include <vector>

#include "lorbo.h"

namespace choice_walker {

// The playable entries the step matrix offers right now, as
// (from row, from column, slot) in scan order.
struct option {
    lorbo::int16 fi, fj, k;
};
std::vector<option> playable_options(bool whole_board, lorbo::int16 fi, lorbo::int16 fj);

class walker {
public:
    // Installs this walker as the scripted front end's chooser.
    void install();
    // Starts a new play of the turn with the current script.
    void rewind() { depth_ = 0; }
    // Moves to the next script; false when every sequence has been played.
    bool next();

private:
    lorbo::int16 choose(const std::vector<option> &options);
    std::vector<std::size_t> index_;
    std::vector<std::size_t> width_;
    std::size_t depth_ = 0;
};

}  // namespace choice_walker
