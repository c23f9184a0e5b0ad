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

}  // namespace lorbo
