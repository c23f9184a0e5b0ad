// Position keys: one random 64-bit number per (square, piece) and one for
// black to move, XORed together.  A turn changes the key by its from and to
// squares and the pieces it takes, so a child's key costs no board scan.
#pragma once

#include <cstdint>
#include <vector>

#include "turns.h"

namespace lorbo::search {

class zobrist_keys {
public:
    // Keys for boards of `size`; the same size always gives the same keys.
    explicit zobrist_keys(int16 size = 0);
    int16 size() const { return size_; }

    std::uint64_t of(const board_position &pos) const;
    // The key of after(pos, t), from the key of pos.
    std::uint64_t after(std::uint64_t key, const board_position &pos, const turn_view &t) const;

private:
    std::uint64_t piece_key(int16 row, int16 col, char piece) const;

    int16 size_ = 0;
    std::vector<std::uint64_t> keys_;  // four per square: w b W B
    std::uint64_t black_to_move_ = 0;
};

}  // namespace lorbo::search
