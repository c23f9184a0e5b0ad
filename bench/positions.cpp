#include "positions.h"

#include <cstring>

namespace positions {

namespace {

char color_storage[2];
char filename_storage[255];

bool playing(std::size_t row, std::size_t column) { return (row + column) % 2 == 0; }

// An empty board of `size` in picture form: '.' on playing squares.
picture empty(lorbo::int16 size) {
    const auto side = static_cast<std::size_t>(size);
    picture rows(side, std::string(side, '-'));
    for (std::size_t r = 0; r < side; ++r)
        for (std::size_t c = 0; c < side; ++c)
            if (playing(side - 1 - r, c)) rows[r][c] = '.';
    return rows;
}

// Sets board square (i, j) of a picture.
void put(picture &rows, lorbo::int16 i, lorbo::int16 j, char piece) {
    rows[rows.size() - 1 - static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = piece;
}

}  // namespace

picture starting(lorbo::int16 size) {
    picture rows = empty(size);
    const int men_rows = size / 2 - 1;
    for (lorbo::int16 i = 0; i < size; ++i)
        for (lorbo::int16 j = static_cast<lorbo::int16>(i % 2); j < size; j = static_cast<lorbo::int16>(j + 2)) {
            if (i < men_rows) put(rows, i, j, 'w');
            else if (i >= size - men_rows) put(rows, i, j, 'b');
        }
    return rows;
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

picture kings_and_captures(lorbo::int16 size) {
    picture rows = empty(size);
    for (lorbo::int16 i = 0; i + 2 < size; i = static_cast<lorbo::int16>(i + 6))
        for (lorbo::int16 j = 0; j + 2 < size; j = static_cast<lorbo::int16>(j + 6)) {
            put(rows, i, j, 'W');
            put(rows, static_cast<lorbo::int16>(i + 2), static_cast<lorbo::int16>(j + 2), 'b');
        }
    return rows;
}

picture king_with_landings(lorbo::int16 size) {
    picture rows = empty(size);
    put(rows, 0, 0, 'W');
    put(rows, 1, 1, 'b');
    // From landing (k, k) the king could capture a man on (k + 1, k - 1)
    // when (k + 2, k - 2) is empty: every fourth landing gets one.
    for (lorbo::int16 k = 4; k + 2 < size; k = static_cast<lorbo::int16>(k + 4))
        put(rows, static_cast<lorbo::int16>(k + 1), static_cast<lorbo::int16>(k - 1), 'b');
    return rows;
}

void clear() {
    lorbo::release_step_matrix();
    lorbo::release_board();
}

void reset_squares(const picture &rows, const char *side) {
    for (lorbo::int16 i = 0; i < lorbo::n; ++i)
        std::memcpy(lorbo::p[i], rows[static_cast<std::size_t>(lorbo::n - 1 - i)].data(), static_cast<std::size_t>(lorbo::n));
    std::strcpy(lorbo::color, side);
    lorbo::step = 0;
}

void set(const picture &rows, const char *side) {
    clear();
    lorbo::n = static_cast<lorbo::int16>(rows.size());
    lorbo::p = new char *[rows.size()];
    for (std::size_t i = 0; i < rows.size(); ++i) lorbo::p[i] = new char[rows.size()];
    lorbo::color = color_storage;
    lorbo::filename = filename_storage;
    std::strcpy(lorbo::filename, "lorbo.sav");
    reset_squares(rows, side);
    lorbo::allocate_step_matrix();
}

}  // namespace positions
