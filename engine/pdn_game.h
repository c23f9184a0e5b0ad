// Games in PDN, the text draughts programs exchange games in: the tags, the
// start as a FEN in the set's squares, the moves with their marks and
// comments, and the result.
//
// A game of one of the federations' sets names it by its GameType tag
// ("20,W,10,10,N2,0" for international draughts).  The house rules have no
// GameType: their games carry [Rules "house"] and [BoardSize "n"] instead,
// so that no other program takes them for Russian draughts, and no
// GameType at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game_course.h"
#include "kept_turn.h"
#include "rule_set.h"

namespace lorbo {

// A PDN text longer than this is refused before it is read.
constexpr std::size_t pdn_size_limit = std::size_t{1} << 20;

struct pdn_tag {
    std::string name;
    std::string value;
    friend bool operator==(const pdn_tag &, const pdn_tag &) = default;
};

struct pdn_move {
    std::string text;     // the turn as PDN writes it: "32-28", "32x23", "c3xe5xg3"
    std::string mark;     // "?!", "?", "??", "!", "!!", "!?" written after the move, or empty
    std::string comment;  // written after the move in braces, or empty
    kept_turn played;     // as read: the legal turn it is, to be played again without a listing
    friend bool operator==(const pdn_move &, const pdn_move &) = default;
};

struct pdn_game {
    std::string event = "?";
    std::string site = "?";
    std::string date = "????.??.??";
    std::string round = "?";
    std::string white = "?";
    std::string black = "?";
    const rule_set *rules = &house_rules();
    board_position start;           // the position the moves start from
    int first_move_number = 1;      // the number of the first move
    std::string comment;            // written before the first move, or empty
    std::vector<pdn_move> moves;
    game_outcome result = game_outcome::in_play;
    std::vector<pdn_tag> other_tags;  // written after the others; as read, every tag not read into a field
    // As read: why the game cannot be played, naming it and the line at
    // fault; empty for a game read whole.
    std::string fault;
};

// The GameType tag of a set on a board of `size`: "20,W,10,10,N2,0"; empty
// for the house rules.
std::string pdn_game_type(const rule_set &rules, int16 size);
// The usual start of a set on a board of `size`: its own start on its own
// board, and otherwise its men on the (size - 2) / 2 rows nearest each side.
board_position usual_start(const rule_set &rules, int16 size);
bool is_usual_start(const board_position &pos, const rule_set &rules);
// The position as a PDN FEN in the set's squares: "W:W31,32,K45:B1,2",
// "B:Wa1,c1,Kd4:Bb8".
std::string pdn_fen(const board_position &pos, const rule_set &rules);
// Turn `k` of `turns` (listed under `rules` on a board of `size`) as PDN
// writes it: the set's notation with 'x' for a capture.
std::string pdn_turn(const turn_list &turns, std::size_t k, const rule_set &rules, int16 size);

// The game as PDN text: the seven roster tags, the set's tags, SetUp and FEN
// when the start is not the usual one, the other tags, then the moves
// numbered and wrapped within 79 columns, a number never parted from its
// move, and the result.  Every byte of a tag or comment that is not
// printable is written as '?'.
std::string pdn_text(const pdn_game &game);

// Reads every game of a PDN text, replaying each move through the legal turns:
// tags, a FEN in numbers or algebraic squares, moves in numbers or algebraic
// squares joined by '-', 'x' or ':', in full or by start and end, move
// numbers, comments in braces or after ';', NAGs and marks, results; the
// variations in parentheses are passed over.  A game that names no set is
// read under `unnamed`.  A game is refused where the rules or the set-up
// editor would refuse it: a FEN that no game can start from (a man on its
// crowning row, a range of squares written backwards), a move that is not
// legal, a move after the game has ended by its rules.  False with the
// first fault in `why`, naming the game, the move by its number and the
// line.  What is read keeps no byte that is not printable ('?' for it).
bool read_pdn(std::string_view text, const rule_set &unnamed, std::vector<pdn_game> &out, std::string &why);
// The same, each game on its own: a game refused is kept with its fault
// (and what was read of its tags), and the games after it are read on.
// False only for the text as a whole: too large, or no game in it.
bool read_pdn_games(std::string_view text, const rule_set &unnamed, std::vector<pdn_game> &out, std::string &why);

// The positions of a game read by read_pdn: its start, then the one after
// each move.
std::vector<board_position> pdn_positions(const pdn_game &game);

}  // namespace lorbo
