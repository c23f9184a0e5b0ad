// The rules a game is played by, as a value: which way men move and
// capture, how far kings go, which captures are compulsory, when a man is
// crowned, what a blocked side gets, how squares are written and which
// draw rules apply.  Every set the game knows is listed by all_rule_sets();
// a game names its set by rule_set::name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "turns.h"

namespace lorbo {

// When a man that reaches its far row becomes a king.
enum class crowning : std::uint8_t {
    at_end_of_turn,     // house: crowned where the turn ends, even off the far row again; goes on as a man
    at_once,            // Russian: crowned on arrival, goes on capturing as a king
    if_turn_ends_there, // international: passes the row as a man, crowned only if it stops there
    ends_the_turn,      // English: arriving on the far row ends the turn, crowned there
};

// How squares are written.
enum class square_notation : std::uint8_t {
    algebraic,  // a1 ... (columns from white's left, rows from white's side)
    numbered,   // 1 ... n*n/2, from black's side, left to right as white sees it
};

// The rules beyond the position that end a game in a draw.  A count of 0
// leaves that rule out.  Counts are in moves of each side (two turns).
struct draw_rules {
    int repetitions = 3;                 // the same position, same side to move, this often
    int kings_only_moves = 0;            // only kings moved and nothing taken (international 25, Brazilian 20, Russian 15)
    int no_man_moved_moves = 0;          // no man moved and nothing taken (English 40)
    int three_against_king_moves = 0;    // international: three pieces, one a king, against a lone king (16)
    int two_against_king_moves = 0;      // international: two or one pieces against a lone king (5)
};

struct rule_set {
    std::string_view name;   // "house", "russian", "brazilian", "international", "canadian", "english"
    std::string_view title;  // "Russian draughts" ...
    int16 board_size = 8;    // of the usual start
    int16 men_rows = 3;      // rows of men each side at the usual start
    char first_side = 'w';   // the side that moves first from the usual start
    bool men_capture_backward = true;
    bool kings_fly = true;
    bool majority_capture = false;         // the capture taking the most pieces is compulsory (a king counts one)
    bool taken_removed_at_once = false;    // house: a taken piece leaves the board on the jump
    // Every set makes the capturing piece go on while it can, and so a king
    // lands where it can capture again if it can; house: a king of the side
    // lands so whenever any capture of the side goes on from its landing.
    bool king_must_land_to_go_on = false;
    bool blocked_side_loses = true;        // house: false, the game is patted
    bool dedupe_equal_captures = true;     // sequences with the same start, end and pieces taken are one turn
    crowning crown = crowning::at_once;
    square_notation notation = square_notation::algebraic;
    int pdn_game_type = 0;                 // PDN GameType number; 0 for the house rules, which have none
    bool two_point_result = true;          // a PDN result of 2-0, 1-1, 0-2 (international, Canadian); else 1-0, 1/2-1/2, 0-1
    draw_rules draws;
};

std::span<const rule_set> all_rule_sets();
const rule_set &house_rules();
// The set named `name` (as rule_set::name), or nullptr.
const rule_set *find_rule_set(std::string_view name);
// The usual start of a set: its board, men on men_rows rows each side,
// first_side to move; the squares never played on hold '-'.
board_position starting_position(const rule_set &rules);

// legal_turns, outlook and game_result under `rules`.  Under the house rules
// they are the functions of turns.h.  A blocked side loses where the rules
// say so (game_result gives the other side's win).
void legal_turns(const board_position &pos, const rule_set &rules, turn_list &out, std::size_t most = SIZE_MAX,
                 std::uint64_t steps = listing_steps);
position_outlook outlook(const board_position &pos, const rule_set &rules);
int16 game_result(const board_position &pos, const rule_set &rules);
// follow_turn of turns.h under `rules`: the course of the turns whose piece
// starts on `from` and has landed on `landings` so far.  Where a set counts
// captures of the same pieces from the same start to the same end as one
// turn, each of their orders is followed, and `whole` is the one followed.
void follow_turn(const board_position &pos, const rule_set &rules, square from, std::span<const square> landings,
                 turn_course &out);
// The number of turns legal_turns lists, counted without building them
// where the set's listing can (the national sets'); throws too_many_turns
// (listing_budget.h) past the work a listing may do.
std::size_t count_turns(const board_position &pos, const rule_set &rules);

}  // namespace lorbo
