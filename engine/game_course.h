// How a game ends, and the course of one game under its rule set: the
// positions and turns played and the draw rules that end it.  The one-turn
// programs keep no history and use none of this; lorbo, lorbo-match and the
// search do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rule_set.h"

namespace lorbo {

enum class game_outcome : std::uint8_t { in_play, white_won, black_won, drawn };

enum class end_reason : std::uint8_t {
    none,                // in play
    no_pieces,           // the losing side has no piece left
    blocked,             // the side to move cannot move and loses
    patted,              // house: the side to move cannot move and the game is patted (drawn)
    repetition,          // the same position, same side to move, for the third time
    kings_only,          // only kings moved and nothing taken (draw_rules::kings_only_moves)
    no_man_moved,        // no man moved and nothing taken (draw_rules::no_man_moved_moves)
    three_against_king,  // three pieces, one a king, against a lone king (draw_rules::three_against_king_moves)
    two_against_king,    // two pieces or one, one a king, against a lone king (draw_rules::two_against_king_moves)
    resigned,            // `side` resigned
    agreed,              // a draw offered and accepted
    time_forfeit,        // `side`'s time ran out
};

// How a game stands.  `side` is the side the reason is about ('w' or 'b'):
// the one that lost its pieces, was blocked, resigned or ran out of time;
// 0 for the draw rules and an agreed draw.
struct game_end {
    game_outcome outcome = game_outcome::in_play;
    end_reason reason = end_reason::none;
    char side = 0;

    bool over() const { return outcome != game_outcome::in_play; }
    friend bool operator==(const game_end &, const game_end &) = default;
};

// The PDN result of an outcome as `rules` scores a game: "2-0" (white
// won), "0-2", "1-1" where a game is worth two points, else "1-0", "0-1",
// "1/2-1/2"; "*" for a game in play.
std::string_view pdn_result_token(game_outcome outcome, const rule_set &rules);
// Reads a PDN result: "2-0", "0-2", "1-1", "*", and the chess-style "1-0",
// "0-1", "1/2-1/2" other programs write.  False for anything else.
bool parse_pdn_result(std::string_view token, game_outcome &out);

// "White won", "Black won", "Draw", and "Game patted" for a blocked side
// under the house rules; empty for a game in play.
std::string_view end_title(const game_end &end);
// The title and the reason, for the screen: "White won: black cannot move",
// "Draw: 25 moves each with only kings moved and nothing taken".
std::string end_words(const game_end &end, const rule_set &rules);

// How the position itself ends the game under `rules`, with no history: a
// side with no piece loses; a side to move that cannot move loses, or the
// game is patted under the house rules.
game_end position_end(const board_position &pos, const rule_set &rules);

// The small king endings of the move-count rules, by the material on the board.
enum class king_ending : std::uint8_t {
    none,
    three_against_king,  // three pieces, one at least a king, against a lone king
    two_against_king,    // two pieces or one, one at least a king, against a lone king
};
king_ending king_ending_of(const board_position &pos);

// The state of the move-count draw rules, counted in turns (a move of one
// side), small enough to be copied from node to node of a search.
struct draw_clock {
    int quiet_king_turns = 0;  // turns since the last man moved or piece was taken
    int ending_turns = 0;      // turns since the present king ending began (or the last capture in it)
    king_ending ending = king_ending::none;
    int pieces = 0;  // on the board: past four no capture can begin a king ending, and none is looked for

    // The clock at the start of a game or a set-up position.
    static draw_clock at_start(const board_position &start);
    // Counts turn `t` of `before` (legal there), which leads to `after`.
    void count(const board_position &before, const turn_view &t, const board_position &after);
    // The move-count rule of `rules` this clock has reached, or none.
    end_reason reached(const rule_set &rules) const;
    friend bool operator==(const draw_clock &, const draw_clock &) = default;
};

// One game from its start under one rule set: each turn played is added,
// and the game's end is told after each.
class game_course {
public:
    game_course(const rule_set &rules, board_position start);

    const rule_set &rules() const { return rules_; }
    const board_position &start() const { return steps_.front().pos; }
    const board_position &position() const { return steps_.back().pos; }
    std::size_t turns_played() const { return steps_.size() - 1; }
    const draw_clock &clock() const { return steps_.back().clock; }
    // How often position() has come with the same side to move, this time
    // included: counted when it came, in a time that does not grow with the game.
    int occurrences() const { return steps_.back().occurrence; }
    // The positions before position() that it could still come back to,
    // oldest first: those since the last man moved or piece was taken.
    std::vector<board_position> since_last_change() const;

    // Plays turn `t`, a legal turn of position() under rules().  Playing on
    // after the end is the caller's choice; the end is told afresh.
    void play(const turn_view &t);
    // Takes back the last turn; lifts a resignation, an agreed draw or a
    // lost time first, when the game ended so.  False when there is nothing
    // to take back.
    bool take_back();
    void resign(char side);
    void agree_draw();
    void lose_on_time(char side);

    // The game's end: a resignation, agreement or lost time when there was
    // one, else the position's own end, else the draw rules; in play when
    // nothing ends it.
    game_end end() const;

private:
    static constexpr std::size_t none = SIZE_MAX;
    struct step {
        board_position pos;
        draw_clock clock;
        std::size_t reversible_from = 0;  // the first step since the last man move or capture
        game_end end;                     // as the position and the draw rules tell it
        std::uint64_t key = 0;            // the position hashed, board and side
        std::size_t same_key_before = none;  // the last earlier step of the same key
        int occurrence = 1;                  // of the position, this one included
    };
    // Appends `s`, its key counted among the steps of that key.
    void add_step(step s);
    game_end told_end(const step &s) const;

    rule_set rules_;
    std::vector<step> steps_;
    // The last step of each key: the steps of one key are chained back
    // from it, so a repetition is found among them alone, and a match of
    // keys is confirmed by the boards.
    std::unordered_map<std::uint64_t, std::size_t> last_of_key_;
    game_end declared_;  // resigned, agreed or lost on time
};

}  // namespace lorbo
