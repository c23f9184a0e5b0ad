// The players' clocks: a time control ("5+3": minutes each and seconds
// added after each move; "40/30": minutes for so many moves, given again
// for each such period), the time each side has left, and the computer's
// plan for its time.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace lorbo::game {

using milliseconds = std::chrono::milliseconds;

struct time_control {
    int moves = 0;  // in each period; 0: one period for the whole game
    milliseconds period{0};
    milliseconds increment{0};
    friend bool operator==(const time_control &, const time_control &) = default;
};

// "5+3", "40/30", "40/30+5", "0.5+1" (minutes may have a fraction); false
// with the fault in `why`.
bool parse_time_control(std::string_view text, time_control &out, std::string &why);
std::string time_control_text(const time_control &control);

class game_clock {
public:
    game_clock() = default;
    explicit game_clock(const time_control &control);

    const time_control &control() const { return control_; }
    milliseconds left(char side) const { return left_[index(side)]; }
    int moves(char side) const { return moves_[index(side)]; }

    // `side` spent `spent` on a move it has made: the time is taken off, then
    // the increment added, and a new period's time once a period's moves are made.
    void move_made(char side, milliseconds spent);
    // Time spent without a move (a turn taken back, say).
    void spend(char side, milliseconds spent);
    bool flag_fell(char side) const { return left(side) <= milliseconds(0); }

    // "clock 5+3 299000 300000 1 0" as the history keeps it, less the key.
    std::string state_text() const;
    // Every count within what a clock holds; false with the fault in `why`.
    static bool parse_state(std::string_view text, game_clock &out, std::string &why);
    friend bool operator==(const game_clock &, const game_clock &) = default;

private:
    static int index(char side) { return side == 'w' ? 0 : 1; }
    time_control control_;
    milliseconds left_[2]{};
    int moves_[2]{};
};

// The most time a clock holds: time added past it (only a control of hours a
// move reaches it, after a hundred moves or more) is not kept.  A clock's
// count of moves stops at the largest int.
constexpr milliseconds most_time_left = std::chrono::hours(1000);

// "4:59", or "0:09.4" under ten seconds; "0:00" once the flag has fallen.
std::string clock_text(milliseconds left);

// How long the computer may think for its move with `left` on its clock:
// its share of what is left for the moves still to come in the period,
// with most of the increment, never so much that the flag is at risk.
milliseconds planned_time(const game_clock &clock, char side);

}  // namespace lorbo::game
