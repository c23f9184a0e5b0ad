#include "start.h"

namespace lorbo::search {

board_position starting_position(int16 size) {
    board_position pos;
    pos.size = size;
    pos.side = 'w';
    const int men_rows = size > 2 ? (size - 2) / 2 : 0;
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            char square = is_playing_square(static_cast<int16>(row), static_cast<int16>(col)) ? '.' : '-';
            if (square == '.' && row < men_rows) square = 'w';
            if (square == '.' && row >= size - men_rows) square = 'b';
            pos.squares.push_back(square);
        }
    return pos;
}

}  // namespace lorbo::search
