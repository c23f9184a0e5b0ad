// The turn enumeration: the course of a turn, written once.  Every complete
// turn is walked on a board of the enumeration's own: compulsory capture,
// the same piece going on while it can capture, crowning at the end.  The
// one-turn programs follow the same walk one step at a time (follow_turn).
#include "turns.h"

#include <array>
#include <bit>
#include <string>

#include "board_shape.h"
#include "diagonal.h"
#include "listing.h"
#include "row_pieces.h"

namespace lorbo {

turn_view turn_list::operator[](std::size_t k) const {
    const stored_turn &t = turns_[k];
    const square *squares = squares_.data() + t.first_square;
    return {t.from,
            {squares, t.landing_count},
            {squares + t.landing_count, t.capture_count},
            t.crowned,
            std::string_view(boards_.data() + k * board_area_, board_area_)};
}

void turn_list::clear(int16 board_size) {
    turns_.clear();
    squares_.clear();
    boards_.clear();
    board_area_ = static_cast<std::size_t>(board_size) * static_cast<std::size_t>(board_size);
    size_ = board_size;
    result_ = game_on;
    cut_short_ = false;
}

void turn_list::add(square from, std::span<const square> landings, std::span<const square> captured, bool crowned,
                    std::string_view board) {
    turns_.push_back({from, static_cast<std::uint32_t>(squares_.size()), static_cast<std::uint32_t>(landings.size()),
                      static_cast<std::uint32_t>(captured.size()), crowned});
    squares_.insert(squares_.end(), landings.begin(), landings.end());
    squares_.insert(squares_.end(), captured.begin(), captured.end());
    boards_.append(board);
}

namespace {

// One side's listing of a whole position: what the one-turn move lists hold,
// each square's entries kept together in slot order.
struct side_listing {
    struct square_list {
        square from;
        std::size_t first = 0;
        int16 count = 0;
    };
    std::vector<square_list> squares;
    std::vector<cell> cells;
    square_counts counts;
};

// A jump of the capturing piece: where from and to, the piece taken, and
// the entries of the piece's list from there it has gone on with.  (The
// walk that reads the last three is a template, which cppcheck does not read.)
struct jump_frame {
    square from, to, taken;
    char piece, taken_piece;
    // cppcheck-suppress unusedStructMember
    bool reached_far_row;
    // cppcheck-suppress unusedStructMember
    square_counts counts;  // of its list, at listing_room(its place on the stack + 1)
    int16 next;            // the entry to try next
};

class enumerator {
public:
    void run(const board_position &pos, turn_list &out, std::size_t most, std::uint64_t steps) {
        out_ = &out;
        most_ = most;
        steps_allowed_ = steps;
        steps_taken_ = 0;
        out.clear(pos.size);
        const position_outlook facing = look(pos);
        out.set_result(facing.result);
        if (facing.result != game_on) return;
        listed_ = bits_read_ = false;  // the board changes while the turns are played out
        if (facing.capture_due) play_captures<false>();
        else play_free_moves<false>();
        listed_ = bits_read_ = true;   // and is as it was once they are
    }

    // The same walk along the steps of one turn only: the steps just beyond
    // them are noted, and the turn they make, if they make one, is listed.
    void follow(const board_position &pos, square from, std::span<const square> landings, turn_course &course) {
        out_ = &course.whole;
        most_ = SIZE_MAX;
        steps_allowed_ = listing_steps;
        steps_taken_ = 0;
        course.whole.clear(pos.size);
        course.next.clear();
        course.cut_short = false;
        const position_outlook facing = look(pos);
        course.result = facing.result;
        course.capture_due = facing.capture_due;
        course.whole.set_result(facing.result);
        if (facing.result != game_on) return;
        path_from_ = from;
        path_ = landings;
        steps_ = &course.next;
        listed_ = bits_read_ = false;
        if (facing.capture_due) play_captures<true>();
        else play_free_moves<true>();
        listed_ = bits_read_ = true;
        if (!course.whole.cut_short()) return;  // past the work allowed
        course.next.clear();
        course.whole.clear(pos.size);
        course.cut_short = true;
    }

    // Lists the side to move on the enumeration's board.  A search asks for
    // the outlook of a position and then for its turns: the listing of the
    // position looked at last is kept for that.
    position_outlook look(const board_position &pos) {
        const bool same = (listed_ || bits_read_) && holds(pos);
        landings_.clear();
        captured_.clear();
        if (listed_ && same) return facing_;
        listed_ = false;
        if (!(bits_read_ && same)) {
            take_board(pos);
            read_row_bits();
        }
        return look_listing();
    }

    // The outlook alone.  While the side to move has no king on the playing
    // squares, it is told from the bits of the rows, the men of a row all at
    // once and no entry written; with a king, from the whole listing.
    position_outlook look_ahead(const board_position &pos) {
        if (listed_ && holds(pos)) return facing_;
        listed_ = false;
        take_board(pos);
        read_row_bits();
        const row_bits_view bits = row_bits();
        bool own_seen = false, enemy_seen = false;
        std::uint64_t captures = 0, moves = 0;
        for (int16 i = 0; i < size_; ++i) {
            const auto row = static_cast<std::size_t>(i);
            const std::uint64_t playing = playing_columns(i);
            const std::uint64_t own = own_bits_[row] & playing, men = own_men_bits_[row] & playing;
            if (own != men) return look_listing();  // a king
            own_seen = own_seen || own != 0;
            enemy_seen = enemy_seen || enemy_on_playing_squares(i);
            const men_moves m = moves_of_men(bits, i, men, side_ == 'w');
            captures |= m.captures();
            moves |= m.any();
        }
        return judge(own_seen && enemy_seen, moves != 0, captures != 0);
    }

    void list_piece(const board_position &pos, square sq, std::vector<cell> &out) {
        listed_ = false;  // the board is no longer the one listed
        take_board(pos);
        out.assign(static_cast<std::size_t>(2 * pos.size), cell());
        if (!board().is_own(pos.at(sq.row, sq.col))) return out.clear();
        const square_counts counts = list_square_moves(board(), sq.row, sq.col, out.data(), further_capture_landings);
        out.resize(static_cast<std::size_t>(counts.entries));
    }

private:
    // True when the enumeration's board is `pos`, its side to move included.
    bool holds(const board_position &pos) const { return side_ == pos.side && work_ == pos.squares; }

    // Copies the position onto the enumeration's own board.
    void take_board(const board_position &pos) {
        check_shape(pos);
        bits_read_ = false;
        side_ = pos.side;
        work_ = pos.squares;
        if (size_ != pos.size || rows_.empty() || rows_[0] != work_.data()) point_rows(pos.size);
        landings_.clear();
        captured_.clear();
    }

    // A board the engine could not read from a record is refused before
    // anything is read from it.
    static void check_shape(const board_position &pos) { check_board_shape(pos); }

    // The rows of the board, kept while the size stays the same.
    void point_rows(int16 size) {
        size_ = size;
        const auto side = static_cast<std::size_t>(size);
        rows_.resize(side);
        for (std::size_t i = 0; i < side; ++i) rows_[i] = work_.data() + i * side;
    }

    // Lists the board taken, whose row bits are read, and keeps the listing.
    position_outlook look_listing() {
        const bool both_sides_seen = list_side();
        facing_ = judge(both_sides_seen, listing_.counts.entries > 0, listing_.counts.captures > 0);
        listed_ = true;
        return facing_;
    }

    // The result as the pieces and the moves found tell it.
    position_outlook judge(bool both_sides_seen, bool any_move, bool any_capture) const {
        if (!both_sides_seen) {
            const int16 by_pieces = result_by_pieces();
            if (by_pieces != game_on) return {by_pieces, false};
        }
        if (!any_move) return {game_patted, false};
        return {game_on, any_capture};
    }

    board_ref board() { return {rows_.data(), size_, side_}; }
    char &at(square s) { return rows_[static_cast<std::size_t>(s.row)][s.col]; }

    // Only whether each side has a piece matters to the result.
    int16 result_by_pieces() const {
        bool white = false, black = false;
        for (const char ch : work_) {
            white = white || fold(ch) == 'w';
            black = black || fold(ch) == 'b';
            if (white && black) break;
        }
        return game_code(white ? 1 : 0, black ? 1 : 0, true);
    }

    // The lists of the capturing piece, one a step of its sequence.
    cell *listing_room(std::size_t depth) {
        const std::size_t slots = static_cast<std::size_t>(2 * size_);
        if (piece_lists_.size() < (depth + 1) * slots) piece_lists_.resize((depth + 1) * slots);
        return piece_lists_.data() + depth * slots;
    }

    // Every row's pieces as bits, with two rows of none beyond either edge
    // for the men listed next to it.
    void read_row_bits() {
        const auto rows = static_cast<std::size_t>(size_);
        const auto area = static_cast<int>(rows * rows);
        for (std::size_t i = 0; i < rows; ++i) {
            // The rows follow one another in work_: a row may be read on into the next.
            const int readable = area - static_cast<int>(i) * size_;
            const row_pieces found = pieces_in_row(rows_[i], size_, readable, side_, other_side(side_));
            own_bits_[i] = found.own;
            own_men_bits_[i] = found.own_men;
            empty_bits_[i + row_margin] = found.empty;
            enemy_bits_[i + row_margin] = found.other;
        }
        for (std::size_t i = rows + row_margin; i < rows + 2 * row_margin; ++i) empty_bits_[i] = enemy_bits_[i] = 0;
        bits_read_ = true;
    }
    row_bits_view row_bits() const { return {-static_cast<int>(row_margin), empty_bits_.data(), enemy_bits_.data()}; }
    bool enemy_on_playing_squares(int16 row) const {
        return (enemy_bits_[static_cast<std::size_t>(row) + row_margin] & playing_columns(row)) != 0;
    }

    // True when pieces of both sides stand on playing squares, which is the
    // usual case: then the pieces alone do not end the game.
    bool list_side() {
        side_listing &l = listing_;
        l.squares.clear();
        const std::size_t slots = static_cast<std::size_t>(2 * size_);
        bool own_seen = false, enemy_seen = false;
        // Kept in locals, for the entries written might otherwise be them.
        square_counts total;
        std::size_t used = 0;
        cell *room = l.cells.data();
        std::size_t room_size = l.cells.size();
        const int16 size = size_;
        const board_ref b = board();
        const row_bits_view bits = row_bits();
        for (int16 i = 0; i < size; ++i) {
            const std::uint64_t playing = playing_columns(i);
            enemy_seen = enemy_seen || enemy_on_playing_squares(i);
            for (std::uint64_t own = own_bits_[static_cast<std::size_t>(i)] & playing; own != 0; own &= own - 1) {
                const auto j = static_cast<int16>(std::countr_zero(own));
                own_seen = true;
                // Room for a piece's whole list; grown by doubling, so rarely.
                if (room_size < used + slots) {
                    l.cells.resize(2 * (used + slots));
                    room = l.cells.data();
                    room_size = l.cells.size();
                }
                const square_counts here = list_square_moves(b, bits, i, j, room + used, further_capture_landings);
                if (here.entries == 0) continue;
                l.squares.push_back({{i, j}, used, here.entries});
                used += static_cast<std::size_t>(here.entries);
                total.entries = static_cast<int16>(total.entries + here.entries);
                total.captures = static_cast<int16>(total.captures + here.captures);
                total.continuations = static_cast<int16>(total.continuations + here.continuations);
            }
        }
        l.counts = total;
        return own_seen && enemy_seen;
    }

    // Calls visit(from, entry) for every listed entry, square by square.
    template <typename Visit>
    void for_each_listed(Visit visit) const {
        for (const side_listing::square_list &s : listing_.squares)
            for (int16 k = 0; k < s.count && !out_->cut_short(); ++k)
                visit(s.from, listing_.cells[s.first + static_cast<std::size_t>(k)]);
    }

    // While a turn is followed: true when the step from `from` to `to`, made
    // after `made` landings, goes on along the landings followed; a step
    // just beyond them is noted instead.
    bool on_path(std::size_t made, square from, square to) {
        if (made == path_.size()) {
            steps_->push_back({from, to});
            return false;
        }
        return (made > 0 || from == path_from_) && to == path_[made];
    }

    // No capture anywhere: every listed move is a turn of one step.
    template <bool following>
    void play_free_moves() {
        for_each_listed([this](square from, const cell &move) {
            const square to{move.ti, move.tj};
            if constexpr (following) {
                if (!on_path(0, from, to)) return;
            }
            landings_.assign(1, to);
            const char piece = at(from);
            at(to) = piece;
            at(from) = '.';
            const bool crowned = is_man(piece) && is_crowning_row(to.row, size_, side_);
            if (crowned) at(to) = as_king(piece);
            emit<following>(from, crowned);
            at(to) = '.';
            at(from) = piece;
        });
    }

    // A capture the engine plays by itself (one capture listed, or one
    // continuing king capture) is the only playable entry there is, so the
    // playable entries are the turns' first steps whether forced or chosen.
    template <bool following>
    void play_captures() {
        const square_counts counts = listing_.counts;
        for_each_listed([this, counts](square from, const cell &move) {
            if (!is_playable(move, counts.captures, counts.continuations)) return;
            if constexpr (following) {
                if (!on_path(0, from, {move.ti, move.tj})) return;
            }
            play_sequences<following>(from, move);
        });
    }

    // Every capture sequence that starts with `first` from `origin`, walked
    // depth first with a stack of the jumps made (no recursion: a chain can
    // be as long as the enemy pieces are many); the board is as it was after.
    template <bool following>
    void play_sequences(square origin, cell first) {
        jumps_.clear();
        jump<following>(origin, origin, first, false);
        while (!jumps_.empty()) {
            jump_frame &f = jumps_.back();
            const cell *list = listing_room(jumps_.size());
            int16 k = f.next;
            // As at the start, a forced capture is the one playable entry.
            for (; k < f.counts.entries && !out_->cut_short(); ++k) {
                if (!is_playable(list[k], f.counts.captures, f.counts.continuations)) continue;
                if constexpr (following) {
                    if (!on_path(landings_.size(), f.to, {list[k].ti, list[k].tj})) continue;
                }
                break;
            }
            if (k < f.counts.entries && !out_->cut_short()) {
                f.next = static_cast<int16>(k + 1);
                const cell move = list[k];
                jump<following>(origin, f.to, move, f.reached_far_row);
                continue;
            }
            take_back(jumps_.back());
            jumps_.pop_back();
        }
    }

    // Plays the capture from `at_square` to entry's target and lists the
    // piece's moves from there: the sequence ends there (and the jump is
    // taken back), or the jump goes on the stack to be gone on from.
    template <bool following>
    void jump(square origin, square at_square, cell move, bool reached_far_row) {
        if (!spend()) return;
        const square to{move.ti, move.tj};
        int16 gi = -1, gj = -1;
        find_shashka_on_diag_adv(rows_.data(), at_square.row, at_square.col, to.row, to.col, &gi, &gj);
        const square taken{gi, gj};
        jump_frame made{at_square, to, taken, at(at_square), at(taken),
                        reached_far_row || is_crowning_row(to.row, size_, side_), {}, 0};
        at(to) = made.piece;
        at(at_square) = '.';
        at(taken) = '.';
        flip_capture_bits(at_square, to, taken);
        landings_.push_back(to);
        captured_.push_back(taken);
        cell *list = listing_room(jumps_.size() + 1);
        made.counts = list_square_moves(board(), row_bits(), to.row, to.col, list, further_capture_landings);
        if (made.counts.entries > 0 && made.counts.captures > 0) return jumps_.push_back(made);
        finish<following>(origin, to, made.reached_far_row);
        take_back(made);
    }

    void take_back(const jump_frame &made) {
        landings_.pop_back();
        captured_.pop_back();
        flip_capture_bits(made.from, made.to, made.taken);
        at(made.taken) = made.taken_piece;
        at(made.from) = made.piece;
        at(made.to) = '.';
    }

    // The row bits follow a capture and its taking back: the square left and
    // the one taken become empty, the enemy piece is gone, the landing filled.
    void flip_capture_bits(square from, square to, square taken) {
        const auto flip = [](std::uint64_t &bits, square s) { bits ^= std::uint64_t{1} << s.col; };
        const auto row = [](square s) { return static_cast<std::size_t>(s.row) + row_margin; };
        flip(empty_bits_[row(from)], from);
        flip(empty_bits_[row(to)], to);
        flip(empty_bits_[row(taken)], taken);
        flip(enemy_bits_[row(taken)], taken);
    }

    template <bool following>
    void finish(square origin, square here, bool reached_far_row) {
        const char piece = at(here);
        const bool crowned = reached_far_row && is_man(piece);
        if (crowned) at(here) = as_king(piece);
        emit<following>(origin, crowned);
        at(here) = piece;
    }

    // Past the turns allowed, the list is only marked cut short, and the
    // walk comes back (full() ends every loop of it).  A turn followed is
    // listed only when it ends where the landings followed end.
    template <bool following>
    void emit(square from, bool crowned) {
        if constexpr (following) {
            if (landings_.size() != path_.size()) return;
        }
        if (full()) return out_->set_cut_short();
        out_->add(from, landings_, captured_, crowned, work_);
    }
    bool full() const { return out_->size() >= most_; }

    // One jump of the walk's work; past the work allowed, the list is cut
    // short there.
    bool spend() {
        if (++steps_taken_ <= steps_allowed_) return true;
        out_->set_cut_short();
        return false;
    }

    turn_list *out_ = nullptr;
    std::size_t most_ = 0;  // turns allowed in out_
    std::uint64_t steps_allowed_ = listing_steps, steps_taken_ = 0;
    int16 size_ = 0;
    char side_ = 'w';
    std::string work_;
    std::vector<char *> rows_;
    side_listing listing_;
    bool listed_ = false;       // listing_ and facing_ are those of work_ and side_
    bool bits_read_ = false;    // the row bits are those of work_ and side_
    position_outlook facing_;
    std::vector<cell> piece_lists_;
    std::vector<jump_frame> jumps_;
    static constexpr std::size_t row_margin = 2;
    // By row, as read_row_bits leaves them; the margins before row 0 are never written.
    std::array<std::uint64_t, max_board_size> own_bits_{}, own_men_bits_{};
    std::array<std::uint64_t, max_board_size + 2 * row_margin> empty_bits_{}, enemy_bits_{};
    std::vector<square> landings_, captured_;
    // The turn followed: its piece's square and its landings so far, and
    // where the steps beyond them go.
    square path_from_;
    std::span<const square> path_;
    std::vector<turn_step> *steps_ = nullptr;
};

thread_local enumerator shared_enumerator;

}  // namespace

void legal_turns(const board_position &pos, turn_list &out) { legal_turns(pos, out, SIZE_MAX); }

void legal_turns(const board_position &pos, turn_list &out, std::size_t most, std::uint64_t steps) {
    shared_enumerator.run(pos, out, most, steps);
}

void follow_turn(const board_position &pos, square from, std::span<const square> landings, turn_course &out) {
    shared_enumerator.follow(pos, from, landings, out);
}

position_outlook outlook(const board_position &pos) { return shared_enumerator.look_ahead(pos); }

void listed_moves(const board_position &pos, square sq, std::vector<cell> &out) { shared_enumerator.list_piece(pos, sq, out); }

int16 game_result(const board_position &pos) { return outlook(pos).result; }

board_position after(const board_position &pos, const turn_view &t) {
    board_position next = pos;
    play_in_place(next, t);
    return next;
}

void play_in_place(board_position &pos, const turn_view &t) {
    pos.squares.assign(t.board);
    pos.side = other_side(pos.side);
}

}  // namespace lorbo
