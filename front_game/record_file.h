// lorbo.sav read and written by the engine's own record code, so that the
// file is exactly what the one-turn programs read and write.
#pragma once

#include <string>

#include "turns.h"

namespace lorbo::game {

// A position with the record's turn counter.
struct game_point {
    board_position position;
    int16 counter = 0;
    friend bool operator==(const game_point &, const game_point &) = default;
};

// The counter after one more turn: it stays at its largest value.
int16 next_counter(int16 counter);

// The first record read fixes the board size of the run; a later record
// must have the same size (the reason says so otherwise).
bool read_record(const std::string &path, game_point &out, std::string &why);
bool write_record(const std::string &path, const game_point &point, std::string &why);

}  // namespace lorbo::game
