#include "game_start.h"

#include "game_files.h"

namespace lorbo::game {

namespace {

// The history that leads to `record`, or a new one from it, with the reason.
opened_game follow_record(const game_point &record) {
    opened_game game{game_history(record, today()), {}};
    if (!file_exists(history_name)) return game;
    std::string text, why;
    game_history kept;
    if (!read_file(history_name, text, why) || !parse_history(text, kept, why)) {
        game.message = std::string(history_name) + " could not be used (" + why + "): a new move list starts here.";
        return game;
    }
    if (const auto at = kept.find(record)) {
        kept.go_to(*at);
        game.history = std::move(kept);
        return game;
    }
    game.message = std::string(record_name) + " was changed outside this game: a new move list starts here.";
    return game;
}

bool save_both(game_record &record, const game_history &history, std::string &why) {
    return record.write(history.now(), why) &&
           write_file_atomically(history_name, history_text(history), why);
}

// Writes the history unless the file already says the same.
bool keep_history(const game_history &history, std::string &why) {
    const std::string text = history_text(history);
    std::string on_disk, ignored;
    if (read_file(history_name, on_disk, ignored) && on_disk == text) return true;
    return write_file_atomically(history_name, text, why);
}

}  // namespace

bool open_game(game_record &record, const std::string &start_record, bool fresh, const side_names &players,
               opened_game &out, std::string &why) {
    if (!record.lock(why)) return false;
    game_point point;
    if (!fresh && file_exists(record_name)) {
        if (!record.read(point, why)) return false;
        out = follow_record(point);
        out.history.name_players(players);
        return keep_history(out.history, why);
    }
    if (!read_start_record(start_record, point, why)) return false;
    out = {game_history(point, today()), "A new game."};
    out.history.name_players(players);
    return save_both(record, out.history, why);
}

bool look_at_game(opened_game &out, std::string &why) {
    game_point point;
    game_record record(record_name);
    if (!record.read(point, why)) return false;
    out = follow_record(point);
    return true;
}

}  // namespace lorbo::game
