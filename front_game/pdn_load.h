// Playing on from a PDN file: its games read by the rules core, one of them
// chosen, and its moves made the game's history.
#pragma once

#include <string>
#include <vector>

#include "history.h"
#include "pdn_game.h"

namespace lorbo::game {

// Every game of the PDN file at `path`, read under `unnamed` when a game
// names no set, a game refused kept with its fault; false with the reason,
// naming the file, when no game can be read from it at all.
bool read_pdn_file(const std::string &path, const rule_set &unnamed, std::vector<pdn_game> &games,
                   std::string &why);

// The game to play of those read: game `number` (from 1), or the only one
// when `number` is 0.  False with the reason.
bool choose_pdn_game(const std::string &path, const std::vector<pdn_game> &games, int number, pdn_game &out,
                     std::string &why);

// False with its fault, naming the file, for a game the reader refused.
bool playable_pdn_game(const std::string &path, const pdn_game &game, std::string &why);

// "1  White - Black  2026.12.22  international draughts  34 moves  2-0", a
// line a game; a game refused, "2  White - Black  2026.12.23  cannot be
// played: game 2 (line 14), move 3 ...".
std::string pdn_game_list(const std::vector<pdn_game> &games);

// The game as a history: its start (the record's counter from its first
// move number) and every move, under its set.
game_history history_of(const pdn_game &game, const std::string &date);

}  // namespace lorbo::game
