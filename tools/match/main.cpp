// lorbo-match: plays games between two players in one process (or a few
// forked workers), through the engine's turn enumeration, and reports the
// first player's score.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "game.h"
#include "listing_budget.h"
#include "number_text.h"
#include "printable.h"
#include "record_file.h"
#include "starting_position.h"
#include "tally.h"

#ifndef LORBO_VERSION
#define LORBO_VERSION "unknown"
#endif

namespace {

using namespace lorbo;
using namespace lorbo::match;

constexpr const char *program = "lorbo-match";
constexpr int exit_ok = 0;
constexpr int exit_usage = 2;
constexpr int exit_no_memory = 2;
constexpr int exit_worker_failed = 1;
constexpr int exit_too_many_turns = 3;  // a worker's, told as the match's exit_usage
constexpr const char *no_memory = "not enough memory";

struct match_options {
    std::string first = "computer", second = "random";
    const rule_set *rules = &house_rules();
    int games = 10;
    int size = 0;  // 0: the rule set's
    int time_ms = 0;  // 0: each level's own
    bool openings = true;
    int turn_limit = 2000;
    std::uint64_t seed = 1;
    int jobs = 1;
    int table_mb = 64;
    bool verbose = false;
    std::string record;         // the record games start from; empty: the usual start
    board_position record_start;
};

// The memory the process may have: the machine's, or less under a limit.
std::size_t memory_there_is() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
    std::size_t most = pages > 0 && page > 0 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(page) : SIZE_MAX;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        most = std::min(most, static_cast<std::size_t>(limit.rlim_cur));
    return most;
}

// Two searching players' tables, and room beside them for the rest.
bool tables_fit(int table_mb) {
    const std::size_t there_is = memory_there_is() >> 20;
    if (std::size_t{4} * static_cast<std::size_t>(table_mb) <= there_is) return true;
    std::fprintf(stderr, "%s: --table-mb %d: two tables of %d MiB do not fit in the %zu MiB there is; at most %zu\n",
                 program, table_mb, table_mb, there_is, there_is / 4);
    return false;
}

const char *usage_text =
    "Usage: lorbo-match [OPTION]... [FIRST [SECOND]]\n"
    "Plays games of draughts between two players, alternating colours, and\n"
    "reports the first player's wins, draws and losses, its score with a 95 %\n"
    "interval, and each searching player's average depth and speed.\n"
    "\n"
    "A player is 'random' (a turn drawn among the legal ones), 'computer' (the\n"
    "searching player at its default level), 'computer:L' or just 'L' (level\n"
    "L); '@MS' after it gives it MS milliseconds a turn (e.g. 3@50).\n"
    "Defaults: computer against random.\n"
    "\n"
    "  -n, --games N        games to play (default 10); game 2k and 2k+1 share\n"
    "                       an opening, each colour once\n"
    "  -r, --rules R        the rule set (default house): house, russian,\n"
    "                       brazilian, international, canadian, english; each\n"
    "                       from its usual start, its draw rules applied\n"
    "  -s, --size N         board size, 1 to 50, under the house rules only\n"
    "                       (default: the rule set's, 8 for house)\n"
    "  -t, --time MS        milliseconds a turn for both searching players\n"
    "      --record FILE    every game from the position of the record FILE (as\n"
    "                       lorbo.sav holds it), its board and side to move\n"
    "      --from-start     every game from the starting position (default:\n"
    "                       2 to 4 random turns, kept when neither side is ahead)\n"
    "      --turn-limit T   a game that no rule ended after T turns is drawn (2000)\n"
    "      --seed S         the openings and the players' seeds (default 1)\n"
    "  -j, --jobs J         play in J worker processes (default 1)\n"
    "      --table-mb M     transposition table of each searching player (64;\n"
    "                       at most a quarter of the memory there is)\n"
    "  -v, --verbose        one line per game\n"
    "  -h, --help, --version\n"
    "\n"
    "Exit status: 0 the match was played, 2 a bad option or record, or too many\n"
    "turns to list.\n";

// 0: go on; otherwise the exit status.
int parse(int argc, char **argv, match_options &o) {
    std::vector<std::string> players;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const char *value = k + 1 < argc ? argv[k + 1] : nullptr;
        bool ok = true, takes_value = true;
        if (arg == "-h" || arg == "--help") return std::fputs(usage_text, stdout), -1;
        if (arg == "--version") return std::printf("%s %s\n", program, LORBO_VERSION), -1;
        if (arg == "-n" || arg == "--games") ok = value && read_number(value, 1, 1000000, o.games);
        else if (arg == "-s" || arg == "--size") ok = value && read_number(value, 1, int{max_board_size}, o.size);
        else if (arg == "-t" || arg == "--time") ok = value && read_number(value, 1, 3600000, o.time_ms);
        else if (arg == "-r" || arg == "--rules") ok = value && (o.rules = find_rule_set(value)) != nullptr;
        else if (arg == "--turn-limit") ok = value && read_number(value, 1, 1000000, o.turn_limit);
        else if (arg == "--seed") ok = value && read_number(value, std::uint64_t{0}, UINT64_MAX, o.seed);
        else if (arg == "-j" || arg == "--jobs") ok = value && read_number(value, 1, 64, o.jobs);
        else if (arg == "--table-mb") ok = value && read_number(value, 1, 4096, o.table_mb);
        else if (arg == "--record") ok = value && (o.record = value, true);
        else {
            takes_value = false;
            if (arg == "--from-start") o.openings = false;
            else if (arg == "-v" || arg == "--verbose") o.verbose = true;
            else if (!arg.starts_with("-")) players.push_back(arg);
            else ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "%s: bad option or value: %s%s%s (see %s --help)\n", program,
                         lorbo::printable(arg).c_str(), takes_value && value ? " " : "",
                         takes_value && value ? lorbo::printable(value).c_str() : "", program);
            return exit_usage;
        }
        if (takes_value) ++k;
    }
    if (players.size() > 2) {
        std::fprintf(stderr, "%s: at most two players, not %zu\n", program, players.size());
        return exit_usage;
    }
    if (o.size != 0 && o.size != o.rules->board_size && o.rules != &house_rules()) {
        std::fprintf(stderr, "%s: %s is played on %d x %d only\n", program, std::string(o.rules->title).c_str(),
                     int{o.rules->board_size}, int{o.rules->board_size});
        return exit_usage;
    }
    if (!o.record.empty()) {
        if (o.size != 0) {
            std::fprintf(stderr, "%s: --size and --record: the record gives the board\n", program);
            return exit_usage;
        }
        record_file file(o.record);
        game_point point;
        std::string why;
        if (!file.read(point, why)) {
            std::fprintf(stderr, "%s: %s\n", program, lorbo::printable(why).c_str());
            return exit_usage;
        }
        o.record_start = point.position;
        o.size = point.position.size;
    }
    if (o.size == 0) o.size = o.rules->board_size;
    if (!players.empty()) o.first = players[0];
    if (players.size() == 2) o.second = players[1];
    return tables_fit(o.table_mb) ? 0 : exit_usage;
}

std::string with_time(const std::string &wanted, int time_ms) {
    if (time_ms == 0 || wanted == "random" || wanted.find('@') != std::string::npos) return wanted;
    return wanted + "@" + std::to_string(time_ms);
}

const char *result_word(const game_summary &out, bool first_is_white) {
    if (out.result == white_won) return first_is_white ? "won" : "lost";
    if (out.result == black_won) return first_is_white ? "lost" : "won";
    if (out.result == game_patted) return "drawn (blocked)";
    if (out.by == ending::repetition) return "drawn (repetition)";
    return out.by == ending::move_count ? "drawn (move count)" : "drawn (turn limit)";
}

// The position games start from: the record's, the rule set's usual start,
// or under the house rules the start of the board size asked for.
board_position match_start(const match_options &o) {
    if (!o.record.empty()) return o.record_start;
    if (o.rules == &house_rules()) return starting_position(static_cast<int16>(o.size));
    return starting_position(*o.rules);
}

// The games g with g % jobs == worker.
tally play_share(const match_options &o, contender &first, contender &second, int worker) {
    tally t;
    const board_position start = match_start(o);
    board_position opening;
    for (int g = worker; g < o.games; g += o.jobs) {
        const int pair = g / 2;
        std::mt19937_64 random(o.seed * 1000003u + static_cast<std::uint64_t>(pair));
        const int plies = o.openings ? std::uniform_int_distribution<int>(2, 4)(random) : 0;
        opening = balanced_opening(start, *o.rules, plies, random);
        const bool first_is_white = g % 2 == 0;
        first.new_game(o.seed * 7919u + static_cast<std::uint64_t>(2 * g));
        second.new_game(o.seed * 7919u + static_cast<std::uint64_t>(2 * g + 1));
        const game_summary out = first_is_white ? play_game(opening, *o.rules, first, second, o.turn_limit)
                                                : play_game(opening, *o.rules, second, first, o.turn_limit);
        const bool first_won = out.result == (first_is_white ? white_won : black_won);
        const bool first_lost = out.result == (first_is_white ? black_won : white_won);
        t.wins += first_won;
        t.losses += first_lost;
        t.draws += !first_won && !first_lost;
        t.unfinished += out.by == ending::turn_limit;
        t.repetitions += out.by == ending::repetition;
        t.move_counts += out.by == ending::move_count;
        t.turns += static_cast<std::uint64_t>(out.turns);
        if (o.verbose)
            std::fprintf(stderr, "game %d: %s %s as %s in %d turns\n", g + 1, o.first.c_str(),
                         result_word(out, first_is_white), first_is_white ? "white" : "black", out.turns);
    }
    t.first = first.stats();
    t.second = second.stats();
    return t;
}

bool make_players(const match_options &o, std::unique_ptr<contender> &first, std::unique_ptr<contender> &second) {
    std::string why;
    const std::size_t bytes = static_cast<std::size_t>(o.table_mb) << 20;
    if (contender::parse(with_time(o.first, o.time_ms), bytes, first, why) &&
        contender::parse(with_time(o.second, o.time_ms), bytes, second, why))
        return true;
    std::fprintf(stderr, "%s: %s\n", program, lorbo::printable(why).c_str());
    return false;
}

// Forks the workers (a worker out of memory ends the match as out of
// memory); each writes its tally as one line to its pipe.
bool play_in_workers(const match_options &o, contender &first, contender &second, tally &total) {
    std::vector<std::pair<pid_t, int>> workers;
    for (int w = 0; w < o.jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            ::close(fds[0]);
            try {
                const std::string line = play_share(o, first, second, w).to_line() + "\n";
                const bool wrote = ::write(fds[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
                ::_exit(wrote ? exit_ok : exit_worker_failed);
            } catch (const too_many_turns &) {
                ::_exit(exit_too_many_turns);
            } catch (const std::bad_alloc &) {
                ::_exit(exit_no_memory);
            }
        }
        ::close(fds[1]);
        workers.emplace_back(pid, fds[0]);
    }
    bool all = true;
    for (const auto &[pid, fd] : workers) {
        std::string line;
        char buffer[512];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0) line.append(buffer, static_cast<std::size_t>(got));
        ::close(fd);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == exit_no_memory) throw std::bad_alloc();
        if (WIFEXITED(status) && WEXITSTATUS(status) == exit_too_many_turns) throw too_many_turns();
        tally part;
        if (!part.from_line(line)) all = false;
        else total.add(part);
    }
    return all;
}

int play(int argc, char **argv) {
    match_options o;
    if (const int status = parse(argc, argv, o); status != 0) return status < 0 ? exit_ok : status;
    std::unique_ptr<contender> first, second;
    if (!make_players(o, first, second)) return exit_usage;
    const std::string from = o.record.empty() ? "" : " from " + lorbo::printable(o.record);
    std::printf("%s, %dx%d board%s, %s, turn limit %d, seed %llu\n", std::string(o.rules->title).c_str(), o.size,
                o.size, from.c_str(), o.openings ? "openings of 2-4 random turns" : "from the start", o.turn_limit,
                static_cast<unsigned long long>(o.seed));
    std::fflush(stdout);
    tally total;
    if (o.jobs == 1) {
        total = play_share(o, *first, *second, 0);
    } else if (!play_in_workers(o, *first, *second, total)) {
        std::fprintf(stderr, "%s: a worker process failed\n", program);
        return exit_worker_failed;
    }
    std::fputs(report(total, first->name(), second->name()).c_str(), stdout);
    return exit_ok;
}

}  // namespace

int main(int argc, char **argv) {
    try {
        return play(argc, argv);
    } catch (const too_many_turns &turns) {
        std::fprintf(stderr, "%s: %s\n", program, turns.what());
        return exit_no_memory;
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: %s\n", program, no_memory);
        return exit_no_memory;
    }
}
