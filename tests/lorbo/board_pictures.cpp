#include "board_pictures.h"

namespace pictures {

lorbo::board_position position(const std::vector<std::string> &rows, char side) {
    lorbo::board_position pos;
    pos.size = static_cast<lorbo::int16>(rows.size());
    pos.side = side;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) pos.squares += *row;
    return pos;
}

lorbo::board_position start_8x8() {
    return position({"-b-b-b-b", "b-b-b-b-", "-b-b-b-b", ".-.-.-.-", "-.-.-.-.", "w-w-w-w-", "-w-w-w-w", "w-w-w-w-"},
                    'w');
}

}  // namespace pictures
