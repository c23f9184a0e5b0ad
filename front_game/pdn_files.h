// Where the PDN of a game is written: a file of its own in the game
// directory, named for the game's date, never another game's file.
#pragma once

#include <string>

namespace lorbo::game {

// "lorbo-YYYY-MM-DD-N.pdn" for a game of `date` ("YYYY.MM.DD"), with the
// first N from 1 that names no file in the current directory.
std::string free_pdn_name(const std::string &date);

// Whether `path` names a record, a history or a save's temporary file (in
// any directory; a temporary one is removed at the next start): no PDN
// goes there.
bool is_game_file(const std::string &path);

// `name` as a path from the root, its directory resolved: no link, no
// "." or ".." left in it.
std::string full_path(const std::string &name);

}  // namespace lorbo::game
