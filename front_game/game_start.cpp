#include "game_start.h"

#include <unistd.h>

#include "ending_signals.h"
#include "fail_with.h"
#include "game_files.h"
#include "pdn_target.h"

namespace lorbo::game {

namespace {

// A history comes by post as well as from the last run: its "pdn" line
// may not make s write a record, a history, a link or anything else but
// a regular file.  The words for the screen when it is dropped.
std::string drop_unusable_pdn_file(game_history &history) {
    const std::string name = history.pdn_file();
    if (name.empty()) return {};
    const std::string what = unusable_pdn_file(name);
    if (what.empty()) return {};
    history.name_pdn_file({});
    return std::string(history_name) + ": the line \"pdn " + name + "\" names " + what +
           ": dropped, and s writes the game to a new file.";
}

// The history that leads to `record`, or a new one from it (under the
// rules of the history there, else `rules`), with the reason.  A history
// that cannot be read at all (no regular file, too large) is refused; one
// that is not this game's is replaced.
bool follow_record(const game_point &record, const rule_set &rules, opened_game &game, std::string &why) {
    game = {game_history(record, today(), rules), {}};
    if (!file_exists(history_name)) return true;
    std::string text, fault;
    if (!read_file(history_name, history_size_limit, text, why)) return false;
    game_history kept;
    history_notes notes;
    if (!parse_history(text, kept, fault, notes)) {
        // A game of rules this version does not know is not played on under others.
        if (notes.unknown_rules)
            return fail_with(why, std::string(history_name) + ", " + fault +
                                      ": left as it is (--new starts a new game in its place)");
        if (notes.rules != nullptr) game.history = game_history(record, today(), *notes.rules);
        game.message = std::string(history_name) + " could not be used (" + fault + "): a new move list starts here.";
        return true;
    }
    for (const std::string &dropped : notes.dropped) {
        if (!game.message.empty()) game.message += ' ';
        game.message.append(history_name).append(", ").append(dropped).append(".");
    }
    if (const std::string pdn_note = drop_unusable_pdn_file(kept); !pdn_note.empty()) {
        if (!game.message.empty()) game.message += ' ';
        game.message += pdn_note;
    }
    // A save cut between the history and the record: the history holds
    // the game, and the record is brought to it.
    if (kept.record_before() == record) {
        game.history = std::move(kept);
        return true;
    }
    if (const auto at = kept.find(record)) {
        kept.go_to(*at);
        game.history = std::move(kept);
        return true;
    }
    game.history = game_history(record, today(), kept.rules());
    game.message = std::string(record_name) + " was changed outside this game: a new move list starts here.";
    return true;
}

constexpr const char *history_kept = ", and lorbo.history is kept as it was";

// Writes the history unless the file already says the same.
bool keep_history(const game_history &history, std::string &why) {
    const std::string text = history_text(history);
    std::string on_disk, ignored;
    if (read_file(history_name, history_size_limit, on_disk, ignored) && on_disk == text) return true;
    return write_file_atomically(history_name, text, why);
}

}  // namespace

bool save_game(game_record &record, game_history &history, std::string &why) {
    // A signal that would end the run waits until both files are written.
    const ending_signals_held held;
    if (record.on_disk()) history.note_record_before(*record.on_disk());
    const std::string text = history_text(history);
    if (text.size() > history_size_limit)
        return fail_with(why, std::string(history_name) + ": the move list has grown past " +
                                  std::to_string(history_size_limit >> 20) + " MiB: not saved");
    // A record replaced behind the run refuses the save before the history
    // is touched: the history stays the one that goes with the record there.
    if (!record.unchanged(why)) return fail_with(why, why + history_kept);
    const bool had_history = file_exists(history_name);
    std::string before, unread;
    const bool read_before = had_history && read_file(history_name, history_size_limit, before, unread);
    if (!write_file_atomically(history_name, text, why)) return false;
    if (record.write(history.now(), why)) return true;
    // The record stays as it was (replaced in the moment since the check, or
    // not written): so does the history, when it can be put back.
    const bool put_back = read_before ? write_file_atomically(history_name, before, unread)
                                      : !had_history && ::unlink(history_name) == 0;
    return fail_with(why, put_back ? why + history_kept : why);
}

bool new_game_start(const start_records &starts, const rule_set &rules, game_point &out, std::string &why) {
    if (!starts.given.empty()) return read_start_record(starts.given, out, why);
    if (rules.name == house_rules().name) return read_start_record(starts.house, out, why);
    out = {starting_position(rules), 0};
    return true;
}

bool open_game(game_record &record, const start_records &starts, const rule_set *rules, bool fresh,
               const side_names &players, opened_game &out, std::string &why) {
    if (!record.lock(why)) return false;
    game_point point;
    if (!fresh && file_exists(record_name)) {
        if (!record.read(point, why) || !follow_record(point, rules != nullptr ? *rules : house_rules(), out, why))
            return false;
        if (rules != nullptr && out.history.rules().name != rules->name) {
            out.other_rules = true;
            return fail_with(why, std::string(record_name) + " holds a game of " +
                                      std::string(out.history.rules().title) + ": --new starts a game of " +
                                      std::string(rules->title) + " in its place, or give another --dir");
        }
        // Other players than before play from here on: the history says from when.
        out.history.seat(out.history.played(), 'w', players.white);
        out.history.seat(out.history.played(), 'b', players.black);
        if (out.history.now() != point) return save_game(record, out.history, why);
        return keep_history(out.history, why);
    }
    const rule_set &chosen = rules != nullptr ? *rules : house_rules();
    if (!new_game_start(starts, chosen, point, why)) return false;
    out = {game_history(point, today(), chosen), "A new game."};
    out.history.name_players(players);
    return save_game(record, out.history, why);
}

bool start_loaded_game(game_record &record, game_history history, const side_names &players, opened_game &out,
                       std::string &why) {
    if (!record.lock(why)) return false;
    out = {std::move(history), "The game is loaded: it goes on from its last move."};
    out.history.name_players(players);
    return save_game(record, out.history, why);
}

bool look_at_game(opened_game &out, std::string &why) {
    game_point point;
    game_record record(record_name);
    return record.read(point, why) && follow_record(point, house_rules(), out, why);
}

}  // namespace lorbo::game
