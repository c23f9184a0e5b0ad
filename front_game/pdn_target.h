// What stands where a game's PDN is to be written: nothing, this game as
// lorbo wrote it, another game, or a file that is no PDN at all.  A PDN is
// written over a regular file only, never through a link.
#pragma once

#include <string>

#include "history.h"

namespace lorbo::game {

enum class pdn_spot {
    absent,        // no file by that name
    this_game,     // one game with this game's tags and first moves
    another_game,  // a file lorbo's PDN reader reads as games, or an empty one
    not_pdn,       // a regular file the reader refuses
    not_regular,   // a link, a FIFO, a device, a directory, a socket
};

struct pdn_target {
    pdn_spot spot = pdn_spot::absent;
    // not_regular: what it is ("a FIFO"); not_pdn: why it is no PDN;
    // another_game: "empty" for an empty file.
    std::string what;
};

// What the file `name` holds for `history`.  It is looked at without
// following a link and read without waiting (a FIFO is never opened for
// long), at most pdn_size_limit bytes of it.
pdn_target examine_pdn_target(const std::string &name, const game_history &history);

// Whether `name` is a file directly in the game directory (the current one).
bool in_game_directory(const std::string &name);

// Why a history's "pdn" line cannot name the game's file (a record, a
// history, a link or anything else but a regular file), or empty.
std::string unusable_pdn_file(const std::string &name);

}  // namespace lorbo::game
