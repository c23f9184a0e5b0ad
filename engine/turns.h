// Every complete turn of a position as a value, found by the per-square
// listing, diagonal scan, landing analysis and playable-entry test on a
// board of the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lorbo.h"
#include "pieces.h"

namespace lorbo {

// A square as (row, column): row 0 is white's home row, column 0 white's left.
struct square {
    int16 row = -1;
    int16 col = -1;
    friend bool operator==(square, square) = default;
};

// A position: board, size and side to move.  squares[row * size + col] is
// the square's character as the record holds it.
struct board_position {
    int16 size = 0;
    char side = 'w';
    std::string squares;

    char at(int16 row, int16 col) const {
        return squares[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) + static_cast<std::size_t>(col)];
    }
    friend bool operator==(const board_position &, const board_position &) = default;
};

// One complete turn, as seen in a turn_list (valid until the list changes).
struct turn_view {
    square from;
    std::span<const square> landings;  // every square the piece stops on, in order
    std::span<const square> captured;  // the pieces taken, in order
    bool crowned = false;              // a man that ends the turn as a king
    std::string_view board;            // the squares after the turn (as board_position::squares)

    bool is_capture() const { return !captured.empty(); }
    square to() const { return landings.back(); }
};

// The turns of one position.  Storage is kept from call to call, so a list
// reused for positions of one board size allocates nothing once warmed up.
class turn_list {
public:
    std::size_t size() const { return turns_.size(); }
    bool empty() const { return turns_.empty(); }
    turn_view operator[](std::size_t k) const;
    // The is_win code of the position: game_on whenever the list is not empty.
    int16 game_result() const { return result_; }
    int16 board_size() const { return size_; }
    // True when the position has more turns than the list was allowed.
    bool cut_short() const { return cut_short_; }

    // Used by the enumerator.
    void clear(int16 board_size);
    void add(square from, std::span<const square> landings, std::span<const square> captured, bool crowned,
             std::string_view board);
    void set_result(int16 code) { result_ = code; }
    void set_cut_short() { cut_short_ = true; }

private:
    struct stored_turn {
        square from;
        std::uint32_t first_square = 0;  // landings, then captured, in squares_
        std::uint32_t landing_count = 0;
        std::uint32_t capture_count = 0;
        bool crowned = false;
    };
    std::vector<stored_turn> turns_;
    std::vector<square> squares_;
    std::string boards_;
    std::size_t board_area_ = 0;
    int16 size_ = 0;
    int16 result_ = game_on;
    bool cut_short_ = false;
};

// The work a listing may do, in steps of its walk (a jump, a landing
// weighed, a move), so that a position whose turns are too many to walk is
// told in bounded time, and the same way on every machine: a list cut short
// there holds the turns walked (none under the capture of the most pieces,
// where the largest capture is not known till the walk ends), and a count
// refuses.  A few seconds of walking at most.
constexpr std::uint64_t listing_steps = std::uint64_t{1} << 24;

// Lists every complete turn of the side to move in `pos`, in the order the
// listing reaches them.  A finished or blocked position gives an empty list
// and its is_win code.  Like outlook and listed_moves, it throws
// std::invalid_argument for a size above max_board_size or a square count
// other than size * size.
void legal_turns(const board_position &pos, turn_list &out);
// The same, stopped once `most` turns are listed: the first `most` of
// them, in the same order, and cut_short() when there are more.  (On a
// large board, kings can have more complete capture sequences than memory
// holds.)  Both walk at most `steps` (listing_steps for the first): past
// them the list is cut short there.
void legal_turns(const board_position &pos, turn_list &out, std::size_t most, std::uint64_t steps = listing_steps);

// One step of a turn: the piece on `from` lands on `to`.
struct turn_step {
    square from;
    square to;
    friend bool operator==(turn_step, turn_step) = default;
};

// How the turns of a position go on after some of their steps, as
// legal_turns lists them but told one step at a time, so that a position
// with more turns than memory holds is followed as readily as any.
struct turn_course {
    int16 result = game_on;    // of the position, as legal_turns tells it
    bool capture_due = false;  // every turn captures
    bool cut_short = false;    // the course could not be told within the work allowed: no step, no turn
    std::vector<turn_step> next;  // the distinct steps the turns go on with, in listing order
    turn_list whole;              // the one turn the steps so far make, once they make one

    bool ended() const { return !whole.empty(); }
};

// The course of the turns of `pos` whose piece starts on `from` and has
// landed on `landings` so far.  With no landing yet, `next` holds the first
// step of every turn (and `from` plays no part).  Once the landings make a
// whole turn, it is in `whole` and `next` is empty; steps no turn takes give
// neither.  Throws as legal_turns does.
void follow_turn(const board_position &pos, square from, std::span<const square> landings, turn_course &out);

// What the side to move of a position faces, told from the listing alone,
// with no turn built: as legal_turns would tell it, the game's result
// (game_on while there is a turn) and whether every turn is a capture.
struct position_outlook {
    int16 result = game_on;
    bool capture_due = false;
};
position_outlook outlook(const board_position &pos);

// The position after turn `t` of `pos`: its board, the other side to move.
board_position after(const board_position &pos, const turn_view &t);
// The same in place: pos becomes the position after t.
void play_in_place(board_position &pos, const turn_view &t);

// The is_win code of `pos` (a position with no legal turn is finished).
int16 game_result(const board_position &pos);

// The entries the per-square listing gives the piece on `sq` of `pos`, in
// slot order, as the one-turn move lists hold them (eat: a capture; eat2:
// a king's capture after which it can capture again).  Empty for a square
// without a piece of the side to move.
void listed_moves(const board_position &pos, square sq, std::vector<cell> &out);

}  // namespace lorbo
