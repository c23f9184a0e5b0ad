// The rule sets the game knows, and the listing under each.
#include "rule_set.h"

#include <array>

#include "listing_budget.h"
#include "national_listing.h"

namespace lorbo {

namespace {

constexpr rule_set house{
    .name = "house",
    .title = "house rules",
    .board_size = 8,
    .men_rows = 3,
    .first_side = 'w',
    .men_capture_backward = true,
    .kings_fly = true,
    .majority_capture = false,
    .taken_removed_at_once = true,
    .king_must_land_to_go_on = true,
    .blocked_side_loses = false,
    .dedupe_equal_captures = false,
    .crown = crowning::at_end_of_turn,
    .notation = square_notation::algebraic,
    .pdn_game_type = 0,
    .draws = {.repetitions = 3, .kings_only_moves = 25},
};

constexpr rule_set russian{
    .name = "russian",
    .title = "Russian draughts",
    .crown = crowning::at_once,
    .pdn_game_type = 25,
    .two_point_result = false,
    .draws = {.repetitions = 3, .kings_only_moves = 15},
};

constexpr rule_set international{
    .name = "international",
    .title = "international draughts",
    .board_size = 10,
    .men_rows = 4,
    .majority_capture = true,
    .crown = crowning::if_turn_ends_there,
    .notation = square_notation::numbered,
    .pdn_game_type = 20,
    .draws = {.repetitions = 3, .kings_only_moves = 25, .three_against_king_moves = 16, .two_against_king_moves = 5},
};

constexpr rule_set brazilian = [] {
    rule_set r = international;
    r.name = "brazilian";
    r.title = "Brazilian draughts";
    r.board_size = 8;
    r.men_rows = 3;
    r.notation = square_notation::algebraic;
    r.pdn_game_type = 26;
    r.two_point_result = false;
    r.draws.kings_only_moves = 20;  // the Brazilian federation's count on 8 x 8
    return r;
}();

constexpr rule_set canadian = [] {
    rule_set r = international;
    r.name = "canadian";
    r.title = "Canadian draughts";
    r.board_size = 12;
    r.men_rows = 5;
    r.pdn_game_type = 27;
    return r;
}();

constexpr rule_set english{
    .name = "english",
    .title = "English draughts",
    .first_side = 'b',
    .men_capture_backward = false,
    .kings_fly = false,
    .dedupe_equal_captures = false,  // English counts every capture path
    .crown = crowning::ends_the_turn,
    .notation = square_notation::numbered,
    .pdn_game_type = 21,
    .two_point_result = false,
    .draws = {.repetitions = 3, .no_man_moved_moves = 40},
};

constexpr std::array<rule_set, 6> sets{house, russian, brazilian, international, canadian, english};

}  // namespace

std::span<const rule_set> all_rule_sets() { return sets; }

const rule_set &house_rules() { return sets[0]; }

const rule_set *find_rule_set(std::string_view name) {
    for (const rule_set &r : sets)
        if (r.name == name) return &r;
    return nullptr;
}

board_position starting_position(const rule_set &rules) {
    board_position pos;
    pos.size = rules.board_size;
    pos.side = rules.first_side;
    const int size = rules.board_size;
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            char square = is_playing_square(static_cast<int16>(row), static_cast<int16>(col)) ? '.' : '-';
            if (square == '.' && row < rules.men_rows) square = 'w';
            if (square == '.' && row >= size - rules.men_rows) square = 'b';
            pos.squares.push_back(square);
        }
    return pos;
}

namespace {

// A blocked side gets what its set says: a loss, or the house rules' pat.
int16 blocked_side_result(int16 result, const board_position &pos, const rule_set &rules) {
    if (result != game_patted || !rules.blocked_side_loses) return result;
    return pos.side == 'w' ? black_won : white_won;
}

}  // namespace

void legal_turns(const board_position &pos, const rule_set &rules, turn_list &out, std::size_t most,
                 std::uint64_t steps) {
    if (listed_as_house(rules)) legal_turns(pos, out, most, steps);
    else list_national_turns(pos, rules, out, most, steps);
    out.set_result(blocked_side_result(out.game_result(), pos, rules));
}

position_outlook outlook(const board_position &pos, const rule_set &rules) {
    position_outlook facing = listed_as_house(rules) ? outlook(pos) : national_outlook(pos, rules);
    facing.result = blocked_side_result(facing.result, pos, rules);
    return facing;
}

void follow_turn(const board_position &pos, const rule_set &rules, square from, std::span<const square> landings,
                 turn_course &out) {
    if (listed_as_house(rules)) follow_turn(pos, from, landings, out);
    else follow_national_turn(pos, rules, from, landings, out);
    out.result = blocked_side_result(out.result, pos, rules);
    out.whole.set_result(out.result);
}

int16 game_result(const board_position &pos, const rule_set &rules) { return outlook(pos, rules).result; }

std::size_t count_turns(const board_position &pos, const rule_set &rules) {
    if (!listed_as_house(rules)) return count_national_turns(pos, rules);
    // Without a capture, the house rules' turns are their steps.
    const step_count steps = count_steps(pos, rules);
    if (!steps.capture_due) return steps.steps;
    thread_local turn_list turns;
    every_turn(pos, turns);
    return turns.size();
}

}  // namespace lorbo
