// Matching a written turn against the legal turns of a position, and the
// rule that refuses it when none matches.
#include <algorithm>
#include <cstddef>

#include "notation.h"
#include "pieces.h"
#include "record_format.h"

namespace lorbo {

namespace {

bool same_landings(const turn_view &t, const std::vector<square> &landings, std::size_t count) {
    return t.landings.size() >= count &&
           std::equal(landings.begin(), landings.begin() + static_cast<std::ptrdiff_t>(count), t.landings.begin());
}

// "a, b or c"
std::string listing(const std::vector<std::string> &names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) text += k + 1 == names.size() ? " or " : ", ";
        text += names[k];
    }
    return text;
}

void add_once(std::vector<std::string> &names, std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

std::string written(const written_turn &w) {
    const char separator = w.capture ? ':' : '-';
    std::string text = square_name(w.from);
    for (const square s : w.landings) text += separator + square_name(s);
    return text;
}

class turn_matcher {
public:
    turn_matcher(const board_position &pos, const turn_list &turns, const written_turn &w)
        : pos_(pos), turns_(turns), w_(w) {}

    bool find(std::size_t &index, std::string &why) const {
        if (!own_piece(why)) return false;
        const bool capture_due = !turns_.empty() && turns_[0].is_capture();
        for (std::size_t k = 0; k < turns_.size(); ++k) {
            const turn_view t = turns_[k];
            if (t.from != w_.from || !same_landings(t, w_.landings, w_.landings.size())) continue;
            const bool whole = t.landings.size() == w_.landings.size();
            if (whole && t.is_capture() == w_.capture) {
                index = k;
                return true;
            }
            // Written with the wrong sign: '-' for the squares of a capture, ':' for a move.
            if (t.is_capture() != w_.capture && (whole || !w_.capture))
                return fail_with(
                    why, written(w_) + (t.is_capture() ? " is a capture: write it " : " is not a capture: write it ") +
                             turn_notation(t));
        }
        why = capture_due && !w_.capture ? compulsory() : refused_step(capture_due);
        return false;
    }

private:
    bool own_piece(std::string &why) const {
        const char ch = pos_.at(w_.from.row, w_.from.col);
        const std::string name = square_name(w_.from);
        if (!is_playing_square(w_.from.row, w_.from.col))
            return fail_with(why, "not your piece: " + name + " is never played on");
        if (is_empty(ch)) return fail_with(why, "not your piece: " + name + " is empty");
        if (fold(ch) != 'w' && fold(ch) != 'b') return fail_with(why, "not your piece: " + name + " holds no piece");
        if (fold(ch) != pos_.side) {
            const std::string piece = is_king(ch) ? " king" : " man";
            return fail_with(why, std::string("not your piece: ") + name + " holds a " + side_name(fold(ch)) + piece +
                                      ", " + side_name(pos_.side) + " is to move");
        }
        return true;
    }

    std::string compulsory() const {
        std::vector<std::string> names;
        for (std::size_t k = 0; k < turns_.size(); ++k) add_once(names, square_name(turns_[k].from));
        return "a capture is compulsory: " + listing(names) + " can capture";
    }

    // The number of written landings that some turn of this piece starts with.
    std::size_t matched_landings() const {
        std::size_t best = 0;
        for (std::size_t k = 0; k < turns_.size(); ++k) {
            const turn_view t = turns_[k];
            if (t.from != w_.from) continue;
            std::size_t count = 0;
            while (count < w_.landings.size() && count < t.landings.size() && t.landings[count] == w_.landings[count])
                ++count;
            best = std::max(best, count);
        }
        return best;
    }

    // The landings that may follow the first `done` written ones.
    std::vector<std::string> next_landings(std::size_t done) const {
        std::vector<std::string> names;
        for (std::size_t k = 0; k < turns_.size(); ++k) {
            const turn_view t = turns_[k];
            if (t.from == w_.from && t.landings.size() > done && same_landings(t, w_.landings, done))
                add_once(names, square_name(t.landings[done]));
        }
        return names;
    }

    // The position in the middle of the turn, after the first `done` written
    // landings, as the turn that starts with them leaves it: the piece on its
    // last landing (not yet crowned), each piece it took removed.
    board_position midway(std::size_t done) const {
        board_position mid = pos_;
        if (done == 0) return mid;
        for (std::size_t k = 0; k < turns_.size(); ++k) {
            const turn_view t = turns_[k];
            if (t.from != w_.from || !same_landings(t, w_.landings, done)) continue;
            auto at = [&](square s) -> char & {
                return mid.squares[static_cast<std::size_t>(s.row) * static_cast<std::size_t>(mid.size) +
                                   static_cast<std::size_t>(s.col)];
            };
            const char piece = at(t.from);
            at(t.from) = '.';
            for (std::size_t c = 0; c < done && c < t.captured.size(); ++c) at(t.captured[c]) = '.';
            at(t.landings[done - 1]) = piece;
            break;
        }
        return mid;
    }

    // The capture entries after which the piece goes on capturing, among the
    // lists of `squares` in `pos`, as "c3:f6".
    static std::vector<std::string> continuing_captures(const board_position &pos, const std::vector<square> &squares) {
        std::vector<std::string> names;
        std::vector<cell> entries;
        for (const square s : squares) {
            listed_moves(pos, s, entries);
            for (const cell &e : entries)
                if (e.eat != 0 && e.eat2 != 0) names.push_back(square_name(s) + ":" + square_name(square{e.ti, e.tj}));
        }
        return names;
    }

    static std::vector<square> own_squares(const board_position &pos) {
        std::vector<square> squares;
        for (int16 i = 0; i < pos.size; ++i)
            for (int16 j = 0; j < pos.size; ++j)
                if (is_playing_square(i, j) && fold(pos.at(i, j)) == pos.side) squares.push_back(square{i, j});
        return squares;
    }

    // When the step from `at` to `target` after `done` landings is a capture
    // the piece's list holds, refused only because some capture goes on
    // capturing: those captures.  A king's capture may land only where it
    // can capture again when such a landing exists: over the whole side at
    // the start of the turn, for the piece itself once it has captured.
    std::vector<std::string> continuing_instead(std::size_t done, square at, square target) const {
        const board_position mid = midway(done);
        std::vector<cell> entries;
        listed_moves(mid, at, entries);
        const bool listed = std::any_of(entries.begin(), entries.end(), [&](const cell &e) {
            return e.ti == target.row && e.tj == target.col && e.eat != 0 && e.eat2 == 0;
        });
        if (!listed) return {};
        return continuing_captures(mid, done == 0 ? own_squares(mid) : std::vector<square>{at});
    }

    std::string refused_step(bool capture_due) const {
        const std::size_t done = matched_landings();
        const square at = done == 0 ? w_.from : w_.landings[done - 1];
        std::string so_far = square_name(w_.from);
        if (done > 0) so_far.append(":").append(square_name(at));
        if (done == w_.landings.size())
            return "no such move: the capture goes on from " + square_name(at) + " to " + listing(next_landings(done));
        const std::vector<std::string> next = next_landings(done);
        if (done > 0 && next.empty()) return "no such move: the capture ends on " + square_name(at);

        const square target = w_.landings[done];
        if (!is_playing_square(target.row, target.col))
            return "no such move: " + square_name(target) + " is never played on";
        const std::vector<std::string> better = continuing_instead(done, at, target);
        if (!better.empty())
            return "landing on " + square_name(target) + " is not allowed: another landing goes on capturing (" +
                   listing(better) + ")";
        if (done > 0) return "no such move: after " + so_far + " the capture goes on to " + listing(next);
        if (next.empty())
            return capture_due ? compulsory() : "no such move: the piece on " + square_name(at) + " cannot move";
        return "no such move: " + square_name(at) + " can go to " + listing(next);
    }

    const board_position &pos_;
    const turn_list &turns_;
    const written_turn &w_;
};

}  // namespace

bool find_turn(const board_position &pos, const turn_list &turns, const written_turn &w, std::size_t &index,
               std::string &why) {
    if (w.from.row < 0 || w.from.row >= pos.size || w.from.col < 0 || w.from.col >= pos.size || w.landings.empty())
        return fail_with(why, "no such move");
    for (const square s : w.landings)
        if (s.row < 0 || s.row >= pos.size || s.col < 0 || s.col >= pos.size) return fail_with(why, "no such move");
    return turn_matcher(pos, turns, w).find(index, why);
}

}  // namespace lorbo
