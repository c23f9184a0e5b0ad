// Each side's pieces are scored from that side's point of view and the two
// sums subtracted:
//   material     men and kings;
//   advancement  a man is worth more the nearer it is to crowning;
//   centre       pieces on the middle half of the board;
//   guard        men left on their own home row keep the other side's men
//                from crowning there;
//   mobility     empty squares a man could step to and a king could reach;
//   tempo        a little for the side to move;
//   trading      the side ahead gains by exchanging down.
#include "evaluate.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace lorbo::search {

namespace {

constexpr int advancement_weight = 24;  // a man one row from crowning
constexpr int centre_man = 4;
constexpr int centre_king = 10;
constexpr int guard_man = 10;
constexpr int man_mobility = 2;
constexpr int king_mobility = 1;
constexpr int tempo = 4;
constexpr int trade_weight = 200;

constexpr std::array<std::array<int, 2>, 4> diagonals{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

struct side_sum {
    int material = 0;
    int positional = 0;
    int pieces = 0;
    int men = 0;
};

// What depends on the board size alone, worked out once per size: the
// worth of standing on each square, apart from mobility.
struct size_tables {
    int size = -1;
    std::array<std::vector<int>, 2> man_place;  // white's men, black's men; by square
    std::vector<int> king_place;                // by square
};

const size_tables &tables_for(int n) {
    thread_local size_tables t;
    if (t.size == n) return t;
    t.size = n;
    const auto area = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    for (auto &place : t.man_place) place.assign(area, 0);
    t.king_place.assign(area, 0);
    // The middle half, the same seen from either side.
    const auto in_middle = [n](int k) { return 2 * std::abs(2 * k - (n - 1)) < n; };
    // Grows with the square of the distance covered: the last rows count most.
    const auto advancement = [n](int advance) { return n > 2 ? advancement_weight * advance * advance / ((n - 2) * (n - 2)) : 0; };
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(n) + static_cast<std::size_t>(col);
            const bool central = in_middle(row) && in_middle(col);
            for (const int colour : {0, 1}) {
                const int advance = colour == 0 ? row : n - 1 - row;
                t.man_place[static_cast<std::size_t>(colour)][index] =
                    advancement(advance) + (central ? centre_man : 0) + (advance == 0 ? guard_man : 0);
            }
            t.king_place[index] = central ? centre_king : 0;
        }
    }
    return t;
}

class scorer {
public:
    explicit scorer(const board_position &pos) : squares_(pos.squares.data()), n_(pos.size), tables_(tables_for(pos.size)) {}

    void add_piece(int row, int col) {
        switch (at(row, col)) {
        case 'w': return add_man(white_, 0, row, col);
        case 'b': return add_man(black_, 1, row, col);
        case 'W': return add_king(white_, row, col);
        case 'B': return add_king(black_, row, col);
        default: return;
        }
    }

    int for_side(char side) const {
        side_sum mine = side == 'w' ? white_ : black_;
        side_sum theirs = side == 'w' ? black_ : white_;
        // A home row guards only while the other side still has men to crown.
        if (theirs.men == 0) mine.positional -= guard_men(side == 'w' ? 0 : n_ - 1, side == 'w' ? 'w' : 'b');
        if (mine.men == 0) theirs.positional -= guard_men(side == 'w' ? n_ - 1 : 0, other_side(side));
        const int lead = mine.material - theirs.material;
        const int trading = lead * trade_weight / (100 * (mine.pieces + theirs.pieces) + 400);
        return lead + trading + mine.positional - theirs.positional + tempo;
    }

private:
    // colour: 0 for white, whose men move up the rows, 1 for black.
    void add_man(side_sum &sum, int colour, int row, int col) {
        ++sum.pieces;
        ++sum.men;
        sum.material += man_value;
        sum.positional += tables_.man_place[static_cast<std::size_t>(colour)][index(row, col)] +
                          man_mobility * empty_steps(row, col, colour == 0 ? 1 : -1);
    }
    void add_king(side_sum &sum, int row, int col) {
        ++sum.pieces;
        sum.material += king_value;
        sum.positional += tables_.king_place[index(row, col)] + king_mobility * king_reach(row, col);
    }
    std::size_t index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(col);
    }
    char at(int row, int col) const { return squares_[row * n_ + col]; }
    bool on_board(int row, int col) const { return row >= 0 && row < n_ && col >= 0 && col < n_; }
    bool empty_at(int row, int col) const { return at(row, col) == '.'; }
    int empty_steps(int row, int col, int forward) const {
        const int to_row = row + forward;
        if (to_row < 0 || to_row >= n_) return 0;
        return (col > 0 && empty_at(to_row, col - 1) ? 1 : 0) + (col + 1 < n_ && empty_at(to_row, col + 1) ? 1 : 0);
    }
    int king_reach(int row, int col) const {
        int count = 0;
        for (const auto &d : diagonals)
            for (int r = row + d[0], c = col + d[1]; on_board(r, c) && empty_at(r, c); r += d[0], c += d[1]) ++count;
        return count;
    }
    int guard_men(int home_row, char man) const {
        int count = 0;
        for (int col = 0; col < n_; ++col)
            if (at(home_row, col) == man) ++count;
        return count * guard_man;
    }

    const char *squares_;
    int n_;
    const size_tables &tables_;
    side_sum white_;
    side_sum black_;
};

}  // namespace

// Pieces stand on the playing squares only: the others are never looked at.
int evaluate(const board_position &pos) {
    scorer score(pos);
    const char *squares = pos.squares.data();
    for (int row = 0; row < pos.size; ++row)
        for (int col = row % 2; col < pos.size; col += 2)
            if (squares[row * pos.size + col] != '.') score.add_piece(row, col);
    return score.for_side(pos.side);
}

}  // namespace lorbo::search
