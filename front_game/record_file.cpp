#include "record_file.h"

#include <cstdint>

namespace lorbo::game {

namespace {

char colour_storage[2] = "w";

void prepare_game_state() {
    if (color == nullptr) color = colour_storage;
}

}  // namespace

int16 next_counter(int16 counter) { return counter < INT16_MAX ? static_cast<int16>(counter + 1) : counter; }

bool read_record(const std::string &path, game_point &out, std::string &why) {
    prepare_game_state();
    if (!restore(path.c_str(), why)) return false;
    out.position = current_position();
    out.counter = step;
    return true;
}

bool write_record(const std::string &path, const game_point &point, std::string &why) {
    prepare_game_state();
    load_position(point.position);
    step = point.counter;
    return store(path.c_str(), why);
}

}  // namespace lorbo::game
