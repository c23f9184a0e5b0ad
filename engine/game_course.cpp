// The end of a game: by its position, by the draw rules of its set over the
// turns played, or by the players.
#include "game_course.h"

#include <algorithm>
#include <array>

#include "notation.h"
#include "pieces.h"

namespace lorbo {

namespace {

constexpr int turns_a_move = 2;  // a move of each side

struct result_token {
    std::string_view token;
    game_outcome outcome;
};

// The first three are written where a game is worth two points, the last
// three elsewhere.
constexpr std::array<result_token, 7> result_tokens{{
    {"*", game_outcome::in_play},
    {"2-0", game_outcome::white_won},
    {"0-2", game_outcome::black_won},
    {"1-1", game_outcome::drawn},
    {"1-0", game_outcome::white_won},
    {"0-1", game_outcome::black_won},
    {"1/2-1/2", game_outcome::drawn},
}};
constexpr std::size_t two_point_tokens = 1;
constexpr std::size_t one_point_tokens = 4;

struct side_material {
    int men = 0;
    int kings = 0;
    int pieces() const { return men + kings; }
};

side_material material_of(const board_position &pos, char side) {
    side_material m;
    for (const char ch : pos.squares)
        if (fold(ch) == side) ++(is_king(ch) ? m.kings : m.men);
    return m;
}

game_outcome win_for(char side) { return side == 'w' ? game_outcome::white_won : game_outcome::black_won; }

// The ending of `strong` against `lone`, a lone king.
king_ending ending_against_lone_king(const side_material &strong, const side_material &lone) {
    if (lone.kings != 1 || lone.men != 0 || strong.kings == 0) return king_ending::none;
    if (strong.pieces() == 3) return king_ending::three_against_king;
    if (strong.pieces() <= 2) return king_ending::two_against_king;
    return king_ending::none;
}

// FNV-1a over the squares and the side to move.
std::uint64_t position_key(const board_position &pos) {
    std::uint64_t key = 14695981039346656037ULL;
    const auto mix = [&key](unsigned char byte) { key = (key ^ byte) * 1099511628211ULL; };
    for (const char c : pos.squares) mix(static_cast<unsigned char>(c));
    mix(static_cast<unsigned char>(pos.side));
    return key;
}

std::string moves_each(int moves) { return std::to_string(moves) + " moves each"; }

std::string reason_words(const game_end &end, const rule_set &rules) {
    const std::string side = end.side == 0 ? std::string() : side_name(end.side);
    const draw_rules &d = rules.draws;
    switch (end.reason) {
    case end_reason::none: return "";
    case end_reason::no_pieces: return side + " has no piece left";
    case end_reason::blocked:
    case end_reason::patted: return side + " cannot move";
    case end_reason::repetition:
        return "the same position has come " + std::to_string(d.repetitions) + " times with the same side to move";
    case end_reason::kings_only: return moves_each(d.kings_only_moves) + " with only kings moved and nothing taken";
    case end_reason::no_man_moved: return moves_each(d.no_man_moved_moves) + " with no man moved and nothing taken";
    case end_reason::three_against_king:
        return moves_each(d.three_against_king_moves) + " of three pieces with a king against a lone king";
    case end_reason::two_against_king:
        return moves_each(d.two_against_king_moves) + " of two pieces or one with a king against a lone king";
    case end_reason::resigned: return side + " resigned";
    case end_reason::agreed: return "agreed";
    case end_reason::time_forfeit: return side + "'s time ran out";
    }
    return "";
}

}  // namespace

std::string_view pdn_result_token(game_outcome outcome, const rule_set &rules) {
    const std::size_t from = rules.two_point_result ? two_point_tokens : one_point_tokens;
    for (std::size_t k = from; k < from + 3; ++k)
        if (result_tokens[k].outcome == outcome) return result_tokens[k].token;
    return "*";
}

bool parse_pdn_result(std::string_view token, game_outcome &out) {
    for (const result_token &r : result_tokens)
        if (r.token == token) {
            out = r.outcome;
            return true;
        }
    return false;
}

std::string_view end_title(const game_end &end) {
    switch (end.outcome) {
    case game_outcome::in_play: return "";
    case game_outcome::white_won: return result_message(white_won);
    case game_outcome::black_won: return result_message(black_won);
    case game_outcome::drawn: return end.reason == end_reason::patted ? result_message(game_patted) : "Draw";
    }
    return "";
}

std::string end_words(const game_end &end, const rule_set &rules) {
    if (!end.over()) return "";
    return std::string(end_title(end)) + ": " + reason_words(end, rules);
}

game_end position_end(const board_position &pos, const rule_set &rules) {
    const int16 code = game_result(pos, rules);
    if (code == game_on) return {};
    if (code == game_patted) return {game_outcome::drawn, end_reason::patted, pos.side};
    const char winner = code == white_won ? 'w' : 'b';
    const char loser = other_side(winner);
    const bool no_pieces = material_of(pos, loser).pieces() == 0;
    return {win_for(winner), no_pieces ? end_reason::no_pieces : end_reason::blocked, loser};
}

king_ending king_ending_of(const board_position &pos) {
    const side_material white = material_of(pos, 'w');
    const side_material black = material_of(pos, 'b');
    const king_ending white_strong = ending_against_lone_king(white, black);
    return white_strong != king_ending::none ? white_strong : ending_against_lone_king(black, white);
}

draw_clock draw_clock::at_start(const board_position &start) {
    draw_clock clock;
    clock.ending = king_ending_of(start);
    clock.pieces = static_cast<int>(std::count_if(start.squares.begin(), start.squares.end(),
                                                  [](char ch) { return fold(ch) == 'w' || fold(ch) == 'b'; }));
    return clock;
}

void draw_clock::count(const board_position &before, const turn_view &t, const board_position &after) {
    const bool man_moved = is_man(before.at(t.from.row, t.from.col));
    quiet_king_turns = man_moved || t.is_capture() ? 0 : quiet_king_turns + 1;
    constexpr int most_in_an_ending = 4;
    pieces -= static_cast<int>(t.captured.size());
    const king_ending now = !t.is_capture() ? ending : pieces > most_in_an_ending ? king_ending::none : king_ending_of(after);
    ending_turns = now == ending && !t.is_capture() ? ending_turns + 1 : 0;
    ending = now;
}

end_reason draw_clock::reached(const rule_set &rules) const {
    const draw_rules &d = rules.draws;
    const auto reached_moves = [](int turns, int moves) { return moves > 0 && turns >= moves * turns_a_move; };
    if (ending == king_ending::three_against_king && reached_moves(ending_turns, d.three_against_king_moves))
        return end_reason::three_against_king;
    if (ending == king_ending::two_against_king && reached_moves(ending_turns, d.two_against_king_moves))
        return end_reason::two_against_king;
    if (reached_moves(quiet_king_turns, d.kings_only_moves)) return end_reason::kings_only;
    if (reached_moves(quiet_king_turns, d.no_man_moved_moves)) return end_reason::no_man_moved;
    return end_reason::none;
}

game_course::game_course(const rule_set &rules, board_position start) : rules_(rules) {
    const draw_clock first_clock = draw_clock::at_start(start);
    add_step({std::move(start), first_clock, 0, {}});
}

std::vector<board_position> game_course::since_last_change() const {
    std::vector<board_position> earlier;
    for (std::size_t k = steps_.back().reversible_from; k + 1 < steps_.size(); ++k) earlier.push_back(steps_[k].pos);
    return earlier;
}

void game_course::add_step(step s) {
    s.key = position_key(s.pos);
    const auto last = last_of_key_.find(s.key);
    // The chain of the key, back to the last change: the first board equal
    // to this one has counted every earlier occurrence.
    for (std::size_t k = last == last_of_key_.end() ? none : last->second; k != none && k >= s.reversible_from;
         k = steps_[k].same_key_before)
        if (steps_[k].pos == s.pos) {
            s.occurrence = steps_[k].occurrence + 1;
            break;
        }
    s.same_key_before = last == last_of_key_.end() ? none : last->second;
    last_of_key_[s.key] = steps_.size();
    steps_.push_back(std::move(s));
    steps_.back().end = told_end(steps_.back());
}

void game_course::play(const turn_view &t) {
    const step &last = steps_.back();
    step next{after(last.pos, t), last.clock, last.reversible_from, {}};
    next.clock.count(last.pos, t, next.pos);
    if (next.clock.quiet_king_turns == 0) next.reversible_from = steps_.size();
    add_step(std::move(next));
    declared_ = {};
}

bool game_course::take_back() {
    if (declared_.over()) {
        declared_ = {};
        return true;
    }
    if (steps_.size() == 1) return false;
    const step &last = steps_.back();
    if (last.same_key_before == none) last_of_key_.erase(last.key);
    else last_of_key_[last.key] = last.same_key_before;
    steps_.pop_back();
    return true;
}

void game_course::resign(char side) { declared_ = {win_for(other_side(side)), end_reason::resigned, side}; }

void game_course::agree_draw() { declared_ = {game_outcome::drawn, end_reason::agreed, 0}; }

void game_course::lose_on_time(char side) { declared_ = {win_for(other_side(side)), end_reason::time_forfeit, side}; }

game_end game_course::end() const { return declared_.over() ? declared_ : steps_.back().end; }

game_end game_course::told_end(const step &s) const {
    const game_end own = position_end(s.pos, rules_);
    if (own.over()) return own;
    if (rules_.draws.repetitions > 0 && s.occurrence >= rules_.draws.repetitions)
        return {game_outcome::drawn, end_reason::repetition, 0};
    const end_reason counted = s.clock.reached(rules_);
    if (counted != end_reason::none) return {game_outcome::drawn, counted, 0};
    return {};
}

}  // namespace lorbo
