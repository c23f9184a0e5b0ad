#include "move_entry.h"

#include <algorithm>

#include "notation.h"

namespace lorbo::game {

namespace {

std::size_t index_of(const board_position &pos, square s) {
    return static_cast<std::size_t>(s.row) * static_cast<std::size_t>(pos.size) + static_cast<std::size_t>(s.col);
}

bool piece_of_side(char piece, char side) {
    return side == 'w' ? (piece == 'w' || piece == 'W') : (piece == 'b' || piece == 'B');
}

bool any_turn_from(const present_turns &turns, square s) {
    return std::find(turns.starts().begin(), turns.starts().end(), s) != turns.starts().end();
}

// The reason for a square that is no start of a turn, as the turn matching
// of the notation gives it for a move from there.
std::string refusal(const set_notation &notation, const present_turns &turns, const written_turn &w) {
    std::string why;
    if (turns.find(notation, w, why)) return "no such move";
    return why;
}

}  // namespace

set_notation move_entry::notation_of(const board_position &pos) const {
    return notation_ ? *notation_ : set_notation(house_rules(), pos.size);
}

void move_entry::clear() {
    picked_.reset();
    path_.clear();
}

std::vector<square> move_entry::open_squares(const present_turns &turns) const {
    if (!picked_) return {};
    return turns.next_landings(*picked_, path_);
}

std::optional<square> move_entry::only_next(const present_turns &turns) const {
    if (path_.empty()) return std::nullopt;
    const std::vector<square> open = open_squares(turns);
    if (open.size() != 1) return std::nullopt;
    return open.front();
}

std::string move_entry::board_so_far(const board_position &pos) const {
    std::string board = pos.squares;
    if (!picked_) return board;
    const auto at = [&](square s) -> char & { return board[index_of(pos, s)]; };
    const char piece = at(*picked_);
    square here = *picked_;
    for (const square next : path_) {
        at(here) = '.';
        // Between two landings lies the one piece the jump took, if any.
        const auto dr = static_cast<int16>(next.row > here.row ? 1 : -1);
        const auto dc = static_cast<int16>(next.col > here.col ? 1 : -1);
        square between = here;
        while (true) {
            between.row = static_cast<int16>(between.row + dr);
            between.col = static_cast<int16>(between.col + dc);
            if (between == next) break;
            at(between) = '.';
        }
        here = next;
        at(here) = piece;
    }
    return board;
}

entry_step move_entry::choose(const board_position &pos, const present_turns &turns, square s) {
    if (!picked_) return pick(pos, turns, s);
    if (path_.empty() && s == *picked_) return clear(), entry_step{entry_result::dropped, 0, nullptr, {}};
    return land(pos, turns, s);
}

entry_step move_entry::pick(const board_position &pos, const present_turns &turns, square s) {
    if (any_turn_from(turns, s)) {
        picked_ = s;
        path_.clear();
        return {entry_result::picked, 0, nullptr, {}};
    }
    const char piece = pos.squares[index_of(pos, s)];
    if (piece == '.' || !is_playing_square(s.row, s.col))
        return {entry_result::refused, 0, nullptr, "there is no piece there"};
    // Another side's piece, or a capture due elsewhere: the turn matching words it.
    if (!piece_of_side(piece, pos.side) || turns.capture_due())
        return {entry_result::refused, 0, nullptr, refusal(notation_of(pos), turns, {s, {s}, false})};
    return {entry_result::refused, 0, nullptr, "this piece cannot move"};
}

entry_step move_entry::land(const board_position &pos, const present_turns &turns, square s) {
    const std::vector<square> open = open_squares(turns);
    if (std::find(open.begin(), open.end(), s) != open.end()) {
        path_.push_back(s);
        if (const std::optional<turn_ref> whole = turns.completed(*picked_, path_))
            return {entry_result::complete, whole->index, whole->list, {}};
        return {entry_result::landed, 0, nullptr, {}};
    }
    if (path_.empty() && any_turn_from(turns, s)) return pick(pos, turns, s);
    written_turn w{*picked_, path_, false};
    w.landings.push_back(s);
    w.capture = turns.capture_due();
    return {entry_result::refused, 0, nullptr, refusal(notation_of(pos), turns, w)};
}

std::string board_after_jumps(const board_position &pos, const turn_view &t, std::size_t jumps) {
    std::string board = pos.squares;
    const char piece = board[index_of(pos, t.from)];
    square at = t.from;
    for (std::size_t k = 0; k < jumps && k < t.landings.size(); ++k) {
        board[index_of(pos, at)] = '.';
        if (k < t.captured.size()) board[index_of(pos, t.captured[k])] = '.';
        at = t.landings[k];
        board[index_of(pos, at)] = piece;
    }
    return board;
}

}  // namespace lorbo::game
