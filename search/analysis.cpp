#include "analysis.h"

#include <algorithm>

#include "notation.h"
#include "tree_search.h"

namespace lorbo::search {

namespace {

// A chain of single turns is followed this far before it is scored as it stands.
constexpr int longest_forced_chain = 24;
// Each turn of the expected line after the first is searched for this
// share of the first search's time (the table already holds most of it).
constexpr int line_time_share = 8;
constexpr std::chrono::milliseconds least_line_time{10};

int finished_score(int16 code, char side) {
    if (code != white_won && code != black_won) return 0;
    return (code == white_won) == (side == 'w') ? win_score : -win_score;
}

bool seen_before(const board_position &pos, const std::vector<board_position> &earlier) {
    return std::find(earlier.begin(), earlier.end(), pos) != earlier.end();
}

bool stop_asked(const settings &how) { return how.keep_going && !how.keep_going(); }

// The position and the rules a study is made under.
struct study_ground {
    player &searcher;
    const rule_set &rules;
    std::string written(const board_position &pos, const turn_list &turns, std::size_t k) const {
        return set_notation(rules, pos.size).turn(turns, k);
    }
};

// The expected line on from `at`, the first turn already in `line`.
void walk_line(const study_ground &ground, board_position at, std::vector<board_position> seen, settings follow,
               int depth, std::size_t line_turns, std::vector<std::string> &line) {
    turn_list turns;
    while (line.size() < line_turns && depth > 0 && !seen_before(at, seen) && !stop_asked(follow)) {
        list_root_turns(at, turns, ground.rules);
        if (turns.empty()) break;
        std::size_t k = 0;
        if (turns.size() > 1) {
            follow.max_depth = depth--;
            k = ground.searcher.choose(at, ground.rules, follow, seen).turn;
        }
        line.push_back(ground.written(at, turns, k));
        seen.push_back(at);
        play_in_place(at, turns[k]);
    }
}

position_study study_from(const study_ground &ground, const board_position &pos, const settings &how,
                          std::vector<board_position> seen, std::size_t line_turns, int forced_left) {
    position_study out;
    turn_list turns;
    list_root_turns(pos, turns, ground.rules);
    if (turns.empty()) {
        out.score = finished_score(turns.game_result(), pos.side);
        return out;
    }
    out.has_turn = true;
    if (turns.size() == 1 && forced_left > 0 && !seen_before(pos, seen)) {
        out.line.push_back(ground.written(pos, turns, 0));
        const board_position next = after(pos, turns[0]);
        seen.push_back(pos);
        const position_study rest =
            study_from(ground, next, how, std::move(seen), line_turns > 0 ? line_turns - 1 : 0, forced_left - 1);
        out.score = -rest.score;
        out.depth = rest.depth + 1;
        out.line.insert(out.line.end(), rest.line.begin(), rest.line.end());
        out.line.resize(std::min(out.line.size(), line_turns));
        return out;
    }
    const choice best = ground.searcher.choose(pos, ground.rules, how, seen);
    out.turn = best.turn < turns.size() ? best.turn : 0;
    out.score = best.score;
    out.depth = best.depth;
    if (line_turns == 0) return out;
    out.line.push_back(ground.written(pos, turns, out.turn));
    settings follow = how;
    follow.time = std::max(least_line_time, how.time / line_time_share);
    board_position next = after(pos, turns[out.turn]);
    seen.push_back(pos);
    walk_line(ground, std::move(next), std::move(seen), follow, best.depth - 1, line_turns, out.line);
    return out;
}

int counted(int score) {
    if (is_decided(score)) return score > 0 ? decided_value : -decided_value;
    return std::clamp(score, -decided_value, decided_value);
}

}  // namespace

position_study study_position(player &searcher, const board_position &pos, const rule_set &rules,
                              const settings &how, const std::vector<board_position> &earlier,
                              std::size_t line_turns) {
    settings steady = how;
    steady.error_rate = 0;  // a teacher never plays a weaker turn on purpose
    return study_from({searcher, rules}, pos, steady, earlier, line_turns, longest_forced_chain);
}

std::optional<int> turns_to_end(int score) {
    if (!is_decided(score)) return std::nullopt;
    return win_score - std::abs(score);
}

const char *mark_text(turn_mark mark) {
    switch (mark) {
    case turn_mark::inaccuracy: return "?!";
    case turn_mark::mistake: return "?";
    case turn_mark::blunder: return "??";
    case turn_mark::none: break;
    }
    return "";
}

turn_mark mark_of(int best, int played) {
    if (is_decided(best) && best > 0 && is_decided(played) && played > 0) return turn_mark::none;
    if (is_decided(best) && best < 0) return turn_mark::none;
    const int loss = counted(best) - counted(played);
    if (loss >= blunder_loss) return turn_mark::blunder;
    if (loss >= mistake_loss) return turn_mark::mistake;
    if (loss >= inaccuracy_loss) return turn_mark::inaccuracy;
    return turn_mark::none;
}

std::vector<turn_review> review_game(player &searcher, const std::vector<board_position> &positions,
                                     const rule_set &rules, const settings &how,
                                     const std::function<void(std::size_t)> &studied) {
    std::vector<position_study> studies;
    std::vector<board_position> earlier;
    for (const board_position &pos : positions) {
        position_study s = study_position(searcher, pos, rules, how, earlier, 1);
        if (stop_asked(how)) break;
        studies.push_back(std::move(s));
        earlier.push_back(pos);
        if (studied) studied(studies.size());
    }
    std::vector<turn_review> reviews;
    turn_list turns;
    for (std::size_t k = 0; k + 1 < studies.size(); ++k) {
        const position_study &before = studies[k];
        list_root_turns(positions[k], turns, rules);
        if (!before.has_turn || before.turn >= turns.size()) break;
        turn_review r;
        r.best_turn = before.turn;
        r.best = set_notation(rules, positions[k].size).turn(turns, before.turn);
        r.best_played = turns[before.turn].board == positions[k + 1].squares;
        r.best_score = before.score;
        r.played_score = r.best_played ? before.score : -studies[k + 1].score;
        r.mark = r.best_played ? turn_mark::none : mark_of(r.best_score, r.played_score);
        reviews.push_back(std::move(r));
    }
    return reviews;
}

}  // namespace lorbo::search
