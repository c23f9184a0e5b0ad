// The words the screen and the messages use for the sides and results.
#pragma once

#include "lorbo.h"

namespace lorbo::game {

inline const char *side_name(char side) { return side == 'w' ? "White" : "Black"; }
inline const char *side_word(char side) { return side == 'w' ? "white" : "black"; }

inline const char *result_text(int16 code) {
    switch (code) {
    case white_won: return "White won";
    case black_won: return "Black won";
    case game_patted: return "Game patted";
    default: return "";
    }
}

}  // namespace lorbo::game
