#include "game_record.h"

#include <cstdint>

namespace lorbo::game {

namespace {

char colour_storage[2] = "w";

void prepare_game_state() {
    if (color == nullptr) color = colour_storage;
}

bool read_into(record_file &file, game_point &out, std::string &why) {
    prepare_game_state();
    if (!file.read(why)) return false;
    out.position = current_position();
    out.counter = step;
    return true;
}

}  // namespace

int16 next_counter(int16 counter) { return counter < INT16_MAX ? static_cast<int16>(counter + 1) : counter; }

bool game_record::read(game_point &out, std::string &why) { return read_into(file_, out, why); }

bool game_record::write(const game_point &point, std::string &why) {
    prepare_game_state();
    load_position(point.position);
    step = point.counter;
    return file_.write(why);
}

bool read_start_record(const std::string &path, game_point &out, std::string &why) {
    record_file start(path);
    return read_into(start, out, why);
}

}  // namespace lorbo::game
