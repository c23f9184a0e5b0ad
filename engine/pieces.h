// How the engine reads a square's character.
#pragma once

#include "lorbo.h"

namespace lorbo {

// Folds 'A'-'Z' to 'a'-'z' and leaves every other character as it is.
inline char fold(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
inline bool is_empty(char ch) { return ch == '.'; }
inline bool is_man(char ch) { return ch >= 'a' && ch <= 'z'; }
inline bool is_king(char ch) { return ch >= 'A' && ch <= 'Z'; }
// True when the piece's colour letter is the one-letter colour `side`.
inline bool is_of(char ch, const char *side) { return side[0] != '\0' && side[1] == '\0' && fold(ch) == side[0]; }
inline bool is_playing_square(int16 i, int16 j) { return (i + j) % 2 == 0; }
// The first playing square of a row; the others follow every second column.
inline int16 first_playing_column(int16 row) { return static_cast<int16>(row % 2); }
// The colour letter of the side that is not `side` ('w' or 'b').
inline char other_side(char side) { return side == 'b' ? 'w' : 'b'; }
// The king a man becomes when it is crowned.
inline char as_king(char man) { return static_cast<char>(man - 'a' + 'A'); }

}  // namespace lorbo
