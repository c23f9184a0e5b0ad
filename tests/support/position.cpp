#include "position.h"

#include <cstring>
#include <stdexcept>

namespace position {

namespace {
char color_storage[2];
char filename_storage[255];
}  // namespace

void clear() {
    lorbo::release_step_matrix();
    lorbo::release_board();
}

void set(const std::vector<std::string> &picture, const char *side, lorbo::int16 counter) {
    clear();
    const auto size = static_cast<lorbo::int16>(picture.size());
    lorbo::n = size;
    lorbo::p = new char *[picture.size()];
    for (lorbo::int16 i = 0; i < size; ++i) {
        const std::string &row = picture[static_cast<std::size_t>(size - 1 - i)];
        if (row.size() != picture.size()) throw std::invalid_argument("picture is not square: " + row);
        lorbo::p[i] = new char[picture.size()];
        std::memcpy(lorbo::p[i], row.data(), row.size());
    }
    lorbo::color = color_storage;
    std::strcpy(lorbo::color, side);
    lorbo::filename = filename_storage;
    std::strcpy(lorbo::filename, "lorbo.sav");
    lorbo::step = counter;
    lorbo::allocate_step_matrix();
}

std::vector<std::string> picture() {
    std::vector<std::string> rows;
    for (lorbo::int16 i = static_cast<lorbo::int16>(lorbo::n - 1); i >= 0; --i)
        rows.emplace_back(lorbo::p[i], static_cast<std::size_t>(lorbo::n));
    return rows;
}

std::vector<lorbo::cell> entries(lorbo::int16 i, lorbo::int16 j) {
    std::vector<lorbo::cell> found;
    for (lorbo::int16 k = 0; k < 2 * lorbo::n; ++k)
        if (!lorbo::step_matrix[i][j][k].is_null()) found.push_back(lorbo::step_matrix[i][j][k]);
    return found;
}

}  // namespace position
