// The players' clocks during a game: the side to move's clock runs from
// the end of the last turn, each turn made is charged to it, and a flag
// that falls ends the game.
#include <algorithm>

#include "game_words.h"
#include "session.h"

namespace lorbo::game {

namespace {

constexpr int tick_ms = 1000;
constexpr int fine_tick_ms = 100;  // under ten seconds the clock shows tenths
constexpr milliseconds tenths_from{10000};

}  // namespace

void session::start_clock() {
    if (options_.clock && !history_.clock()) history_.set_clock(game_clock(*options_.clock));
    turn_started_ = std::chrono::steady_clock::now();
}

milliseconds session::since_turn_started() const {
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - turn_started_);
}

// The clock stands still while the game is over, paused, or cannot be seen.
bool session::clock_running() const {
    return history_.clock() && !history_.end().over() && !turns_.empty() && !paused_ && !too_small();
}

// The side to move's clock counts until flag_fell() sees it stop and charges
// the time so far, so that what it shows never goes back.
milliseconds session::clock_left(char side) const {
    const milliseconds left = history_.clock()->left(side);
    const bool counting = !clock_stopped_ && !history_.end().over() && !turns_.empty();
    return side == history_.now().position.side && counting ? left - since_turn_started() : left;
}

void session::charge_clock(bool move_made) {
    const auto now = std::chrono::steady_clock::now();
    if (history_.clock() && !history_.end().over()) {
        game_clock clock = *history_.clock();
        const char side = history_.now().position.side;
        // A turn stepped through while watching is paused is on no clock.
        const milliseconds spent = clock_stopped_ ? milliseconds(0) : since_turn_started();
        if (move_made) clock.move_made(side, spent);
        else clock.spend(side, spent);
        history_.set_clock(clock);
    }
    turn_started_ = now;
}

bool session::flag_fell() {
    // While the clock stands still the side to move keeps what it had left
    // when it stopped, and the clock runs again from when it starts.
    if (!clock_running()) {
        if (!clock_stopped_) charge_clock(false);
        clock_stopped_ = true;
        return false;
    }
    if (clock_stopped_) {
        clock_stopped_ = false;
        turn_started_ = std::chrono::steady_clock::now();
        return false;
    }
    if (!flag_down()) return false;
    const char side = history_.now().position.side;
    charge_clock(false);
    lose_on_time(side);
    return true;
}

bool session::flag_down() const {
    return clock_running() && !clock_stopped_ && clock_left(history_.now().position.side) <= milliseconds(0);
}

void session::lose_on_time(char side) {
    history_.end({game_ending::kind::lost_on_time, side});
    entry_.clear();
    flag_just_fell_ = true;
    save();
}

void session::keep_turn_time() {
    if (!clock_running() || clock_stopped_) return;
    charge_clock(false);
    save();
}

int session::clock_wait_ms() const {
    if (!clock_running()) return -1;
    const milliseconds left = clock_left(history_.now().position.side);
    if (left <= milliseconds(0)) return 0;
    // Wake when the shown time changes: the next whole second or tenth.
    const long long step = left < tenths_from ? fine_tick_ms : tick_ms;
    return static_cast<int>(std::min<long long>(left.count() % step + 1, step));
}

std::string session::players_line() const {
    std::string white = "White: " + player_name(options_.white);
    std::string black = "Black: " + player_name(options_.black);
    if (!history_.clock()) return white + "   " + black;
    white.append(", ").append(clock_text(clock_left('w')));
    black.append(", ").append(clock_text(clock_left('b')));
    return white + "   " + black + "   (" + time_control_text(history_.clock()->control()) + ")";
}

}  // namespace lorbo::game
