// Replaying a kept game: the history file read back into the move list (what
// every start of lorbo does), a PDN of the same game loaded as `--load`
// does, the game written again, and a review from its first position to its
// last, for random games of 1,000, 10,000 and 100,000 turns on 50 x 50 and
// two long games on 8 x 8.  Each should cost in proportion to its turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "history.h"
#include "national_listing.h"
#include "pdn.h"
#include "pdn_game.h"
#include "pdn_load.h"
#include "rule_set.h"

namespace {

using lorbo::game::game_history;

// A random turn of `pos` under the house rules, walked one step at a time
// as autoply plays it, so that a position of more turns than memory holds
// costs no more than another.  Empty when there is none.  (Each draw
// changes the engine's state, which cppcheck does not see.)
// cppcheck-suppress constParameter
const lorbo::turn_list &random_walk(const lorbo::board_position &pos, std::mt19937 &random,
                                    lorbo::turn_course &course) {
    std::vector<lorbo::square> landings;
    lorbo::square from;
    lorbo::follow_turn(pos, from, landings, course);
    while (!course.ended() && !course.next.empty()) {
        const lorbo::turn_step step = course.next[random() % course.next.size()];
        if (landings.empty()) from = step.from;
        landings.push_back(step.to);
        lorbo::follow_turn(pos, from, landings, course);
    }
    return course.whole;
}

// How a turn of `pos` keeps a game long: 0 for a king's quiet turn that
// offers no capture, 1 for another turn that offers none, 2 and 3 for
// those that offer one.
int shortening(const lorbo::board_position &pos, const lorbo::turn_view &t, const lorbo::rule_set &rules) {
    const bool quiet_king = !t.is_capture() && lorbo::is_king(pos.at(t.from.row, t.from.col));
    const bool offers = lorbo::outlook(after(pos, t), rules).capture_due;
    return (offers ? 2 : 0) + (quiet_king ? 0 : 1);
}

// How a random game is chosen.
enum class chooser {
    on_past_the_end,  // a legal turn that leaves the other side a turn, the game played on past its draw rules' end
    drawn_out,        // a legal turn that keeps the game going, the ones that shorten it least first
};

// A game of up to `count` random legal turns from `start`.  A turn that
// would end the game (drawn out), or leave the other side no turn (played
// on), is not played: at a dead end, where every turn tried does, the game
// steps back a few turns and goes on otherwise.
game_history random_game(const lorbo::rule_set &rules, const lorbo::board_position &start, std::size_t count,
                         chooser how) {
    game_history history({start, 0}, "2026.12.31", rules);
    lorbo::game_course course(rules, start);
    std::mt19937 random(20261231);
    lorbo::turn_list turns;
    lorbo::turn_course walk;
    std::vector<std::size_t> order;
    std::size_t steps_back = 0;
    const auto played = [&](const lorbo::turn_list &list, std::size_t k) {
        course.play(list[k]);
        const bool ends = how == chooser::drawn_out ? course.end().over()
                                                    : lorbo::position_end(course.position(), rules).over();
        if (ends) {
            course.take_back();
            return false;
        }
        history.play(list, k);
        return true;
    };
    while (history.played() < count && steps_back < count) {
        bool went_on = false;
        if (how == chooser::on_past_the_end && lorbo::listed_as_house(rules)) {
            for (int k = 0; k < 20 && !went_on; ++k) {
                const lorbo::turn_list &walked = random_walk(course.position(), random, walk);
                went_on = !walked.empty() && played(walked, 0);
            }
        } else {
            lorbo::legal_turns(course.position(), rules, turns);
            order.resize(turns.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
            std::shuffle(order.begin(), order.end(), random);
            if (how == chooser::drawn_out)
                std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                    return shortening(course.position(), turns[a], rules) <
                           shortening(course.position(), turns[b], rules);
                });
            for (std::size_t k = 0; k < order.size() && !went_on; ++k) went_on = played(turns, order[k]);
        }
        if (went_on || history.played() == 0) continue;
        ++steps_back;
        const std::size_t back = std::min<std::size_t>(history.played(), 1 + random() % 8);
        for (std::size_t k = 0; k < back; ++k) course.take_back();
        history.go_to(history.played() - back);
    }
    return history;
}

// The usual start of `rules` with a man of each side's home row made a king
// in the middle: each man's move then lets the kings play out a whole move
// count.
lorbo::board_position start_with_kings(const lorbo::rule_set &rules) {
    lorbo::board_position start = lorbo::starting_position(rules);
    const auto middle = static_cast<std::size_t>(start.size / 2);
    start.squares.front() = start.squares.back() = '.';
    start.squares[(middle - 1) * static_cast<std::size_t>(start.size) + middle - 1] = 'W';
    start.squares[middle * static_cast<std::size_t>(start.size) + middle] = 'B';
    return start;
}

struct replayed_game {
    game_history history;
    std::string history_text;
    std::string pdn;
};

enum game_kind : int {
    turns_1000,     // 50 x 50, house rules, random turns from the usual start
    turns_10000,    // the same game, longer
    turns_100000,   // and longer still: past its 14,000th turn or so, played on past the end its draw rules give it
    english_drawn,  // 8 x 8, English draughts, drawn out as long as the chooser finds a way
    house_10000,    // 8 x 8, house rules, 10,000 random turns played on past the end
};

game_history made_game(int which) {
    const lorbo::rule_set &house = lorbo::house_rules();
    const lorbo::rule_set &english = *lorbo::find_rule_set("english");
    switch (which) {
    case turns_1000: return random_game(house, lorbo::usual_start(house, 50), 1000, chooser::on_past_the_end);
    case turns_10000: return random_game(house, lorbo::usual_start(house, 50), 10000, chooser::on_past_the_end);
    case turns_100000: return random_game(house, lorbo::usual_start(house, 50), 100000, chooser::on_past_the_end);
    case english_drawn: return random_game(english, start_with_kings(english), 100000, chooser::drawn_out);
    default: return random_game(house, lorbo::starting_position(house), 10000, chooser::on_past_the_end);
    }
}

const replayed_game &game(int which) {
    static std::map<int, replayed_game> made;
    auto found = made.find(which);
    if (found != made.end()) return found->second;
    game_history history = made_game(which);
    std::string text = lorbo::game::history_text(history);
    std::string pdn = lorbo::game::pdn_text(history);
    return made.emplace(which, replayed_game{std::move(history), std::move(text), std::move(pdn)}).first->second;
}

void label(benchmark::State &state, const replayed_game &g, std::size_t bytes) {
    state.counters["turns"] = static_cast<double>(g.history.played());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["turns_per_second"] =
        benchmark::Counter(static_cast<double>(g.history.played()), benchmark::Counter::kIsIterationInvariantRate);
}

// The history file read back: what every start of lorbo does.
void BM_replay_history(benchmark::State &state) {
    const replayed_game &g = game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game_history read;
        std::string why;
        if (!lorbo::game::parse_history(g.history_text, read, why)) state.SkipWithError(why.c_str());
        if (read.played() != g.history.played()) state.SkipWithError("the history lost turns");
        benchmark::DoNotOptimize(read);
    }
    label(state, g, g.history_text.size());
}

// The PDN read and made the game's history, as `--load` does.
void BM_load_pdn(benchmark::State &state) {
    const replayed_game &g = game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<lorbo::pdn_game> games;
        std::string why;
        if (!lorbo::read_pdn(g.pdn, g.history.rules(), games, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        const game_history loaded = lorbo::game::history_of(games.front(), "2026.12.31");
        if (loaded.played() != g.history.played()) state.SkipWithError("the PDN lost turns");
        benchmark::DoNotOptimize(loaded);
    }
    label(state, g, g.pdn.size());
}

// The game written as PDN and as its history, as `s` and every save do.
void BM_write_game(benchmark::State &state) {
    const replayed_game &g = game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string pdn = lorbo::game::pdn_text(g.history);
        std::string kept = lorbo::game::history_text(g.history);
        benchmark::DoNotOptimize(pdn);
        benchmark::DoNotOptimize(kept);
    }
    label(state, g, g.pdn.size());
}

// Back to the first position and forward to the last, as `{` and `}` do.
void BM_review_whole_game(benchmark::State &state) {
    const replayed_game &g = game(static_cast<int>(state.range(0)));
    game_history history = g.history;
    for (auto _ : state) {
        history.go_to(0);
        history.go_to(g.history.played());
        if (history.played() != g.history.played()) state.SkipWithError("the review lost turns");
    }
    label(state, g, g.history_text.size());
}

void every_game(benchmark::internal::Benchmark *b) {
    for (const int which : {turns_1000, turns_10000, turns_100000, english_drawn, house_10000}) b->Arg(which);
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

// A PDN reader refuses a move after the game has ended: the games played
// on past their end have no PDN to read.
void games_within_the_rules(benchmark::internal::Benchmark *b) {
    for (const int which : {turns_1000, turns_10000, english_drawn}) b->Arg(which);
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_replay_history)->Apply(every_game);
BENCHMARK(BM_load_pdn)->Apply(games_within_the_rules);
BENCHMARK(BM_write_game)->Apply(every_game);
BENCHMARK(BM_review_whole_game)->Apply(every_game);

}  // namespace

BENCHMARK_MAIN();
