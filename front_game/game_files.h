// Where a game lives: its directory, the record in it, the history beside
// the record, and the shipped records a new game starts from.
#pragma once

#include <string>

namespace lorbo::game {

constexpr const char *record_name = "lorbo.sav";
constexpr const char *history_name = "lorbo.history";
constexpr const char *pdn_name = "lorbo.pdn";
constexpr const char *default_start = "start-8x8";

// $XDG_DATA_HOME/lorbo, else ~/.local/share/lorbo; empty when neither
// variable is set.
std::string default_game_dir();
// Creates `dir` and its missing parents; false with the reason.
bool make_directories(const std::string &dir, std::string &why);

// The file a --record NAME means: a path as given, else NAME or NAME.sav
// among the shipped records.  False with the reason.
bool find_record(const std::string &name, const std::string &games_dir, std::string &path, std::string &why);

bool file_exists(const std::string &path);
// Whole-file read and atomic write (a new file renamed over the old one).
bool read_file(const std::string &path, std::string &text, std::string &why);
bool write_file_atomically(const std::string &path, const std::string &text, std::string &why);

}  // namespace lorbo::game
