// The turns of one game from its start, kept beside the record so that the
// move list, take-back and redo outlive the run.  Turns taken back stay
// until another turn is played, for redo.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_course.h"
#include "game_clock.h"
#include "game_record.h"
#include "notation.h"
#include "printable.h"
#include "rule_set.h"
#include "turns.h"

namespace lorbo::game {

struct played_turn {
    std::string notation;  // "c3-d4", "c3:e5:g3"
    char side = 'w';       // who played it
    int16 counter = 0;     // the record's counter before it
    square from;
    std::vector<square> landings;
    std::vector<square> captured;
    game_point after;
};

// Who played each side, as the PDN names them.
struct side_names {
    std::string white = "?";
    std::string black = "?";
    friend bool operator==(const side_names &, const side_names &) = default;
};

// A side changing hands during the game: from the point after `at` turns
// on, `name` plays `side`.
struct seat_change {
    std::size_t at = 0;
    char side = 'w';
    std::string name;
    friend bool operator==(const seat_change &, const seat_change &) = default;
};

// How the history file writes a game the players ended: a side resigned,
// the sides agreed a draw, or a side's flag fell.
struct game_ending {
    enum class kind { resigned, draw_agreed, lost_on_time };
    kind what = kind::resigned;
    char side = 'w';  // who resigned or ran out of time
    friend bool operator==(const game_ending &, const game_ending &) = default;
};

class game_history {
public:
    game_history() = default;
    game_history(game_point start, const std::string &date, const rule_set &rules = house_rules());

    const game_point &start() const { return start_; }
    const game_point &now() const { return played_ == 0 ? start_ : turns_[played_ - 1].after; }
    const std::string &date() const { return date_; }
    const side_names &names() const { return names_; }
    const rule_set &rules() const { return course_ ? course_->rules() : house_rules(); }
    // How the game's squares and turns are written.
    set_notation notation() const { return {rules(), start_.position.size}; }
    // How the game stands at the present point under its rules: in play, or
    // ended by its position, a draw rule, a resignation or an agreed draw.
    game_end end() const { return course_ ? course_->end() : game_end{}; }
    // Where the rules' move counts stand at the present point.
    draw_clock draw_counts() const { return course_ ? course_->clock() : draw_clock{}; }
    // A resignation or an agreed draw, when the players ended the game so.
    std::optional<game_ending> ending() const;
    // A resignation or an agreed draw holds for the present point; any turn
    // played, taken back or redone lifts it.
    void end(game_ending how);
    // Lifts a resignation or an agreed draw; false when there was none.
    bool withdraw_ending();
    // Kept printable: a byte a terminal would act on becomes '?'.
    void name_players(const side_names &names);
    // Who plays each side after the first `count` turns.
    side_names names_at(std::size_t count) const;
    // From the point after `at` turns on, `name` plays `side`: a change of
    // players when another played it before; at the start, the game's own
    // name for the side.
    void seat(std::size_t at, char side, const std::string &name);
    const std::vector<seat_change> &seat_changes() const { return seats_; }
    // The game's own PDN file, once one has been written.
    const std::string &pdn_file() const { return pdn_file_; }
    void name_pdn_file(const std::string &name) { pdn_file_ = printable(name); }
    std::size_t played() const { return played_; }
    // The players' clocks, in a game played with them.
    const std::optional<game_clock> &clock() const { return clock_; }
    void set_clock(const game_clock &clock) { clock_ = clock; }
    // Every turn kept, the ones taken back included.
    const std::vector<played_turn> &turns() const { return turns_; }
    const played_turn *last() const { return played_ == 0 ? nullptr : &turns_[played_ - 1]; }

    // Plays turn `k` of `turns`, the legal turns of now(), written in the
    // game's notation; the turns taken back are dropped.
    void play(const turn_list &turns, std::size_t k);
    // Plays `t`, a legal turn of now() that the game's notation writes as
    // `written`.
    void play(const turn_view &t, std::string written);
    // Moves to the point after the first `count` turns kept.
    void go_to(std::size_t count);

    // The positions before now() that it could come back to, oldest first:
    // those since the last man moved or piece was taken (none earlier can
    // ever come again), so that their count does not grow with the game.
    std::vector<board_position> earlier_positions() const;
    // The number of turns after which the game is at `point`, preferring
    // the present one; nothing when the point is not in the game.
    std::optional<std::size_t> find(const game_point &point) const;

    // The record on disk when this history is written.  The history is
    // saved first: a save cut before the record's rename leaves a record
    // that is either in the history (a turn played or redone) or this one
    // (a new game), and the next start brings the two together again.
    const std::optional<game_point> &record_before() const { return record_before_; }
    void note_record_before(const game_point &point) { record_before_ = point; }

private:
    // Drops the changes of players past the point after `at` turns.
    void drop_seats_after(std::size_t at);

    game_point start_;
    std::string date_;
    side_names names_;
    std::vector<seat_change> seats_;  // in the order of their points
    std::string pdn_file_;
    // The positions up to the present one, with the draw rules' counts.
    std::optional<game_course> course_;
    std::optional<game_clock> clock_;
    std::vector<played_turn> turns_;
    std::size_t played_ = 0;
    std::optional<game_point> record_before_;
};

// The move number of the turn kept at `index`: 1 for the first turns of a
// game from a record at counter 0 or 1, counting on from the record's
// counter.  A move opens with a turn of the rules' first side.
int move_number(const game_history &history, std::size_t index);
// Who moves after the first `count` turns kept.
char side_after(const game_history &history, std::size_t count);

// The history file: a header of "key value" lines (the date, the names, the
// rule set (a file without one is a house-rules game), the start position,
// the record beside it, an ending), "played N", then the turns in notation.
// Header lines of other keys are passed over, so that a later version may
// add its own.
std::string history_text(const game_history &history);
// Rebuilds the game by matching each turn against the legal turns of its
// position; false with the reason when the file is not such a game.
bool parse_history(std::string_view text, game_history &out, std::string &why);

// What a read of the history met beside the game.  A damaged header line
// that the game can be played without (a clock, a change of players, an
// ending, the record it replaced) is dropped, so that the rules and the
// turns survive it.
struct history_notes {
    // Each line dropped: "line 9 (clock 5+3 x 0 0 0): a count is not a
    // number: the clock is dropped".
    std::vector<std::string> dropped;
    // The rule set its header names (house without a rules line), also when
    // the rest of the file cannot be used; null when the header is not read
    // that far.
    const rule_set *rules = nullptr;
    // Its rules are not known: a rules line names a set this game does not
    // know, or two name different sets.
    bool unknown_rules = false;
};
bool parse_history(std::string_view text, game_history &out, std::string &why, history_notes &notes);

// Today as "YYYY.MM.DD".
std::string today();

}  // namespace lorbo::game
