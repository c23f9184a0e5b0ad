#include "game.h"

#include <chrono>
#include <cstdlib>

#include "game_course.h"
#include "listing_budget.h"
#include "search.h"

namespace lorbo::match {

namespace {

// The turns the players choose among; a position with turns of which none
// was found in the search's share of the work cannot be played.
void list_turns(const board_position &pos, const rule_set &rules, turn_list &turns) {
    search::list_search_turns(pos, turns, rules);
    if (turns.empty() && turns.cut_short()) throw too_many_turns();
}

constexpr int balance_depth = 4;
constexpr int balance_margin = 60;  // hundredths of a man
constexpr int opening_tries = 50;
// All the tries of one opening together: among kings on a large board each
// judgement takes its whole time, and fifty of them would hold a match up.
constexpr std::chrono::milliseconds judging_time{1000};

bool random_plies(board_position &pos, const rule_set &rules, int plies, std::mt19937_64 &random) {
    turn_list turns;
    for (int k = 0; k < plies; ++k) {
        list_turns(pos, rules, turns);
        if (turns.empty()) return false;
        play_in_place(pos, turns[std::uniform_int_distribution<std::size_t>(0, turns.size() - 1)(random)]);
    }
    return game_result(pos, rules) == game_on;
}

}  // namespace

board_position balanced_opening(const board_position &start, const rule_set &rules, int plies,
                                std::mt19937_64 &random) {
    if (plies == 0) return start;  // nothing drawn, nothing to judge again and again
    search::player judge(std::size_t{1} << 20);
    search::settings how;
    how.max_depth = balance_depth;
    const auto deadline = std::chrono::steady_clock::now() + judging_time;
    board_position pos = start;
    for (int attempt = 0; attempt < opening_tries; ++attempt) {
        pos = start;
        if (!random_plies(pos, rules, plies, random)) continue;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return pos;  // the time is up: as drawn
        how.time = std::chrono::duration_cast<std::chrono::milliseconds>(left);
        if (std::abs(judge.choose(pos, rules, how).score) <= balance_margin) return pos;
    }
    return pos;
}

namespace {

game_summary outcome_of(const game_end &end, int turns) {
    game_summary out;
    out.turns = turns;
    if (!end.over()) return out;
    out.result = end.outcome == lorbo::game_outcome::white_won   ? white_won
                 : end.outcome == lorbo::game_outcome::black_won ? black_won
                 : end.reason == end_reason::patted              ? game_patted
                                                                 : game_on;
    out.by = end.reason == end_reason::repetition ? ending::repetition
             : out.result == game_on              ? ending::move_count
                                                  : ending::result;
    return out;
}

}  // namespace

game_summary play_game(board_position pos, const rule_set &rules, contender &white, contender &black, int turn_limit) {
    game_course course(rules, pos);
    std::vector<board_position> earlier;
    turn_list turns;
    int played = 0;
    for (; played < turn_limit && !course.end().over(); ++played) {
        list_turns(pos, rules, turns);
        contender &mover = pos.side == 'w' ? white : black;
        const turn_view t = turns[mover.choose(pos, rules, turns, earlier, course.clock())];
        course.play(t);
        earlier.push_back(pos);
        play_in_place(pos, t);
    }
    return outcome_of(course.end(), played);
}

}  // namespace lorbo::match
