#include "history.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <sstream>
#include <tuple>

#include "fail_with.h"
#include "listing_budget.h"
#include "number_text.h"
#include "notation.h"
#include "pieces.h"
#include "printable.h"
#include "turn_follower.h"

namespace lorbo::game {

namespace {

constexpr std::string_view format_line = "lorbo history 1";
constexpr char escape_mark = '%';

// Board squares on one line: bytes outside the printable range (and the
// escape mark itself) as %XX.
std::string escaped(std::string_view squares) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : squares) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 127 && c != escape_mark) {
            out += c;
        } else {
            out += escape_mark;
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return out;
}

bool unescaped(std::string_view text, std::string &out) {
    out.clear();
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != escape_mark) {
            out += text[k];
            continue;
        }
        unsigned value = 0;
        if (k + 2 >= text.size()) return false;
        const auto [end, fault] = std::from_chars(text.data() + k + 1, text.data() + k + 3, value, 16);
        if (fault != std::errc() || end != text.data() + k + 3) return false;
        out += static_cast<char>(value);
        k += 2;
    }
    return true;
}

bool next_line(std::string_view &text, std::string_view &line) {
    if (text.empty()) return false;
    const std::size_t end = text.find('\n');
    line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return true;
}

bool read_int(std::string_view word, long low, long high, long &out) { return read_number(word, low, high, out); }

std::string ending_words(const game_ending &how) {
    if (how.what == game_ending::kind::draw_agreed) return "draw agreed";
    if (how.what == game_ending::kind::lost_on_time) return std::string("lost on time ") + how.side;
    return std::string("resigned ") + how.side;
}

std::optional<game_ending> parse_ending(std::string_view words) {
    if (words == "draw agreed") return game_ending{game_ending::kind::draw_agreed, 'w'};
    if (words == "resigned w" || words == "resigned b") return game_ending{game_ending::kind::resigned, words.back()};
    if (words == "lost on time w" || words == "lost on time b")
        return game_ending{game_ending::kind::lost_on_time, words.back()};
    return std::nullopt;
}

// The turn of the listed `turns` of `pos` that the game's notation writes
// as `line`: only those with its start and end are written out to compare.
std::optional<std::size_t> written_as(const set_notation &notation, const turn_list &turns, const written_turn &w,
                                      std::string_view line) {
    for (std::size_t k = 0; k < turns.size(); ++k) {
        const turn_view t = turns[k];
        if (t.from == w.from && t.to() == w.landings.back() && notation.turn(turns, k) == line) return k;
    }
    return std::nullopt;
}

// Plays the turn the history writes as `line`; false when no legal turn of
// the present point is written so.
bool play_line(game_history &game, std::string_view line, turn_follower &follower, turn_list &turns) {
    const set_notation notation = game.notation();
    written_turn w;
    std::string ignored;
    if (!notation.parse_turn(line, w, ignored) || w.landings.empty()) return false;
    const board_position &now = game.now().position;
    if (const turn_list *followed = follower.follow(now, game.rules(), w)) {
        if (notation.turn(*followed, 0) != line) return false;
        game.play((*followed)[0], std::string(line));
        return true;
    }
    every_turn(now, game.rules(), turns);
    const std::optional<std::size_t> k = written_as(notation, turns, w, line);
    if (k) game.play(turns[*k], std::string(line));
    return k.has_value();
}

bool parse_point(std::string_view line, std::string_view board_line, game_point &out) {
    std::istringstream words{std::string(line)};
    std::string keyword, size, side, counter;
    if (!(words >> keyword >> size >> side >> counter)) return false;
    long size_value = 0, counter_value = 0;
    if (!read_int(size, 1, max_board_size, size_value) || !read_int(counter, INT16_MIN, INT16_MAX, counter_value))
        return false;
    if (side != "w" && side != "b") return false;
    out.position.size = static_cast<int16>(size_value);
    out.position.side = side[0];
    out.counter = static_cast<int16>(counter_value);
    return unescaped(board_line, out.position.squares) &&
           out.position.squares.size() == static_cast<std::size_t>(size_value * size_value);
}

std::string point_lines(const char *keyword, const game_point &point) {
    return std::string(keyword) + " " + std::to_string(point.position.size) + " " + point.position.side + " " +
           std::to_string(point.counter) + "\n" + escaped(point.position.squares) + "\n";
}

// "AT SIDE NAME", as history_text writes a change of players.
std::optional<seat_change> parse_seat(std::string_view value) {
    const std::size_t first = value.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : value.find(' ', first + 1);
    long at = 0;
    if (second == std::string_view::npos || !read_int(value.substr(0, first), 0, INT32_MAX, at)) return std::nullopt;
    const std::string_view side = value.substr(first + 1, second - first - 1);
    if (side != "w" && side != "b") return std::nullopt;
    return seat_change{static_cast<std::size_t>(at), side[0], printable(value.substr(second + 1))};
}

// The header's fields, each line "key value"; a position takes a second line.
struct history_header {
    std::optional<std::string> date, white, black;
    std::vector<seat_change> seats;
    std::string pdn_file;
    const rule_set *rules = &house_rules();
    bool rules_read = false;  // a rules line read, or the header read whole without one
    bool unknown_rules = false;
    std::optional<game_point> start, record_before;
    std::optional<game_ending> ending;
    std::optional<game_clock> clock;
    long played = -1;  // -1: the "played" line, the header's last, holds no count
    std::string_view played_line;
    std::size_t line_number = 1;  // of the line being read; the format line is the first
    std::vector<std::string> dropped;
};

constexpr const char *damaged_start = "its start is damaged";

// "line 9 (clock 5+3 x 0 0 0): FAULT", the line cut short and kept printable.
std::string named_line(std::size_t number, std::string_view line, const std::string &fault) {
    constexpr std::size_t longest_shown = 40;
    std::string shown = printable(line.substr(0, longest_shown));
    if (line.size() > longest_shown) shown += "...";
    return "line " + std::to_string(number) + " (" + shown + "): " + fault;
}

void drop_line(history_header &header, std::string_view line, const std::string &fault, const char *lost) {
    header.dropped.push_back(named_line(header.line_number, line, fault) + ": " + lost);
}

// Empty when the line is read or dropped, else what is wrong with the file.
std::string read_header_line(std::string_view line, std::string_view &text, history_header &header) {
    const std::size_t blank = line.find(' ');
    const std::string_view key = line.substr(0, blank);
    const std::string_view value = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (key == "date") header.date = printable(value);
    if (key == "white") header.white = printable(value);
    if (key == "black") header.black = printable(value);
    if (key == "pdn") header.pdn_file = printable(value);
    if (key == "seat") {
        if (std::optional<seat_change> change = parse_seat(value)) header.seats.push_back(std::move(*change));
        else drop_line(header, line, "damaged", "the change of players is dropped");
    }
    if (key == "rules") {
        const rule_set *named = find_rule_set(value);
        // A second line of other rules leaves the game's rules unknown: neither is played on.
        const bool other = header.rules_read && named != nullptr && named != header.rules;
        header.rules = named;
        header.rules_read = named != nullptr && !other;
        header.unknown_rules = !header.rules_read;
        if (named == nullptr) return named_line(header.line_number, line, "it names no rules this game knows");
        if (other) return named_line(header.line_number, line, "a second rules line names other rules");
    }
    if (key == "ended") {
        header.ending = parse_ending(value);
        if (!header.ending) drop_line(header, line, "damaged", "the game's end is dropped");
    }
    if (key == "clock") {
        game_clock clock;
        std::string fault;
        header.clock.reset();
        if (game_clock::parse_state(value, clock, fault)) header.clock = clock;
        else drop_line(header, line, fault, "the clock is dropped");
    }
    if (key == "start" || key == "record") {
        std::string_view board;
        game_point point;
        if (!next_line(text, board)) return damaged_start;
        if (parse_point(line, board, point)) (key == "start" ? header.start : header.record_before) = std::move(point);
        else if (key == "start") return damaged_start;
        else drop_line(header, line, "damaged", "the record the last save replaced is dropped");
        ++header.line_number;
    }
    return {};
}

// A date or a player's name the header lacks is unknown, as a PDN writes it:
// the game is kept all the same.
void fill_missing_names(history_header &header) {
    for (auto [field, key, unknown] : {std::tuple{&header.date, "date", "????.??.??"},
                                       {&header.white, "white", "?"}, {&header.black, "black", "?"}}) {
        if (*field) continue;
        *field = unknown;
        header.dropped.push_back(std::string("no ") + key + " line: it is taken as " + unknown);
    }
}

std::string read_header(std::string_view &text, history_header &header) {
    std::string_view line;
    while (next_line(text, line)) {
        ++header.line_number;
        if (line.substr(0, 7) == "played ") {
            header.rules_read = true;
            header.played_line = line;
            if (!read_int(line.substr(7), 0, INT32_MAX, header.played)) header.played = -1;
            fill_missing_names(header);
            return header.start ? std::string() : damaged_start;
        }
        if (std::string fault = read_header_line(line, text, header); !fault.empty()) return fault;
    }
    return damaged_start;
}

}  // namespace

game_history::game_history(game_point start, const std::string &date, const rule_set &rules)
    : start_(std::move(start)), date_(printable(date)), course_(std::in_place, rules, start_.position) {}

void game_history::name_players(const side_names &names) { names_ = {printable(names.white), printable(names.black)}; }

// The changes are kept in the order of their points, so that a history of
// many of them is read in a time that grows with them, not their square.
side_names game_history::names_at(std::size_t count) const {
    side_names seated = names_;
    bool white_seen = false, black_seen = false;
    const auto past = std::upper_bound(seats_.begin(), seats_.end(), count,
                                       [](std::size_t at, const seat_change &c) { return at < c.at; });
    for (auto change = std::make_reverse_iterator(past); change != seats_.rend() && !(white_seen && black_seen);
         ++change) {
        bool &seen = change->side == 'w' ? white_seen : black_seen;
        if (!seen) (change->side == 'w' ? seated.white : seated.black) = change->name;
        seen = true;
    }
    return seated;
}

void game_history::drop_seats_after(std::size_t at) {
    while (!seats_.empty() && seats_.back().at > at) seats_.pop_back();
}

void game_history::seat(std::size_t at, char side, const std::string &name) {
    const std::string clean = printable(name);
    drop_seats_after(at);
    const auto at_this_point =
        std::find_if(seats_.rbegin(), seats_.rend(), [&](const seat_change &c) { return c.at < at; }).base();
    seats_.erase(std::remove_if(at_this_point, seats_.end(), [&](const seat_change &c) { return c.side == side; }),
                 seats_.end());
    if (at == 0) {
        (side == 'w' ? names_.white : names_.black) = clean;
        return;
    }
    const side_names before = names_at(at);
    if ((side == 'w' ? before.white : before.black) != clean) seats_.push_back({at, side, clean});
}

void game_history::play(const turn_list &turns, std::size_t k) { play(turns[k], notation().turn(turns, k)); }

void game_history::play(const turn_view &t, std::string written) {
    const game_point &before = now();
    played_turn turn;
    turn.notation = std::move(written);
    turn.side = before.position.side;
    turn.counter = before.counter;
    turn.from = t.from;
    turn.landings.assign(t.landings.begin(), t.landings.end());
    turn.captured.assign(t.captured.begin(), t.captured.end());
    turn.after = {after(before.position, t), next_counter(before.counter)};
    turns_.resize(played_);
    drop_seats_after(played_);
    turns_.push_back(std::move(turn));
    played_ = turns_.size();
    course_->play(t);
}

// The turns kept were legal where they were played: each is played again
// as it was kept, with no listing.
void game_history::go_to(std::size_t count) {
    played_ = std::min(count, turns_.size());
    while (course_->turns_played() > played_) course_->take_back();
    while (course_->turns_played() < played_) {
        const played_turn &next = turns_[course_->turns_played()];
        const board_position &before = course_->position();
        const bool crowned = is_man(before.at(next.from.row, next.from.col)) &&
                             is_king(next.after.position.at(next.landings.back().row, next.landings.back().col));
        course_->play({next.from, next.landings, next.captured, crowned, next.after.position.squares});
    }
}

std::optional<game_ending> game_history::ending() const {
    const game_end ended = end();
    if (ended.reason == end_reason::agreed) return game_ending{game_ending::kind::draw_agreed, 'w'};
    if (ended.reason == end_reason::resigned) return game_ending{game_ending::kind::resigned, ended.side};
    if (ended.reason == end_reason::time_forfeit) return game_ending{game_ending::kind::lost_on_time, ended.side};
    return std::nullopt;
}

void game_history::end(game_ending how) {
    if (how.what == game_ending::kind::draw_agreed) course_->agree_draw();
    else if (how.what == game_ending::kind::lost_on_time) course_->lose_on_time(how.side);
    else course_->resign(how.side);
}

bool game_history::withdraw_ending() {
    if (!ending()) return false;
    course_->take_back();
    return true;
}

std::vector<board_position> game_history::earlier_positions() const { return course_->since_last_change(); }

std::optional<std::size_t> game_history::find(const game_point &point) const {
    if (now() == point) return played_;
    if (start_ == point) return 0;
    for (std::size_t k = 0; k < turns_.size(); ++k)
        if (turns_[k].after == point) return k + 1;
    return std::nullopt;
}

int move_number(const game_history &history, std::size_t index) {
    const game_point &start = history.start();
    // A move is a turn of the side that moves first under the rules (white,
    // black in English draughts) and the reply.
    const std::size_t reply_first = start.position.side != history.rules().first_side ? 1 : 0;
    return start.counter / 2 + 1 + static_cast<int>((index + reply_first) / 2);
}

char side_after(const game_history &history, std::size_t count) {
    if (count == 0) return history.start().position.side;
    return history.turns()[count - 1].after.position.side;
}

std::string history_text(const game_history &history) {
    std::string text(format_line);
    text += "\ndate " + history.date() + "\nwhite " + history.names().white + "\nblack " + history.names().black +
            "\nrules " + std::string(history.rules().name) + "\n" + point_lines("start", history.start());
    for (const seat_change &change : history.seat_changes())
        text += "seat " + std::to_string(change.at) + " " + change.side + " " + change.name + "\n";
    if (!history.pdn_file().empty()) text += "pdn " + history.pdn_file() + "\n";
    if (history.record_before()) text += point_lines("record", *history.record_before());
    if (history.ending()) text += "ended " + ending_words(*history.ending()) + "\n";
    if (history.clock()) text += "clock " + history.clock()->state_text() + "\n";
    text += "played " + std::to_string(history.played()) + "\n";
    for (const played_turn &turn : history.turns()) text += turn.notation + "\n";
    return text;
}

bool parse_history(std::string_view text, game_history &out, std::string &why) {
    history_notes ignored;
    return parse_history(text, out, why, ignored);
}

bool parse_history(std::string_view text, game_history &out, std::string &why, history_notes &notes) {
    notes = {};
    std::string_view format;
    if (!next_line(text, format) || format != format_line) return fail_with(why, "not a history of this game");
    history_header header;
    const std::string fault = read_header(text, header);
    notes.dropped = header.dropped;
    notes.rules = header.rules_read ? header.rules : nullptr;
    notes.unknown_rules = header.unknown_rules;
    if (!fault.empty()) return fail_with(why, fault);
    const rule_set *rules = header.rules;

    game_history rebuilt(*header.start, *header.date, *rules);
    rebuilt.name_players({*header.white, *header.black});
    if (header.record_before) rebuilt.note_record_before(*header.record_before);
    rebuilt.name_pdn_file(header.pdn_file);
    turn_follower follower;
    turn_list turns;
    std::string_view line;
    while (next_line(text, line))
        if (!play_line(rebuilt, line, follower, turns))
            return fail_with(why, "turn " + std::to_string(rebuilt.played() + 1) + " (" + printable(line) +
                                      ") does not follow");
    // A count of turns that cannot be right leaves the whole move list: the
    // record tells where in it the game stands.
    std::size_t played = header.played < 0 ? SIZE_MAX : static_cast<std::size_t>(header.played);
    if (played > rebuilt.turns().size()) {
        const char *wrong = header.played < 0 ? "damaged" : "it counts more turns than it holds";
        notes.dropped.push_back(named_line(header.line_number, header.played_line, wrong) +
                                ": the game goes on where the record stands");
        played = rebuilt.turns().size();
    }
    // After the turns: playing a turn drops the changes past it.
    for (const seat_change &change : header.seats) rebuilt.seat(change.at, change.side, change.name);
    rebuilt.go_to(played);
    if (header.ending) rebuilt.end(*header.ending);
    if (header.clock) rebuilt.set_clock(*header.clock);
    out = std::move(rebuilt);
    return true;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    return text;
}

}  // namespace lorbo::game
