#include "game_clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "fail_with.h"
#include "number_text.h"

namespace lorbo::game {

namespace {

constexpr double most_minutes = 600;
constexpr int most_moves = 1000;
constexpr long most_increment_seconds = 600;
// With no period to count down, the computer expects this many more moves.
constexpr int moves_expected = 40;
constexpr double increment_share = 0.75;
constexpr int most_of_left = 4;  // never more than a quarter of what is left
// A tenth of a period is kept back for a game longer than expected: once
// only that is left, the computer plays at once (a move then costs it a
// millisecond or two, so that thousands more fit).
constexpr int reserve_share = 10;
constexpr milliseconds kept_back{50};  // for drawing and the turn's bookkeeping
constexpr milliseconds tenths_below{10000};

bool read_minutes(std::string_view text, milliseconds &out) {
    double minutes = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size() || !(minutes > 0) ||
        minutes > most_minutes)
        return false;
    out = milliseconds(std::llround(minutes * 60000));
    return out > milliseconds(0);
}

// What is left once `spent` is taken off, never below zero: the flag has fallen.
milliseconds less(milliseconds left, milliseconds spent) {
    spent = std::max(spent, milliseconds(0));
    return left <= spent ? milliseconds(0) : left - spent;
}

// What is left once `added` is added, never more than a clock holds.
milliseconds more(milliseconds left, milliseconds added) {
    return left >= most_time_left - added ? most_time_left : left + added;
}

// Empty when `word` is a count from `low` to `high`, then in `out`; else its fault.
template <class Count>
std::string read_count(const std::string &word, Count low, Count high, Count &out) {
    if (read_number(std::string_view(word), low, high, out)) return {};
    const std::size_t digits_from = word.starts_with('-') ? 1 : 0;
    const bool number = word.size() > digits_from && word.find_first_not_of("0123456789", digits_from) == std::string::npos;
    return number ? "a count is out of range" : "a count is not a number";
}

std::string minutes_text(milliseconds period) {
    if (period.count() % 60000 == 0) return std::to_string(period.count() / 60000);
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(period.count()) / 60000.0);
    return text;
}

}  // namespace

bool parse_time_control(std::string_view text, time_control &out, std::string &why) {
    const std::string fault = "--clock takes MINUTES+SECONDS (5+3) or MOVES/MINUTES (40/30), optionally with +SECONDS";
    time_control control;
    const std::size_t plus = text.find('+');
    if (plus != std::string_view::npos) {
        long seconds = 0;
        if (!read_number(text.substr(plus + 1), 0L, most_increment_seconds, seconds)) return fail_with(why, fault);
        control.increment = milliseconds(seconds * 1000);
        text = text.substr(0, plus);
    }
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        if (!read_number(text.substr(0, slash), 1, most_moves, control.moves)) return fail_with(why, fault);
        text = text.substr(slash + 1);
    }
    if (!read_minutes(text, control.period)) return fail_with(why, fault);
    out = control;
    return true;
}

std::string time_control_text(const time_control &control) {
    std::string text = control.moves > 0 ? std::to_string(control.moves) + "/" : "";
    text += minutes_text(control.period);
    if (control.increment > milliseconds(0) || control.moves == 0)
        text.append("+").append(std::to_string(control.increment.count() / 1000));
    return text;
}

game_clock::game_clock(const time_control &control) : control_(control), left_{control.period, control.period} {}

void game_clock::move_made(char side, milliseconds spent) {
    const int k = index(side);
    left_[k] = less(left_[k], spent);
    if (left_[k] <= milliseconds(0)) return;  // the flag fell before the move was made
    left_[k] = more(left_[k], control_.increment);
    if (moves_[k] < std::numeric_limits<int>::max()) ++moves_[k];
    if (control_.moves > 0 && moves_[k] % control_.moves == 0) left_[k] = more(left_[k], control_.period);
}

void game_clock::spend(char side, milliseconds spent) { left_[index(side)] = less(left_[index(side)], spent); }

std::string game_clock::state_text() const {
    return time_control_text(control_) + " " + std::to_string(left_[0].count()) + " " +
           std::to_string(left_[1].count()) + " " + std::to_string(moves_[0]) + " " + std::to_string(moves_[1]);
}

bool game_clock::parse_state(std::string_view text, game_clock &out, std::string &why) {
    std::istringstream words{std::string(text)};
    std::string control_word, left_word[2], moves_word[2], extra;
    if (!(words >> control_word >> left_word[0] >> left_word[1] >> moves_word[0] >> moves_word[1]) ||
        (words >> extra))
        return fail_with(why, "it has not the five fields of a clock");
    game_clock read;
    std::string ignored;
    if (!parse_time_control(control_word, read.control_, ignored))
        return fail_with(why, "its time control is not one lorbo plays");
    // A time below zero was written by a version that let a fallen flag count on.
    const long long most_ms = most_time_left.count();
    for (const int k : {0, 1}) {
        long long ms = 0;
        std::string fault = read_count(left_word[k], -most_ms, most_ms, ms);
        if (fault.empty()) fault = read_count(moves_word[k], 0, std::numeric_limits<int>::max(), read.moves_[k]);
        if (!fault.empty()) return fail_with(why, fault);
        read.left_[k] = milliseconds(ms);
    }
    out = read;
    return true;
}

std::string clock_text(milliseconds left) {
    const long long ms = std::max<long long>(left.count(), 0);
    char text[32];
    if (left < tenths_below)
        std::snprintf(text, sizeof text, "0:%02lld.%lld", ms / 1000, ms % 1000 / 100);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", ms / 60000, ms / 1000 % 60);
    return text;
}

milliseconds planned_time(const game_clock &clock, char side) {
    const time_control &control = clock.control();
    const milliseconds left = clock.left(side) - kept_back;
    const milliseconds usable = left - control.period / reserve_share;
    if (left <= milliseconds(0)) return milliseconds(1);
    const int to_go = control.moves > 0 ? control.moves - clock.moves(side) % control.moves : moves_expected;
    const auto increment = milliseconds(std::llround(static_cast<double>(control.increment.count()) * increment_share));
    const milliseconds share = std::max(usable, milliseconds(0)) / to_go + increment;
    return std::clamp(std::min(share, left / most_of_left), milliseconds(1), std::max(left, milliseconds(1)));
}

}  // namespace lorbo::game
