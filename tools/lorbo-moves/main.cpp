// lorbo-moves: the legal turns of a game record, in draughts notation.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "commands.h"
#include "exit_status.h"
#include "listing_budget.h"
#include "rule_set.h"

namespace {

const char *const default_record = "lorbo.sav";

void print_help() {
    std::printf(
        "Usage: lorbo-moves [--rules NAME] COMMAND [ARGUMENT]...\n"
        "Lists, checks, plays and counts the legal turns of a lorbo draughts record.\n"
        "\n"
        "  list [RECORD]         every legal turn of the side to move, one per line;\n"
        "                        the result when the game is over, \"no move\" when\n"
        "                        the side to move is blocked\n"
        "  check OLD NEW         whether NEW follows from OLD by exactly one legal turn\n"
        "                        (the other side to move, the counter one up): prints\n"
        "                        that turn, or why not\n"
        "  play RECORD TURN      plays TURN and saves RECORD, as the programs do\n"
        "  count RECORD DEPTH    the number of ways to play DEPTH turns, and the speed\n"
        "  show [RECORD]         the board with its coordinates, the side to move and\n"
        "                        the turn count\n"
        "      --rules NAME      the rules the turns follow: house (the default, the\n"
        "                        rules of autoply and handply), russian, brazilian,\n"
        "                        international, canadian or english\n"
        "  -h, --help            show this help and exit\n"
        "      --version         show the version and exit\n"
        "\n"
        "RECORD defaults to lorbo.sav.  Columns are letters from white's left (a, b,\n"
        "... z, then aa, ab ...), rows numbers from white's side, so white's left\n"
        "corner is a1.  A move is written c3-d4, a capture names every landing:\n"
        "c3:e5:g3 (x works as well as ':').  Under international, canadian and\n"
        "english rules the playing squares are numbered from black's side, 1 at\n"
        "white's far left: a move is 32-28, a capture 32x23, or with the squares it\n"
        "lands on between when two captures share their ends, and show numbers the\n"
        "empty squares.  list, check, count and show warn when a piece or '.' stands\n"
        "on a square never played on: the board looks shifted.\n"
        "\n"
        "Exit status: 0 done (for check: NEW follows), 1 no (not a legal turn, NEW\n"
        "does not follow, no move, the game is over), 2 a record that cannot be read\n"
        "or written, a bad command line, too many turns to list (a position whose\n"
        "turns do not fit in 256 MiB or take too long to walk), or not enough memory.\n");
}

int usage_error(const std::string &why) {
    return moves::report(moves::exit_bad_input, why + " (lorbo-moves --help tells the commands)");
}

// The arguments after the command, when there are from `least` to `most`.
bool argument_count(const std::vector<std::string> &args, std::size_t least, std::size_t most) {
    return args.size() >= least && args.size() <= most;
}

int run(const std::string &command, const std::vector<std::string> &args, const lorbo::rule_set &rules) {
    auto record_or_default = [&]() { return args.empty() ? std::string(default_record) : args[0]; };
    if (command == "list" && argument_count(args, 0, 1)) return moves::list_turns(record_or_default(), rules);
    if (command == "show" && argument_count(args, 0, 1)) return moves::show_board(record_or_default(), rules);
    if (command == "check" && argument_count(args, 2, 2)) return moves::check_turn(args[0], args[1], rules);
    if (command == "play" && argument_count(args, 2, 2)) return moves::play_turn(args[0], args[1], rules);
    if (command == "count" && argument_count(args, 2, 2)) return moves::count_paths(args[0], args[1], rules);
    for (const char *known : {"list", "show", "check", "play", "count"})
        if (command == known) return usage_error("wrong number of arguments for " + command);
    return usage_error("unknown command '" + command + "'");
}

// The rule set named `name`, or nullptr after saying which names there are.
const lorbo::rule_set *rules_named(const std::string &name) {
    const lorbo::rule_set *rules = lorbo::find_rule_set(name);
    if (rules != nullptr) return rules;
    std::string names;
    for (const lorbo::rule_set &r : lorbo::all_rule_sets()) names += (names.empty() ? "" : ", ") + std::string(r.name);
    usage_error("unknown rules '" + name + "': the rules are " + names);
    return nullptr;
}

}  // namespace

int main(int argc, char **argv) {
    std::vector<std::string> words;
    const lorbo::rule_set *rules = &lorbo::house_rules();
    bool options_done = false;
    const std::string rules_option = "--rules";
    for (int k = 1; k < argc; ++k) {
        const std::string word = argv[k];
        if (!options_done && word == "--") {
            options_done = true;
        } else if (!options_done && (word == rules_option || word.rfind(rules_option + "=", 0) == 0)) {
            if (word == rules_option && k + 1 == argc) return usage_error("--rules needs the name of a set of rules");
            rules = rules_named(word == rules_option ? argv[++k] : word.substr(rules_option.size() + 1));
            if (rules == nullptr) return moves::exit_bad_input;
        } else if (!options_done && (word == "-h" || word == "--help")) {
            print_help();
            return moves::exit_ok;
        } else if (!options_done && word == "--version") {
            std::printf("lorbo-moves %s\n", LORBO_VERSION);
            return moves::exit_ok;
        } else if (!options_done && word.size() > 1 && word[0] == '-') {
            return usage_error("unknown option '" + word + "'");
        } else {
            words.push_back(word);
        }
    }
    if (words.empty()) return usage_error("no command given");
    try {
        return run(words[0], std::vector<std::string>(words.begin() + 1, words.end()), *rules);
    } catch (const lorbo::too_many_turns &refused) {
        return moves::report(moves::exit_bad_input, refused.what());
    } catch (const std::bad_alloc &) {
        // A record written before the failure is whole: saves are renames.
        return moves::report(moves::exit_bad_input, "not enough memory");
    }
}
