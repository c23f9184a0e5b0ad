// The subcommands of lorbo-moves; each gives the exit status.
#pragma once

#include <string>

namespace moves {

int list_turns(const std::string &record);
int check_turn(const std::string &old_record, const std::string &new_record);
int play_turn(const std::string &record, const std::string &turn);
int count_paths(const std::string &record, const std::string &depth);
int show_board(const std::string &record);

}  // namespace moves
