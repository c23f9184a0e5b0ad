// Counts the distinct ways to play a number of turns from the engine's
// current position.  Every turn is played by the engine's own turn execution
// (forced captures are played by the engine, not counted as choices), and
// every choice the front end could make is walked: each play of a turn
// follows a script of choice indexes, moved on like an odometer.  Nothing is
// allocated while counting, once a counter has counted to its depth.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lorbo.h"

namespace move_paths {

struct path_count {
    std::uint64_t paths = 0;         // distinct ways to play all the turns
    std::uint64_t turns_played = 0;  // do_step calls, at every depth
};

// The front end's side of the walk: the linked get_next_turn and
// get_next_turn_ij must answer with these while a counter counts.
lorbo::int16 choose_move(lorbo::int16 *fi, lorbo::int16 *fj, lorbo::int16 *ti, lorbo::int16 *tj);
lorbo::int16 choose_landing(lorbo::int16 fi, lorbo::int16 fj, lorbo::int16 *ti, lorbo::int16 *tj);

class odometer {
public:
    // Makes this odometer the one the choices follow.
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

// Counts to `depth` turns; the position is left as it was.
class path_counter {
public:
    explicit path_counter(int depth) : saved_(static_cast<std::size_t>(depth) + 1) {}
    path_count count(int depth);

private:
    // The position before a turn, kept to play the next choice from it.
    struct saved_position {
        std::string squares;
        char side = 'w';
        void save();
        void load() const;
    };

    void walk(int depth);

    std::vector<saved_position> saved_;
    path_count result_;
};

}  // namespace move_paths
