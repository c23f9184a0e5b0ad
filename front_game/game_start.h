// Finding the game to play: the record in the game directory and the
// history beside it, or a new game from a start record.
#pragma once

#include <string>

#include "game_record.h"
#include "history.h"
#include "options.h"

namespace lorbo::game {

struct opened_game {
    game_history history;
    std::string message;  // what the screen says first (a new history, say)
};

// In the game directory (the current one), with `record` its lorbo.sav:
// takes the run lock, then goes on with lorbo.sav, or starts from
// `start_record` when there is none or `fresh` is set, writing lorbo.sav and
// the history.  The players' names are kept in the history from now on.
// False with the one-line reason.
bool open_game(game_record &record, const std::string &start_record, bool fresh, const side_names &players,
               opened_game &out, std::string &why);
// The same without writing anything (for --pdn): there must be a lorbo.sav.
bool look_at_game(opened_game &out, std::string &why);

}  // namespace lorbo::game
