#include "piece_layout.h"

#include <stdexcept>

namespace piece_layout {

namespace {

// Board rows, row 0 first.
std::vector<std::string> board_rows(lorbo::int16 size, const std::vector<piece> &pieces, char filler) {
    std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), filler));
    for (lorbo::int16 i = 0; i < size; ++i)
        for (lorbo::int16 j = 0; j < size; ++j)
            if ((i + j) % 2 == 0) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = '.';
    for (const piece &pc : pieces) {
        if (pc.i < 0 || pc.j < 0 || pc.i >= size || pc.j >= size) throw std::invalid_argument("piece off the board");
        rows[static_cast<std::size_t>(pc.i)][static_cast<std::size_t>(pc.j)] = pc.ch;
    }
    return rows;
}

}  // namespace

std::vector<std::string> picture(lorbo::int16 size, const std::vector<piece> &pieces, char filler) {
    std::vector<std::string> rows = board_rows(size, pieces, filler);
    return {rows.rbegin(), rows.rend()};
}

std::string record(lorbo::int16 size, const std::vector<piece> &pieces, const char *side, int counter, char filler) {
    std::string text = std::to_string(size) + "\n" + side + "\n" + std::to_string(counter) + "\n";
    for (const std::string &row : board_rows(size, pieces, filler)) text += row;
    return text;
}

}  // namespace piece_layout
