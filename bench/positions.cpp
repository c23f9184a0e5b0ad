#include "positions.h"

#include "piece_layout.h"

namespace positions {

using lorbo::int16;
using piece_layout::piece;

picture starting(int16 size) {
    std::vector<piece> pieces;
    const int men_rows = size / 2 - 1;
    for (int16 i = 0; i < size; ++i)
        for (int16 j = static_cast<int16>(i % 2); j < size; j = static_cast<int16>(j + 2)) {
            if (i < men_rows) pieces.push_back({i, j, 'w'});
            else if (i >= size - men_rows) pieces.push_back({i, j, 'b'});
        }
    return piece_layout::picture(size, pieces);
}

picture kings_and_captures_8() {
    return {
        "-.-b-.-.",
        ".-.-B-.-",
        "-b-.-w-.",
        "W-.-.-b-",
        "-.-b-W-.",
        ".-w-.-.-",
        "-b-.-.-W",
        "w-.-.-.-",
    };
}

picture kings_and_captures(int16 size) {
    std::vector<piece> pieces;
    for (int16 i = 0; i + 2 < size; i = static_cast<int16>(i + 6))
        for (int16 j = 0; j + 2 < size; j = static_cast<int16>(j + 6)) {
            pieces.push_back({i, j, 'W'});
            pieces.push_back({static_cast<int16>(i + 2), static_cast<int16>(j + 2), 'b'});
        }
    return piece_layout::picture(size, pieces);
}

picture king_with_landings(int16 size) {
    std::vector<piece> pieces = {{0, 0, 'W'}, {1, 1, 'b'}};
    // From landing (k, k) the king could capture a man on (k + 1, k - 1)
    // when (k + 2, k - 2) is empty: every fourth landing gets one.
    for (int16 k = 4; k + 2 < size; k = static_cast<int16>(k + 4))
        pieces.push_back({static_cast<int16>(k + 1), static_cast<int16>(k - 1), 'b'});
    return piece_layout::picture(size, pieces);
}

}  // namespace positions
