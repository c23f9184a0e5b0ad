// Who plays a side: a person at the keyboard, the searching player at a
// level, or a random choice among the legal turns.
#pragma once

#include <string>
#include <string_view>

namespace lorbo::game {

enum class player_kind { person, computer, random };

struct player {
    player_kind kind = player_kind::person;
    int level = 0;  // for the computer
};

// "person", "computer", "computer:LEVEL" or "random"; false with the fault in `why`.
bool parse_player(std::string_view text, player &out, std::string &why);
// As the screen and the PDN name the player: "person", "computer (level 5)", "random".
std::string player_name(const player &who);

}  // namespace lorbo::game
