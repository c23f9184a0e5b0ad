// Finding the game to play: the record in the game directory and the
// history beside it, or a new game from a start record or a set's start.
#pragma once

#include <string>

#include "game_record.h"
#include "history.h"
#include "options.h"

namespace lorbo::game {

// Where a new game starts: the record of --record when one was given, else
// the set's usual start; for the house rules that is the shipped start
// record, so that the one-turn programs can go on with the game.
struct start_records {
    std::string given;  // --record's file; empty when not given
    std::string house;  // the shipped start-8x8
};

// The first position of a new game under `rules`; false with the reason.
bool new_game_start(const start_records &starts, const rule_set &rules, game_point &out, std::string &why);

struct opened_game {
    game_history history;
    std::string message;  // what the screen says first (a new history, say)
    bool other_rules = false;  // refused: the game there is played by other rules than asked for
};

// In the game directory (the current one), with `record` its lorbo.sav:
// takes the run lock, then goes on with lorbo.sav, or starts a new game
// under `rules` (house when null) when there is none or `fresh` is set,
// writing lorbo.sav and the history.  A game there under other rules than
// a given `rules` is refused (other_rules).  The players' names are kept in
// the history from now on: for a game that goes on, as a change of players
// from the present point when others played before.  False with the one-line reason.
bool open_game(game_record &record, const start_records &starts, const rule_set *rules, bool fresh,
               const side_names &players, opened_game &out, std::string &why);
// In the game directory, under the run lock: `history` (a game loaded from
// PDN) becomes the game there, in place of any other; false with the reason.
bool start_loaded_game(game_record &record, game_history history, const side_names &players, opened_game &out,
                       std::string &why);
// The same without writing anything (for --pdn): there must be a lorbo.sav.
bool look_at_game(opened_game &out, std::string &why);

// Saves the game after a turn, a take-back or a new game: the history first,
// naming the record it replaces, then the record.  A run killed between the
// two leaves files that open_game brings together again; a failed write of
// either is a failed save, with the reason.  A record replaced since it was
// read is refused before the history is written, and a record that cannot
// be written puts the history back as it was, byte for byte, so that the
// two files on disk still go together.
bool save_game(game_record &record, game_history &history, std::string &why);

}  // namespace lorbo::game
