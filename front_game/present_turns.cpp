#include "present_turns.h"

#include <algorithm>

#include "pieces.h"
#include "search.h"

namespace lorbo::game {

namespace {

void add_once(std::vector<square> &squares, square s) {
    if (std::find(squares.begin(), squares.end(), s) == squares.end()) squares.push_back(s);
}

bool starts_with(const turn_view &t, square from, std::span<const square> path) {
    return t.from == from && t.landings.size() >= path.size() && std::equal(path.begin(), path.end(), t.landings.begin());
}

// "a, b or c"
std::string either_of(const set_notation &notation, const std::vector<square> &squares) {
    std::string text;
    for (std::size_t k = 0; k < squares.size(); ++k) {
        if (k > 0) text += k + 1 == squares.size() ? " or " : ", ";
        text += notation.square_name(squares[k]);
    }
    return text;
}

}  // namespace

void present_turns::list(const board_position &pos, const rule_set &rules) {
    search::list_root_turns(pos, listed_, rules);
    take_listing(pos, rules);
}

void present_turns::list(const board_position &pos, const rule_set &rules, std::size_t most) {
    legal_turns(pos, rules, listed_, most);
    take_listing(pos, rules);
}

void present_turns::take_listing(const board_position &pos, const rule_set &rules) {
    pos_ = pos;
    rules_ = rules;
    course_from_.reset();
    first_.clear(pos.size);
    listed_once_ = true;
    starts_.clear();
    if (whole()) {
        for (std::size_t k = 0; k < listed_.size(); ++k) add_once(starts_, listed_[k].from);
        capture_due_ = !listed_.empty() && listed_[0].is_capture();
        return;
    }
    const turn_course &first = followed({}, {});
    for (const turn_step &s : first.next) add_once(starts_, s.from);
    capture_due_ = first.capture_due;
    if (listed_.empty()) follow_first_turn();
}

const turn_course &present_turns::followed(square from, std::span<const square> path) const {
    if (path.empty()) from = {};  // the first steps of every turn
    if (course_from_ == from && std::ranges::equal(course_path_, path)) return course_;
    follow_turn(pos_, rules_, from, path, course_);
    course_from_ = from;
    course_path_.assign(path.begin(), path.end());
    return course_;
}

std::vector<square> present_turns::next_landings(square from, std::span<const square> path) const {
    std::vector<square> open;
    if (whole()) {
        for (std::size_t k = 0; k < listed_.size(); ++k) {
            const turn_view t = listed_[k];
            if (t.landings.size() > path.size() && starts_with(t, from, path)) add_once(open, t.landings[path.size()]);
        }
        return open;
    }
    for (const turn_step &s : followed(from, path).next)
        if (!path.empty() || s.from == from) add_once(open, s.to);
    return open;
}

std::optional<turn_ref> present_turns::completed(square from, std::span<const square> path) const {
    if (whole()) {
        for (std::size_t k = 0; k < listed_.size(); ++k)
            if (listed_[k].landings.size() == path.size() && starts_with(listed_[k], from, path)) return turn_ref{&listed_, k};
        return std::nullopt;
    }
    if (path.empty()) return std::nullopt;
    const turn_course &course = followed(from, path);
    if (!course.ended()) return std::nullopt;
    return turn_ref{&course.whole, 0};
}

std::optional<turn_ref> present_turns::first_turn() const {
    if (!listed_.empty()) return turn_ref{&listed_, 0};
    if (first_.empty()) return std::nullopt;
    return turn_ref{&first_, 0};
}

void present_turns::follow_first_turn() {
    first_.clear(pos_.size);
    if (starts_.empty()) return;
    const square from = starts_.front();
    std::vector<square> path;
    for (std::vector<square> next = next_landings(from, path); !next.empty(); next = next_landings(from, path)) {
        path.push_back(next.front());
        if (const std::optional<turn_ref> made = completed(from, path)) {
            first_ = *made->list;
            return;
        }
    }
    starts_.clear();  // a step no walk within the work allowed could tell
}

std::optional<turn_ref> present_turns::find(const set_notation &notation, const written_turn &w, std::string &why) const {
    if (whole()) {
        std::size_t index = 0;
        if (notation.find_turn(pos_, listed_, w, index, why)) return turn_ref{&listed_, index};
        return std::nullopt;
    }
    const auto on_board = [&](square s) { return s.row >= 0 && s.row < pos_.size && s.col >= 0 && s.col < pos_.size; };
    if (!on_board(w.from) || w.landings.empty() || !std::all_of(w.landings.begin(), w.landings.end(), on_board)) {
        why = "no such move";
        return std::nullopt;
    }
    {
        const std::optional<turn_ref> made = completed(w.from, w.landings);
        if (made && made->view().is_capture() == w.capture) return made;
    }
    why = refusal(notation, w);
    return std::nullopt;
}

std::optional<turn_ref> present_turns::find_line(const set_notation &notation, std::string_view line) const {
    if (whole()) {
        for (std::size_t k = 0; k < listed_.size(); ++k)
            if (notation.turn(listed_, k) == line) return turn_ref{&listed_, k};
        return std::nullopt;
    }
    written_turn w;
    std::string why;
    if (!notation.parse_turn(line, w, why)) return std::nullopt;
    const std::optional<turn_ref> made = find(notation, w, why);
    if (made && written(notation, *made) == line) return made;
    return std::nullopt;
}

std::string present_turns::written(const set_notation &notation, const turn_ref &t) const {
    if (whole() && t.list == &listed_) return notation.turn(listed_, t.index);
    const turn_view view = t.view();
    return notation.full_turn(view, view.is_capture() ? notation.capture_sign() : '-');
}

std::string present_turns::refusal(const set_notation &notation, const written_turn &w) const {
    const char piece = pos_.at(w.from.row, w.from.col);
    if (!is_playing_square(w.from.row, w.from.col) || fold(piece) != pos_.side) {
        // The words of the turn matching, which looks at the square alone here.
        std::size_t ignored = 0;
        std::string why;
        if (!notation.find_turn(pos_, turn_list{}, w, ignored, why)) return why;
    }
    const std::string at_start = notation.square_name(w.from);
    const bool starts_here = std::find(starts_.begin(), starts_.end(), w.from) != starts_.end();
    if (capture_due() && (!w.capture || !starts_here))
        return "a capture is compulsory: " + either_of(notation, starts_) + " can capture";
    if (!starts_here) return "no such move: the piece on " + at_start + " cannot move";
    std::size_t done = 0;
    std::vector<square> next = next_landings(w.from, {});
    while (done < w.landings.size() && std::find(next.begin(), next.end(), w.landings[done]) != next.end()) {
        ++done;
        next = next_landings(w.from, std::span(w.landings).first(done));
    }
    const std::string at = done == 0 ? at_start : notation.square_name(w.landings[done - 1]);
    if (done == w.landings.size() && !next.empty())
        return "no such move: the capture goes on from " + at + " to " + either_of(notation, next);
    const std::optional<turn_ref> made = done == w.landings.size() ? completed(w.from, w.landings) : std::nullopt;
    if (made) return "no such move: write it " + written(notation, *made);
    std::string why = done == 0 ? "no such move: " + at + " can go to " + either_of(notation, next)
                      : next.empty() ? "no such move: the capture ends on " + at
                                     : "no such move: after " + at_start + notation.capture_sign() + at +
                                           " the capture goes on to " + either_of(notation, next);
    if (w.capture && notation.reads_short_captures())
        why += " (among this many turns a capture is found only with every square it lands on)";
    return why;
}

}  // namespace lorbo::game
