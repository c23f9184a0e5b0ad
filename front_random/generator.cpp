// The pseudo-random generator of the random player: the classic linear
// congruential one, state * 1103515245 + 12345 in 32-bit unsigned
// arithmetic, whose bits 16 to 30 give the value 0 to 32767.
#include <cstdint>

#include "random.h"

namespace lorbo::random_player {

namespace {

std::uint32_t generator_state = 1;
clock_source current_clock = nullptr;  // nullptr: the calendar clock

int16 next_value() {
    generator_state = generator_state * 1103515245u + 12345u;
    return static_cast<int16>((generator_state >> 16) & 0x7FFFu);
}

}  // namespace

void seed_random(std::uint16_t seed) { generator_state = seed; }

void randomize() {
    const std::time_t now = current_clock != nullptr ? current_clock() : std::time(nullptr);
    seed_random(static_cast<std::uint16_t>(now & 0xFFFF));
}

void set_clock(clock_source clock) { current_clock = clock; }

int16 random(int16 num) {
    const std::int32_t product = static_cast<std::int32_t>(num) * next_value();
    return static_cast<int16>(product / 32768);
}

}  // namespace lorbo::random_player
