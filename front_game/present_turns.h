// The turns of the position the game stands at.  Where they fit in a list
// of about a megabyte (every usual game), they are all listed and a turn is
// found in the list.  Where they do not (kings on a large board can have
// more capture sequences than any memory holds), the first turns that fit
// are listed, the computer and the random player choose among them, and a
// person's turn is followed one step at a time (follow_turn), as the
// one-turn programs play it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "notation.h"
#include "rule_set.h"

namespace lorbo::game {

// A turn held by a list: one of the listed turns, or the one followed.
struct turn_ref {
    const turn_list *list = nullptr;
    std::size_t index = 0;

    turn_view view() const { return (*list)[index]; }
};

class present_turns {
public:
    // Lists the turns of `pos` under `rules`: those the search weighs
    // (search::list_root_turns), or at most `most` of them.
    void list(const board_position &pos, const rule_set &rules);
    void list(const board_position &pos, const rule_set &rules, std::size_t most);
    // Whether the turns listed are those of `pos` under `rules`.
    bool lists(const board_position &pos, const rule_set &rules) const {
        return listed_once_ && pos == pos_ && rules.name == rules_.name;
    }

    // The first turns of the position in listing order: every one when whole().
    const turn_list &listed() const { return listed_; }
    bool whole() const { return !listed_.cut_short(); }
    bool empty() const { return listed_.empty() && whole(); }
    bool capture_due() const { return capture_due_; }
    const board_position &position() const { return pos_; }
    // The squares a turn starts from, each once, in listing order.
    const std::vector<square> &starts() const { return starts_; }
    // True when the position has turns but none could be found within the
    // work a listing may do: too many turns to list (where the largest
    // capture must be taken, it is not known till every one is walked).
    bool too_many() const { return !whole() && starts_.empty(); }
    // A turn to play without choosing: the first listed, else the one that
    // takes the first step each time; nothing when too_many().
    std::optional<turn_ref> first_turn() const;
    // Where the search has no turn to weigh (none listed in its share of the work).
    bool nothing_listed() const { return listed_.empty(); }

    // Where the piece on `from`, landed on `path` so far, may land next.
    std::vector<square> next_landings(square from, std::span<const square> path) const;
    // The turn the piece on `from` makes by landing on `path`, when it is
    // whole; valid until the next call.
    std::optional<turn_ref> completed(square from, std::span<const square> path) const;

    // The turn `w` writes; nothing with the rule that refuses it in `why`.
    std::optional<turn_ref> find(const set_notation &notation, const written_turn &w, std::string &why) const;
    // The turn of the history line `line`, as written(): nothing when no turn
    // of the position is written so.
    std::optional<turn_ref> find_line(const set_notation &notation, std::string_view line) const;
    // A turn as the move list and the history write it.  Where the list is not
    // whole, a capture is written with every landing: another turn with the
    // same start and end may not be listed.
    std::string written(const set_notation &notation, const turn_ref &t) const;

private:
    // Why the piece on w.from cannot make the turn `w` writes, told from the
    // course of the turns (where the list is not whole).
    std::string refusal(const set_notation &notation, const written_turn &w) const;
    // The starts of the turns listed_ holds for `pos`, where they begin.
    void take_listing(const board_position &pos, const rule_set &rules);
    void follow_first_turn();
    const turn_course &followed(square from, std::span<const square> path) const;

    board_position pos_;
    rule_set rules_ = house_rules();
    turn_list listed_;
    bool listed_once_ = false;
    bool capture_due_ = false;
    std::vector<square> starts_;
    turn_list first_;  // first_turn() where nothing is listed
    // The last turn followed, kept while the person enters it square by square.
    mutable turn_course course_;
    mutable std::optional<square> course_from_;
    mutable std::vector<square> course_path_;
};

}  // namespace lorbo::game
