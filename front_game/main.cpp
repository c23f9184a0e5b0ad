// lorbo: a whole game of draughts in one terminal window.
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "full_screen.h"
#include "game_files.h"
#include "game_start.h"
#include "listing_budget.h"
#include "options.h"
#include "pdn.h"
#include "pdn_load.h"
#include "printable.h"
#include "rule_set.h"
#include "session.h"
#include "study_words.h"

namespace {

using namespace lorbo::game;

int fail(int status, const std::string &why) {
    std::fprintf(stderr, "lorbo: %s\n", lorbo::printable(why).c_str());
    return status;
}

// A relative path given on the command line, made absolute before the
// program moves into the game directory.
std::string absolute(const std::string &path) {
    if (path.empty() || path[0] == '/' || path.find('/') == std::string::npos) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// The start records a new game may take, as absolute paths.  The shipped
// house start is needed only by a house-rules game without --record.
bool find_start_records(const options &how, start_records &out, std::string &why) {
    const std::string games = absolute(how.games_dir);
    if (!how.record.empty()) {
        if (!find_record(absolute(how.record), games, out.given, why)) return false;
        out.given = absolute(out.given);
        return true;
    }
    const bool house_wanted = how.rules.empty() || how.rules == lorbo::house_rules().name;
    if (!find_record(default_start, games, out.house, why)) return !house_wanted;
    out.house = absolute(out.house);
    return true;
}

// The game in the directory, or the one --load read, as PDN; with
// --analyse, with its marks.
int print_pdn(const options &how, const std::optional<game_history> &loaded) {
    opened_game game;
    std::string why;
    if (loaded) game.history = *loaded;
    else if (!look_at_game(game, why)) return fail(exit_file_fault, why);
    std::vector<turn_note> notes;
    if (how.analyse) notes = pdn_notes(analyse_with_progress(game.history, how.analyse_ms, how.seed));
    std::fputs(pdn_text(game.history, notes).c_str(), stdout);
    return exit_done;
}

int play(int argc, char **argv) {
    options how;
    std::string why;
    if (!parse_options(argc, argv, how, why)) return fail(exit_usage, why);
    if (how.help) return std::fputs(usage_text().c_str(), stdout), exit_done;
    if (how.version) return std::printf("lorbo %s\n", LORBO_VERSION), exit_done;

    const lorbo::rule_set *rules = how.rules.empty() ? nullptr : lorbo::find_rule_set(how.rules);
    std::optional<game_history> loaded;
    if (!how.load.empty()) {
        std::vector<lorbo::pdn_game> games;
        lorbo::pdn_game chosen;
        if (!read_pdn_file(how.load, rules != nullptr ? *rules : lorbo::house_rules(), games, why))
            return fail(exit_file_fault, why);
        if (!choose_pdn_game(how.load, games, how.game_number, chosen, why)) {
            if (how.game_number == 0) std::fputs(pdn_game_list(games).c_str(), stdout);
            return fail(exit_usage, why);
        }
        if (!playable_pdn_game(how.load, chosen, why)) return fail(exit_file_fault, why);
        loaded = history_of(chosen, today());
    }
    start_records starts;
    if (!how.print_pdn && !find_start_records(how, starts, why)) return fail(exit_usage, why);
    const std::string dir = how.dir.empty() ? default_game_dir() : how.dir;
    if (dir.empty()) return fail(exit_usage, "no game directory: give --dir, or set HOME");
    if (how.print_pdn && loaded) return print_pdn(how, loaded);
    if (how.print_pdn) {
        if (::chdir(dir.c_str()) != 0) return fail(exit_file_fault, dir + ": no game there");
        return print_pdn(how, loaded);
    }
    if (!console::full_screen::usable_terminal(why)) return fail(exit_usage, "cannot play: " + why);
    if (::isatty(STDIN_FILENO) == 0) return fail(exit_usage, "cannot play: standard input is not a terminal");
    if (!make_directories(dir, why)) return fail(exit_file_fault, why);
    if (::chdir(dir.c_str()) != 0) return fail(exit_file_fault, dir + ": cannot enter the directory");

    game_record record(record_name);
    opened_game game;
    const side_names players{seat_name(how.white, how.white_name), seat_name(how.black, how.black_name)};
    if (loaded ? !start_loaded_game(record, std::move(*loaded), players, game, why)
               : !open_game(record, starts, rules, how.new_game, players, game, why))
        return fail(game.other_rules ? exit_usage : exit_file_fault, why);
    session play(how, record, starts, std::move(game.history), game.message);
    const int status = play.run();
    if (status == exit_done) std::printf("lorbo: the game is kept in %s/%s\n", lorbo::printable(dir).c_str(), record_name);
    return status;
}

}  // namespace

int main(int argc, char **argv) {
    // A file-size limit makes a save fail with "File too large", as in the
    // one-turn programs, instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return play(argc, argv);
    } catch (const lorbo::too_many_turns &turns) {  // a game read back through positions too rich in turns
        console::full_screen::finish();
        return fail(exit_file_fault, turns.what());
    } catch (const std::bad_alloc &) {
        console::full_screen::finish();
        return fail(exit_file_fault, "not enough memory");
    }
}
