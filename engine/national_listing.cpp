// The turn listing of the federations' rule sets, in two parts.  The whole
// board is first read as bits, sixteen squares at a time: the men's steps
// and whether a man can capture are told from them for all the men at once,
// which is all most positions need.  Kings and captures are then walked on
// a copy of the board framed by a border of blocked squares, so that a walk
// along a diagonal stops at the edge without testing it: a square is an
// index, and each diagonal direction a fixed step.  A capture sequence is
// walked depth first on that board; a piece taken stays on it, marked,
// until the turn ends, so that it blocks and is never jumped again.
#include "national_listing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "board_shape.h"
#include "diagonal.h"
#include "listing_budget.h"
#include "pieces.h"
#include "row_pieces.h"

namespace lorbo {

namespace {

// What the listing sees on a square, from the side to move's point of view.
enum square_kind : std::uint8_t {
    free_square,
    own_man,
    own_king,
    enemy_piece,
    blocked,      // the frame around the board, a square never played on, an unknown character
    taken_piece,  // an enemy piece taken this turn, left on the board until it ends
};

using kind_table = std::array<square_kind, 256>;

// One bit a square, bit k for board_position::squares[k], on boards up to the largest.
constexpr std::size_t most_words = (max_board_size * max_board_size + 63) / 64;
using board_words = std::array<std::uint64_t, most_words>;

// Bits with two words of none before and after, so that a square's
// neighbour up to two rows away can be read past either end.
class padded_bits {
public:
    std::uint64_t &at(std::size_t w) { return words_[w + pad]; }
    std::uint64_t at(std::size_t w) const { return words_[w + pad]; }
    // Clears a board of `words`, and the padding after it.
    void clear(std::size_t words) {
        for (std::size_t w = pad; w < words + 2 * pad; ++w) words_[w] = 0;
    }

    // Word w of the bits moved so that bit k tells of square k + offset.
    std::uint64_t neighbour(std::size_t w, int offset) const {
        const std::size_t base = w + pad;
        if (offset >= 0) {
            const auto q = static_cast<std::size_t>(offset / 64);
            const int r = offset % 64;
            const std::uint64_t low = words_[base + q];
            return r == 0 ? low : (low >> r) | (words_[base + q + 1] << (64 - r));
        }
        const auto q = static_cast<std::size_t>(-offset / 64);
        const int r = -offset % 64;
        const std::uint64_t high = words_[base - q];
        return r == 0 ? high : (high << r) | (words_[base - q - 1] >> (64 - r));
    }

private:
    static constexpr std::size_t pad = 2;
    std::array<std::uint64_t, most_words + 2 * pad> words_{};
};

struct board_bits {
    padded_bits own, enemy, empty, men;  // men: the side to move's men
    void clear(std::size_t words) {
        own.clear(words);
        enemy.clear(words);
        empty.clear(words);
        men.clear(words);
    }
};

// Squares by column, as bits of a board of one size.
struct column_masks {
    board_words playing{};
    board_words from_first_column{};   // all but column 0
    board_words to_last_but_one{};     // all but the last column
    board_words from_second_column{};  // all but columns 0 and 1
    board_words to_last_but_two{};     // all but the last two columns
    std::array<board_words, 2> inside{};  // off the board's edge, on even and on odd rows

    void make(int size) {
        *this = column_masks{};
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col) {
                const std::size_t k = static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                                      static_cast<std::size_t>(col);
                const std::uint64_t bit = std::uint64_t{1} << (k % 64);
                const std::size_t w = k / 64;
                if ((row + col) % 2 == 0) playing[w] |= bit;
                if (col >= 1) from_first_column[w] |= bit;
                if (col <= size - 2) to_last_but_one[w] |= bit;
                if (col >= 2) from_second_column[w] |= bit;
                if (col <= size - 3) to_last_but_two[w] |= bit;
                if (row > 0 && row < size - 1 && col > 0 && col < size - 1) inside[row % 2][w] |= bit;
            }
    }
};

constexpr kind_table kinds_for(char side) {
    kind_table kinds{};
    for (int ch = 0; ch < 256; ++ch) {
        const char c = static_cast<char>(ch);
        square_kind k = blocked;
        const bool king = c >= 'A' && c <= 'Z';
        const char folded = king ? static_cast<char>(c - 'A' + 'a') : c;
        if (c == '.') k = free_square;
        else if (folded == side) k = king ? own_king : own_man;
        else if (folded == (side == 'b' ? 'w' : 'b')) k = enemy_piece;
        kinds[static_cast<std::size_t>(ch)] = k;
    }
    return kinds;
}

constexpr kind_table white_kinds = kinds_for('w'), black_kinds = kinds_for('b');
// More than the squares of the largest framed board.
constexpr int board_cells_bound = (max_board_size + 2) * (max_board_size + 2);

// A random-looking number for each square, for telling captured sets apart.
constexpr std::uint64_t square_key(int at) {
    std::uint64_t z = static_cast<std::uint64_t>(at) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// std::popcount without the processor's own instruction, which the
// baseline x86-64 lacks.
constexpr int bits_set(std::uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

void check_rules(const rule_set &rules) {
    if (rules.king_must_land_to_go_on)
        throw std::invalid_argument("rule set " + std::string(rules.name) +
                                    ": a king landing where the whole side captures again is played by the house "
                                    "listing alone");
}

// The capture sequences listed so far, by piece, end square, crowning and
// the set of pieces taken: a second sequence equal in all four is the same
// turn.  An open-addressed table of the sequences' keys, cleared slot by slot.
class seen_captures {
public:
    void clear() {
        if (entries_.empty()) return;
        for (const entry &e : entries_) slots_[e.slot] = 0;
        entries_.clear();
        taken_.clear();
    }

    std::size_t kept() const { return entries_.size(); }

    // True when the sequence was seen; otherwise it is kept, and false.
    bool seen_before(std::uint64_t key, int from, int to, bool crowned, std::vector<int> &taken) {
        std::sort(taken.begin(), taken.end());
        if (2 * (entries_.size() + 1) > slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = static_cast<std::size_t>(key) & mask;
        for (; slots_[slot] != 0; slot = (slot + 1) & mask)
            if (same(entries_[slots_[slot] - 1], key, from, to, crowned, taken)) return true;
        entries_.push_back({key, slot, taken_.size(), taken.size(), from, to, crowned});
        taken_.insert(taken_.end(), taken.begin(), taken.end());
        slots_[slot] = static_cast<std::uint32_t>(entries_.size());
        return false;
    }

private:
    struct entry {
        std::uint64_t key;
        std::size_t slot, first, count;
        int from, to;
        bool crowned;
    };

    bool same(const entry &e, std::uint64_t key, int from, int to, bool crowned, const std::vector<int> &taken) const {
        return e.key == key && e.from == from && e.to == to && e.crowned == crowned && e.count == taken.size() &&
               std::equal(taken.begin(), taken.end(), taken_.begin() + static_cast<std::ptrdiff_t>(e.first));
    }

    void grow() {
        const std::size_t size = std::max<std::size_t>(64, 2 * slots_.size());
        slots_.assign(size, 0);
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            std::size_t slot = static_cast<std::size_t>(entries_[k].key) & (size - 1);
            while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
            slots_[slot] = static_cast<std::uint32_t>(k + 1);
            entries_[k].slot = slot;
        }
    }

    std::vector<std::uint32_t> slots_;  // 0: free, else an entry's index + 1
    std::vector<entry> entries_;
    std::vector<int> taken_;            // each entry's squares taken, sorted
};

// A square the capturing piece stands on, and how far its captures from
// there are walked.
struct jump_frame {
    int at = 0;
    bool king = false;
    bool fly = false;             // it is a flying king
    bool any = false;             // it captured from here
    bool passed_row = false;      // it passed its far row landing here, to be crowned at the end
    bool probing = false;         // landing here is the step beyond a turn followed, being probed
    bool only_going_on = false;   // a flying king lands only where it captures on
    std::uint8_t direction = 0;   // the next of its capture directions
    int over = 0;                 // the piece taken in the direction walked, 0 for none
    int step = 0;                 // that direction (for a flying king)
    int on = 0;                   // the landing beyond it walked last (for a flying king)
};

// A playing square, on the framed board and in board_position::squares.
struct playing_square {
    int at;
    int flat;
};

class national_enumerator {
public:
    void list(const board_position &pos, const rule_set &rules, turn_list &out, std::size_t most,
              std::uint64_t steps) {
        check_rules(rules);
        out.clear(pos.size);
        out_ = &out;
        most_ = most;
        steps_allowed_ = steps;
        counting_ = following_ = false;
        original_ = &pos.squares;
        after_ = pos.squares;
        out.set_result(walk(pos, rules));
        if (!over_budget_) return;
        // The turns listed may not take the most pieces when the walk did not end.
        if (rules.majority_capture && !capturers_.empty()) out.clear(pos.size);
        out.set_result(game_on);
        out.set_cut_short();
    }

    std::size_t count(const board_position &pos, const rule_set &rules) {
        check_rules(rules);
        counting_ = true;
        following_ = false;
        steps_allowed_ = listing_steps;
        walk(pos, rules);
        if (over_budget_) throw too_many_turns();
        return counted_;
    }

    // The walk along the landings of one turn, as turns.h's follow_turn:
    // every capture order is followed, the one listed or another taking the
    // same pieces.  Under the capture of the most pieces, a step is offered
    // only when some sequence through it takes the most.
    void follow(const board_position &pos, const rule_set &rules, square from, std::span<const square> landings,
                turn_course &course) {
        course.next.clear();
        course.whole.clear(pos.size);
        const position_outlook facing = look(pos, rules);
        course.result = facing.result;
        course.capture_due = facing.capture_due;
        course.cut_short = false;
        course.whole.set_result(facing.result);
        if (facing.result != game_on) return;
        if (!facing.capture_due) return follow_move(pos, rules, from, landings, course);
        steps_allowed_ = listing_steps;
        if (rules.majority_capture) {
            counting_ = true;
            following_ = false;
            walk(pos, rules);  // best_: the most pieces a turn takes
            if (over_budget_) return give_up(course);
        }
        counting_ = false;
        following_ = true;
        path_from_ = from;
        path_ = landings;
        steps_ = &course.next;
        out_ = &course.whole;
        most_ = SIZE_MAX;
        original_ = &pos.squares;
        after_ = pos.squares;
        walk(pos, rules);
        following_ = false;
        if (over_budget_) give_up(course);
    }

    step_count count_steps(const board_position &pos, const rule_set &rules) {
        counting_ = true;
        counted_ = 0;
        if (read_rows(pos, rules) != game_on) return {};
        if (men_capture_) return {true, 0};
        if (!kings_) return {false, static_cast<std::size_t>(men_steps_)};
        take(pos);
        for (const int at : own_)
            if (kind(at) == own_king && can_capture_from(at, true)) return {true, 0};
        for (const int at : own_) steps_of(at);
        return {false, counted_};
    }

    position_outlook look(const board_position &pos, const rule_set &rules) {
        check_rules(rules);
        const int16 by_pieces = read_rows(pos, rules);
        if (by_pieces != game_on) return {by_pieces, false};
        if (men_capture_) return {game_on, true};
        if (!kings_) return {men_steps_ > 0 ? game_on : game_patted, false};
        take(pos);
        for (const int at : own_)
            if (kind(at) == own_king && can_capture_from(at, true)) return {game_on, true};
        if (men_steps_ > 0) return {game_on, false};
        for (const int at : own_)
            if (can_step_from(at)) return {game_on, false};
        return {game_patted, false};
    }

private:
    // Without a capture the turns are single moves, as many as the board
    // has squares at most: they are listed, and the one followed is picked.
    void follow_move(const board_position &pos, const rule_set &rules, square from, std::span<const square> landings,
                     turn_course &course) {
        list(pos, rules, moves_, SIZE_MAX, listing_steps);
        for (std::size_t k = 0; k < moves_.size(); ++k) {
            const turn_view t = moves_[k];
            if (landings.empty()) course.next.push_back({t.from, t.to()});
            else if (landings.size() == 1 && t.from == from && t.to() == landings[0])
                course.whole.add(t.from, t.landings, t.captured, t.crowned, t.board);
        }
    }

    static void give_up(turn_course &course) {
        course.next.clear();
        course.whole.clear(course.whole.board_size());
        course.cut_short = true;
    }

    // Lists (or counts) the turns of `pos`; its result.
    int16 walk(const board_position &pos, const rule_set &rules) {
        counted_ = 0;
        steps_taken_ = 0;
        over_budget_ = halted_ = false;
        visited_.clear();
        const int16 by_pieces = read_rows(pos, rules);
        if (by_pieces != game_on) return by_pieces;
        if (!men_capture_ && !kings_) {
            men_steps_by_rows();
            return men_steps_ > 0 ? game_on : game_patted;
        }
        take(pos);
        capturers_.clear();
        for (const int at : own_)
            if (can_capture_from(at, kind(at) == own_king)) capturers_.push_back(at);
        if (capturers_.empty()) {
            bool any_step = false;
            for (const int at : own_) {
                if (stopped()) break;
                any_step = steps_of(at) || any_step;
            }
            return any_step ? game_on : game_patted;
        }
        if (!following_) best_ = 0;
        seen_.clear();
        if (rules.majority_capture) read_takeable();
        for (const int at : capturers_) {
            if (stopped()) break;
            if (following_ && !path_.empty() && square_of_[static_cast<std::size_t>(at)] != path_from_) continue;
            captures_of(at);
        }
        return game_on;
    }

    // Reads `pos` as bits and tells from them what its men can do, all of
    // them at once: the result when a side has no piece, else game_on.  A
    // search asks for the outlook of a position and then for its turns: the
    // position read last is not read again.
    int16 read_rows(const board_position &pos, const rule_set &rules) {
        check_board_shape(pos);
        rules_ = &rules;
        kings_fly_ = rules.kings_fly;
        if (pos.size != size_) frame(pos.size);
        side_ = pos.side;
        white_ = side_ == 'w';
        far_row_ = white_ ? size_ - 1 : 0;
        const std::span<const int> forward = white_ ? std::span<const int>(step_).last(2)
                                                    : std::span<const int>(step_).first(2);
        men_move_ = forward;
        men_capture_steps_ = rules.men_capture_backward ? std::span<const int>(step_) : forward;
        const bool same = read_ && read_side_ == pos.side && read_backward_ == rules.men_capture_backward &&
                          read_squares_ == pos.squares;
        if (same) return read_result_;
        read_ = framed_ = false;
        read_result_ = read_position(pos);
        read_squares_ = pos.squares;
        read_side_ = pos.side;
        read_backward_ = rules.men_capture_backward;
        read_ = true;
        return read_result_;
    }

    int16 read_position(const board_position &pos) {
        read_board_bits(pos.squares);
        std::uint64_t own_seen = 0, enemy_seen = 0, kings = 0;
        for (std::size_t w = 0; w < words_; ++w) {
            const std::uint64_t playing = masks_.playing.at(w);
            own_seen |= bits_.own.at(w) & playing;
            enemy_seen |= bits_.enemy.at(w) & playing;
            kings |= bits_.own.at(w) & ~bits_.men.at(w) & playing;
        }
        kings_ = kings != 0;
        if (own_seen == 0 || enemy_seen == 0) {
            const int16 by_pieces = result_by_pieces(pos);
            if (by_pieces != game_on) return by_pieces;
        }
        read_men_moves();
        return game_on;
    }

    // The whole board as bits, sixteen squares at a time: bit k for squares[k].
    void read_board_bits(const std::string &squares) {
        const int area = static_cast<int>(squares.size());
        bits_.clear(words_);
        const char other = other_side(side_);
        for (int start = 0; start < area; start += chunk) {
            const row_pieces found =
                pieces_in_row(squares.data() + start, std::min(chunk, area - start), area - start, side_, other);
            const auto word = static_cast<std::size_t>(start / 64);
            const int shift = start % 64;
            bits_.own.at(word) |= found.own << shift;
            bits_.enemy.at(word) |= found.other << shift;
            bits_.empty.at(word) |= found.empty << shift;
            bits_.men.at(word) |= found.own_men << shift;
        }
    }

    // Whether a man can capture, and the steps of the men: a square's
    // neighbour along a direction is a fixed distance away in the bits, and
    // the columns masks keep a move from wrapping round the board's edge.
    void read_men_moves() {
        if (words_ == 1) read_men_moves_in([](const padded_bits &bits, std::size_t, int offset) {
            // A board of one word: its neighbours are a shift away.
            const std::uint64_t word = bits.at(0);
            return offset >= 0 ? word >> offset : word << -offset;
        });
        else read_men_moves_in([](const padded_bits &bits, std::size_t w, int offset) { return bits.neighbour(w, offset); });
    }

    template <typename Neighbour>
    void read_men_moves_in(Neighbour neighbour) {
        const int ahead = white_ ? size_ : -size_;
        bool captures = false;
        int steps = 0;
        for (std::size_t w = 0; w < words_; ++w) {
            const std::uint64_t men = bits_.men.at(w) & masks_.playing.at(w);
            if (men == 0) {
                step_left_.at(w) = step_right_.at(w) = 0;
                continue;
            }
            const auto jump = [&](int over, std::uint64_t wrap) {
                return men & wrap & neighbour(bits_.enemy, w, over) & neighbour(bits_.empty, w, 2 * over);
            };
            const std::uint64_t left = masks_.from_second_column.at(w), right = masks_.to_last_but_two.at(w);
            std::uint64_t jumps = jump(ahead - 1, left) | jump(ahead + 1, right);
            if (rules_->men_capture_backward) jumps |= jump(-ahead - 1, left) | jump(-ahead + 1, right);
            captures = captures || jumps != 0;
            step_left_.at(w) = men & masks_.from_first_column.at(w) & neighbour(bits_.empty, w, ahead - 1);
            step_right_.at(w) = men & masks_.to_last_but_one.at(w) & neighbour(bits_.empty, w, ahead + 1);
            steps += bits_set(step_left_.at(w)) + bits_set(step_right_.at(w));
        }
        men_capture_ = captures;
        men_steps_ = steps;
    }

    // The steps of the men, read from the bits, while no piece of the side
    // can capture and it has no king.
    void men_steps_by_rows() {
        if (counting_) {
            counted_ = static_cast<std::size_t>(men_steps_);
            return;
        }
        const int16 ahead = white_ ? 1 : -1;
        for (std::size_t w = 0; w < words_ && !out_->cut_short(); ++w) {
            for (std::uint64_t men = step_left_.at(w) | step_right_.at(w); men != 0 && !out_->cut_short();
                 men &= men - 1) {
                const int bit = std::countr_zero(men);
                const int k = static_cast<int>(w) * 64 + bit;
                const square from{static_cast<int16>(k / size_), static_cast<int16>(k % size_)};
                const auto to_row = static_cast<int16>(from.row + ahead);
                const std::uint64_t mask = std::uint64_t{1} << bit;
                if ((step_left_.at(w) & mask) != 0) emit_step(from, {to_row, static_cast<int16>(from.col - 1)});
                if ((step_right_.at(w) & mask) != 0) emit_step(from, {to_row, static_cast<int16>(from.col + 1)});
            }
        }
    }

    // Copies `pos` onto the framed board and lists the pieces of the side to move.
    void take(const board_position &pos) {
        if (framed_) return;
        framed_ = true;
        const kind_table &kinds = kinds_of_side();
        own_.clear();
        const char *squares = pos.squares.data();
        square_kind *cells = cells_.data();
        for (const playing_square &sq : playing_) {
            const square_kind k = kinds[static_cast<unsigned char>(squares[sq.flat])];
            cells[sq.at] = k;
            if (k == own_man || k == own_king) own_.push_back(sq.at);
        }
        takeable_read_ = false;
    }

    // The other side's pieces off the edge, on even and on odd rows, read
    // when the capture of the most pieces needs them.
    void read_takeable() {
        if (takeable_read_) return;
        takeable_read_ = true;
        takeable_ = {};
        for (std::size_t w = 0; w < words_; ++w)
            for (std::size_t row = 0; row < 2; ++row)
                takeable_[row] += static_cast<std::size_t>(bits_set(bits_.enemy.at(w) & masks_.inside[row][w]));
    }

    const kind_table &kinds_of_side() {
        if (side_ == 'w') return white_kinds;
        if (side_ == 'b') return black_kinds;
        other_kinds_ = kinds_for(side_);
        return other_kinds_;
    }

    // Only whether each side has a piece anywhere matters here.
    static int16 result_by_pieces(const board_position &pos) {
        bool white = false, black = false;
        for (const char ch : pos.squares) {
            white = white || fold(ch) == 'w';
            black = black || fold(ch) == 'b';
        }
        return game_code(white ? 1 : 0, black ? 1 : 0, true);
    }

    // The frame and the tables of a new board size.
    void frame(int16 size) {
        read_ = framed_ = false;
        size_ = size;
        width_ = size + 2;
        cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(width_), blocked);
        square_of_.assign(cells_.size(), square{});
        interior_.assign(cells_.size(), 0);
        playing_.clear();
        for (int16 row = 0; row < size; ++row)
            for (int16 col = 0; col < size; ++col) {
                const int at = (row + 1) * width_ + col + 1;
                square_of_[static_cast<std::size_t>(at)] = {row, col};
                const bool inside = row > 0 && row < size - 1 && col > 0 && col < size - 1;
                interior_[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(inside ? 1 + row % 2 : 0);
                if (is_playing_square(row, col)) playing_.push_back({at, row * size + col});
            }
        for (std::size_t k = 0; k < king_directions.size(); ++k)
            step_[k] = king_directions[k].first * width_ + king_directions[k].second;
        words_ = (static_cast<std::size_t>(size) * static_cast<std::size_t>(size) + 63) / 64;
        masks_.make(size);
    }

    square_kind &kind(int at) { return cells_[static_cast<std::size_t>(at)]; }
    square_kind kind(int at) const { return cells_[static_cast<std::size_t>(at)]; }
    bool is_free(int at) const { return kind(at) == free_square; }
    bool on_far_row(int at) const { return square_of_[static_cast<std::size_t>(at)].row == far_row_; }
    bool flies(bool king) const { return king && kings_fly_; }
    // The directions a piece captures in: a king's four, a man's four or two.
    std::span<const int> capture_steps(bool king) const {
        return king ? std::span<const int>(step_) : men_capture_steps_;
    }
    std::span<const int> move_steps(bool king) const { return king ? std::span<const int>(step_) : men_move_; }

    // The square of the first piece along `step` from `at` (the next square
    // only, for a piece that does not fly).
    int first_piece(int at, int step, bool fly) const {
        int on = at + step;
        if (fly)
            while (is_free(on)) on += step;
        return on;
    }

    bool can_capture_from(int at, bool king) const {
        const bool fly = flies(king);
        for (const int dir : capture_steps(king)) {
            const int over = first_piece(at, dir, fly);
            if (kind(over) == enemy_piece && is_free(over + dir)) return true;
        }
        return false;
    }

    bool can_step_from(int at) const {
        for (const int dir : move_steps(kind(at) == own_king))
            if (is_free(at + dir)) return true;
        return false;
    }

    // ---- captures ----

    // The capture sequences of the piece on `at`, walked depth first with a
    // stack of the squares it stands on (no recursion: a chain can be as
    // long as the enemy pieces are many).
    void captures_of(int at) {
        const square_kind piece = kind(at);
        origin_ = at;
        started_as_man_ = piece == own_man;
        passed_far_row_ = 0;
        kind(at) = free_square;  // the piece is in hand: its square is free to pass
        frames_.clear();
        frames_.push_back({.at = at, .king = piece == own_king, .fly = flies(piece == own_king)});
        while (!frames_.empty()) {
            jump_frame &f = frames_.back();
            const int landing = next_landing(f);
            if (landing != 0) land_on(landing, f.king);
            else leave_square();
        }
        kind(at) = piece;
    }

    // The next square the piece on f.at lands on, taking the pieces in turn
    // along each direction it captures in; 0 when its captures from there
    // are all walked (the last piece taken given back).
    int next_landing(jump_frame &f) {
        if (f.over != 0) {
            if (f.fly && !stopped()) {
                const int on = landing_beyond(f, f.on + f.step);
                if (on != 0) return on;
            }
            give_back(f.over);
            f.over = 0;
        }
        if (stopped()) return 0;
        return take_next(f);
    }

    // Takes the next piece the piece on f.at can capture, and gives the
    // first square it lands on beyond it; 0 when none is left.
    int take_next(jump_frame &f) {
        const std::span<const int> steps = capture_steps(f.king);
        while (f.direction < steps.size()) {
            const int dir = steps[f.direction];
            ++f.direction;
            const int over = first_piece(f.at, dir, f.fly);
            if (kind(over) != enemy_piece || !is_free(over + dir)) continue;
            f.any = true;
            take_piece(over);
            f.over = over;
            if (!f.fly) return over + dir;
            f.step = dir;
            // A flying king lands on any free square beyond the piece it
            // took; where some of them let it capture on, it must land on one
            // of those.
            f.only_going_on = false;
            for (int on = over + dir; is_free(on) && !f.only_going_on && spend(); on += dir)
                f.only_going_on = can_capture_from(on, true);
            return landing_beyond(f, over + dir);
        }
        return 0;
    }

    // The first square from `on` on beyond the piece a flying king took
    // that it may land on; 0 when there is none.
    int landing_beyond(jump_frame &f, int on) const {
        for (; is_free(on); on += f.step)
            if (!f.only_going_on || can_capture_from(on, true)) return f.on = on;
        return 0;
    }

    // The piece lands on `at`: the sequence ends there, or goes on from there.
    void land_on(int at, bool king) {
        if (!spend()) return;
        const std::size_t made = landings_.size();
        bool probing = false;
        if (following_) {
            const square to = square_of_[static_cast<std::size_t>(at)];
            if (made < path_.size() && to != path_[made]) return;
            if (made == path_.size()) {
                const square from = made == 0 ? square_of_[static_cast<std::size_t>(origin_)] : landings_.back();
                if (!rules_->majority_capture) return steps_->push_back({from, to});
                probing = true;  // offered once a sequence through it takes the most
                probe_found_ = halted_ = false;
                probed_step_ = {from, to};
            }
        }
        landings_.push_back(square_of_[static_cast<std::size_t>(at)]);
        const bool arrives = !king && on_far_row(at);
        bool goes_on = true;
        bool passed = false;
        if (arrives) {
            switch (rules_->crown) {
            case crowning::at_once: king = true; break;
            case crowning::ends_the_turn: goes_on = false; break;
            case crowning::at_end_of_turn: passed = true; break;
            case crowning::if_turn_ends_there: break;
            }
        }
        if (passed) ++passed_far_row_;
        if (!goes_on) finish_capture(at, king);
        if (!goes_on || explored_before(at, king) || falls_short(at, king)) return leave_landing(passed, probing);
        frames_.push_back({.at = at, .king = king, .fly = flies(king), .passed_row = passed, .probing = probing});
    }

    // The piece's captures from the square on top of the stack are all
    // walked: where it had none, the sequence ends there.
    void leave_square() {
        const jump_frame &f = frames_.back();
        const int at = f.at;
        const bool king = f.king, any = f.any, passed = f.passed_row, probing = f.probing;
        frames_.pop_back();
        if (frames_.empty()) return;  // the square the piece started on
        if (!any) finish_capture(at, king);
        leave_landing(passed, probing);
    }

    void leave_landing(bool passed, bool probing) {
        if (passed) --passed_far_row_;
        landings_.pop_back();
        if (probing && probe_found_) steps_->push_back(probed_step_);
        if (probing) probe_found_ = halted_ = false;
    }

    // Under the capture of the most pieces: true when the sequence cannot
    // take as many pieces as one met already, however it goes on from `at`.
    // No piece on the board's edge can be taken; a man (not crowned on the
    // way) lands on rows of one parity, and takes only pieces on the others.
    bool falls_short(int at, bool king) const {
        const std::size_t taken = taken_at_.size();
        if (!rules_->majority_capture || taken >= best_) return false;
        std::size_t more = takeable_[0] + takeable_[1] - taken;
        if (!king && rules_->crown != crowning::at_once) {
            const std::size_t row = 1 - static_cast<std::size_t>(square_of_[static_cast<std::size_t>(at)].row % 2);
            more = takeable_[row] - taken_by_row_[row];
        }
        return taken + more < best_;
    }

    // `work` steps of the walk's work (one by default), false past the work allowed.
    bool spend(std::uint64_t work = 1) {
        steps_taken_ += work;
        if (steps_taken_ <= steps_allowed_) return true;
        over_budget_ = halted_ = true;
        return false;
    }

    // True when the piece already stood on `at`, as a king or not, with the
    // same pieces taken, earlier in this walk: the turns on from there were
    // all met then.  Remembered only in a walk that runs long, so that the
    // usual position pays nothing for it.  Only under the sets that count captures of the same
    // pieces in another order as the same turn, where they were the same
    // turns (the same start, end and pieces): the capture of the most
    // pieces, as the largest capture met is kept, loses nothing either.
    bool explored_before(int at, bool king) {
        if (steps_taken_ < steps_before_remembering || !rules_->dedupe_equal_captures || taken_at_.size() < 2 ||
            following_ || visited_.kept() >= states_remembered)
            return false;
        // Sorting the pieces taken costs as many steps: a long chain's is work too.
        if (!spend(taken_at_.size())) return true;
        const int where = 2 * at + (passed_far_row_ > 0 ? 1 : 0);
        const std::uint64_t key = taken_key_ ^ square_key(origin_ * 2 * board_cells_bound + where) ^ (king ? 1 : 0);
        sorted_taken_.assign(taken_at_.begin(), taken_at_.end());
        return visited_.seen_before(key, origin_, where, king, sorted_taken_);
    }

    void take_piece(int over) {
        ++taken_by_row_[interior_[static_cast<std::size_t>(over)] - 1u];  // a piece taken is off the edge
        taken_at_.push_back(over);
        captured_.push_back(square_of_[static_cast<std::size_t>(over)]);
        taken_key_ ^= square_key(over);
        kind(over) = rules_->taken_removed_at_once ? free_square : taken_piece;
    }

    void give_back(int over) {
        --taken_by_row_[interior_[static_cast<std::size_t>(over)] - 1u];
        kind(over) = enemy_piece;
        taken_at_.pop_back();
        captured_.pop_back();
        taken_key_ ^= square_key(over);
    }

    // A complete capture sequence ending on `at`, the piece a king there or not.
    void finish_capture(int at, bool king) {
        const bool crowned =
            started_as_man_ && (king || passed_far_row_ > 0 || (rules_->crown != crowning::at_once && on_far_row(at)));
        const std::size_t taken = taken_at_.size();
        if (following_) return follow_capture(crowned, taken);
        if (rules_->majority_capture) {
            if (taken < best_) return;
            if (taken > best_) start_over(taken);
        }
        if (!counting_ && out_->size() >= most_ && taken == best_) return out_->set_cut_short();
        if (rules_->dedupe_equal_captures) {
            if (!spend(taken)) return;
            const std::uint64_t key = taken_key_ ^ square_key(origin_ * board_cells_bound + at) ^ (crowned ? 1 : 0);
            sorted_taken_.assign(taken_at_.begin(), taken_at_.end());
            if (seen_.seen_before(key, origin_, at, crowned, sorted_taken_)) return;
        }
        emit(square_of_[static_cast<std::size_t>(origin_)], square_of_[static_cast<std::size_t>(at)], crowned);
    }

    // A sequence met while following a turn: the turn followed, when it
    // ends where the landings followed do; else a way on from them.
    void follow_capture(bool crowned, std::size_t taken) {
        if (probe_found_ || landings_.size() < path_.size() || (rules_->majority_capture && taken < best_)) return;
        if (landings_.size() > path_.size()) probe_found_ = halted_ = true;
        else emit(square_of_[static_cast<std::size_t>(origin_)], landings_.back(), crowned);
    }

    // A capture of more pieces than any listed: those are no turns.
    void start_over(std::size_t taken) {
        best_ = taken;
        seen_.clear();
        counted_ = 0;
        if (!counting_) out_->clear(size_);
    }

    // ---- moves without a capture ----

    // The steps of the piece on `at`; false when it has none.
    bool steps_of(int at) {
        const bool king = kind(at) == own_king;
        const bool fly = flies(king);
        origin_ = at;
        bool any = false;
        for (const int dir : move_steps(king)) {
            for (int to = at + dir; is_free(to) && !stopped(); to += dir) {
                any = true;
                if (counting_) ++counted_;
                else emit_step(square_of_[static_cast<std::size_t>(at)], square_of_[static_cast<std::size_t>(to)]);
                if (!fly) break;
            }
        }
        return any;
    }

    void emit_step(square from, square to) {
        landings_.assign(1, to);
        const bool crowned = to.row == far_row_ && is_man(original_->at(flat(from)));
        emit(from, to, crowned);
        landings_.clear();
    }

    // ---- the turns found ----

    // Whether the walk can end: the list holds all it may, and (under the
    // capture of the most pieces) no longer capture can replace its turns.
    bool stopped() const {
        // Past the work allowed, or the step probed is known to be taken:
        // no need to go on under it.
        if (halted_) return true;
        if (counting_ || !out_->cut_short()) return false;
        return !rules_->majority_capture || best_ >= takeable_[0] + takeable_[1];
    }

    std::size_t flat(square s) const {
        return static_cast<std::size_t>(s.row) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(s.col);
    }

    void emit(square from_square, square to_square, bool crowned) {
        if (counting_) {
            ++counted_;
            return;
        }
        if (out_->size() >= most_) return out_->set_cut_short();
        const std::string &before = *original_;
        const std::size_t from = flat(from_square), dest = flat(to_square);
        const char piece = before[from];
        after_[from] = '.';
        for (const square t : captured_) after_[flat(t)] = '.';
        after_[dest] = crowned ? as_king(piece) : piece;
        out_->add(from_square, landings_, captured_, crowned, after_);
        after_[from] = before[from];
        after_[dest] = before[dest];
        for (const square t : captured_) after_[flat(t)] = before[flat(t)];
    }

    const rule_set *rules_ = nullptr;
    int16 size_ = -1;
    int width_ = 0;
    char side_ = 'w';
    int far_row_ = 0;
    bool kings_fly_ = true;
    std::array<int, 4> step_{};           // king_directions as steps on the framed board
    std::span<const int> men_move_;       // the side to move's forward steps
    std::span<const int> men_capture_steps_;  // and the steps its men capture in
    kind_table other_kinds_{};            // for a side letter other than 'w' and 'b'
    // The framed board, of an enum type and not of a character type, so
    // that a square written is known to change nothing else the walk reads.
    std::vector<square_kind> cells_;
    std::vector<square> square_of_;
    std::vector<playing_square> playing_;  // row by row
    std::vector<int> own_;                // those holding a piece of the side to move
    std::vector<int> capturers_;          // and of those, the ones that can capture
    std::vector<std::uint8_t> interior_;  // by square: 0 on the board's edge, else 1 + its row's parity
    // The other side's pieces off the edge, on even and on odd rows: the
    // most a capture can take.
    std::array<std::size_t, 2> takeable_{};
    bool takeable_read_ = false;
    turn_list moves_;  // the moves of a turn followed

    // The position read last, and whether the framed board holds it.
    bool read_ = false, framed_ = false;
    std::string read_squares_;
    char read_side_ = 'w';
    bool read_backward_ = true;  // its men capture backward
    int16 read_result_ = game_on;

    // The board as bits, and the men's steps found in them.
    static constexpr int chunk = 16;
    std::size_t words_ = 0;  // the words a board of size_ takes
    board_bits bits_;
    column_masks masks_;
    board_words step_left_{}, step_right_{};
    bool white_ = true;
    bool kings_ = false;        // the side to move has a king
    bool men_capture_ = false;  // a man of it can capture
    int men_steps_ = 0;         // the steps its men have

    // The sequence being walked.
    int origin_ = 0;
    bool started_as_man_ = false;
    int passed_far_row_ = 0;
    std::vector<jump_frame> frames_;
    std::vector<square> landings_, captured_;
    std::vector<int> taken_at_, sorted_taken_;
    std::array<std::size_t, 2> taken_by_row_{};  // the pieces taken so far, on even and on odd rows
    std::uint64_t taken_key_ = 0;

    // The turn followed: its piece's square, its landings so far, where the
    // steps beyond them go, and the step beyond them being probed.
    bool following_ = false;
    square path_from_;
    std::span<const square> path_;
    std::vector<turn_step> *steps_ = nullptr;
    bool probe_found_ = false;
    turn_step probed_step_;

    // The turns found.
    turn_list *out_ = nullptr;
    std::size_t most_ = SIZE_MAX;
    bool counting_ = false;
    std::size_t counted_ = 0;
    std::size_t best_ = 0;  // pieces taken by the turns listed, under the capture of the most
    seen_captures seen_;
    // The squares the piece stood on with the pieces it had taken, and the
    // most remembered (some tens of megabytes).
    seen_captures visited_;
    static constexpr std::size_t states_remembered = std::size_t{1} << 18;
    static constexpr std::uint64_t steps_before_remembering = 1024;
    // The walk's work so far, and what it is allowed.
    std::uint64_t steps_taken_ = 0, steps_allowed_ = listing_steps;
    bool over_budget_ = false;
    bool halted_ = false;  // over_budget_ or probe_found_: the walk comes back
    const std::string *original_ = nullptr;
    std::string after_;
};

thread_local national_enumerator shared_enumerator;

}  // namespace

bool listed_as_house(const rule_set &rules) {
    const rule_set &house = house_rules();
    if (&rules == &house) return true;  // the search asks at every node
    return rules.men_capture_backward == house.men_capture_backward && rules.kings_fly == house.kings_fly &&
           rules.majority_capture == house.majority_capture &&
           rules.taken_removed_at_once == house.taken_removed_at_once &&
           rules.king_must_land_to_go_on == house.king_must_land_to_go_on &&
           rules.dedupe_equal_captures == house.dedupe_equal_captures && rules.crown == house.crown;
}

void list_national_turns(const board_position &pos, const rule_set &rules, turn_list &out, std::size_t most,
                         std::uint64_t steps) {
    shared_enumerator.list(pos, rules, out, most, steps);
}

position_outlook national_outlook(const board_position &pos, const rule_set &rules) {
    return shared_enumerator.look(pos, rules);
}

void follow_national_turn(const board_position &pos, const rule_set &rules, square from,
                          std::span<const square> landings, turn_course &out) {
    shared_enumerator.follow(pos, rules, from, landings, out);
}

std::size_t count_national_turns(const board_position &pos, const rule_set &rules) {
    return shared_enumerator.count(pos, rules);
}

step_count count_steps(const board_position &pos, const rule_set &rules) {
    return shared_enumerator.count_steps(pos, rules);
}

}  // namespace lorbo
