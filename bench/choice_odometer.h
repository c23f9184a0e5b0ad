// A front end that walks every choice of a turn.  Each play of a turn
// follows a script of choice indexes; next() moves the script on like an
// odometer, so that replaying one position visits every distinct sequence
// of choices once.  Nothing is drawn and nothing pauses.
#pragma once

#include <array>
#include <cstddef>

#include "lorbo.h"

namespace choice_odometer {

class odometer {
public:
    // Makes this odometer the one the front end's choices follow.
    void install();
    // Starts a new play of the turn with the current script.
    void rewind() { depth_ = 0; }
    // Moves on to the next script; false when every sequence has been played.
    bool next();
    // The choice at this point of the script among `options` playable entries.
    lorbo::int16 choose(lorbo::int16 options);

private:
    // Longer than any capture sequence on the boards walked here.
    static constexpr std::size_t max_choices = 64;
    std::array<lorbo::int16, max_choices> index_{};
    std::array<lorbo::int16, max_choices> width_{};
    std::size_t used_ = 0;
    std::size_t depth_ = 0;
};

}  // namespace choice_odometer
