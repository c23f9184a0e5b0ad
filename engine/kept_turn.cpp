#include "kept_turn.h"

#include "pieces.h"

namespace lorbo {

namespace {

std::size_t index_of(square s, int16 size) {
    return static_cast<std::size_t>(s.row) * static_cast<std::size_t>(size) + static_cast<std::size_t>(s.col);
}

}  // namespace

kept_turn kept_turn::of(const board_position &pos, const turn_view &t) {
    kept_turn kept{t.from, {t.landings.begin(), t.landings.end()}, {t.captured.begin(), t.captured.end()}, false};
    const char before = pos.at(t.from.row, t.from.col);
    kept.crowned = is_man(before) && is_king(t.board[index_of(t.to(), pos.size)]);
    return kept;
}

// The piece leaves its square before it lands: a king's capture may end
// where it began.
std::string board_after(const board_position &pos, const kept_turn &t) {
    std::string board = pos.squares;
    const char piece = board[index_of(t.from, pos.size)];
    board[index_of(t.from, pos.size)] = '.';
    for (const square s : t.captured) board[index_of(s, pos.size)] = '.';
    board[index_of(t.landings.back(), pos.size)] = t.crowned ? as_king(piece) : piece;
    return board;
}

}  // namespace lorbo
