// Turns written as draughts players write them: columns a, b, c ... from
// white's left, rows 1 ... n from white's side.  A plain move is "c3-d4", a
// capture names every landing: "c3:e5:g3".  Past column z the letters go on
// as aa, ab ... az, ba ... (column 26 is aa).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "turns.h"

namespace lorbo {

// "white" or "black" for the side letter 'w' or 'b'.
const char *side_name(char side);

std::string column_name(int16 col);
std::string square_name(square s);
// "c3-d4" or "c3:e5:g3".
std::string turn_notation(const turn_view &t);

// A turn as written, before it is matched against a position.
struct written_turn {
    square from;
    std::vector<square> landings;
    bool capture = false;  // written with ':'
};

// Reads a square or a turn for a board of `size`; false with what is wrong in `why`.
bool parse_square(std::string_view text, int16 size, square &out, std::string &why);
bool parse_turn(std::string_view text, int16 size, written_turn &out, std::string &why);

// Finds the legal turn of `pos` (listed in `turns`) that `w` writes.  False
// when there is none, with the rule that refuses it in `why`: not your piece;
// a capture is compulsory; a landing another one beats by capturing on; no
// such move.
bool find_turn(const board_position &pos, const turn_list &turns, const written_turn &w, std::size_t &index,
               std::string &why);

}  // namespace lorbo
