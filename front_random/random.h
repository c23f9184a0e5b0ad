// The random player front end: plays the side to move by drawing among the
// moves the rules allow.  get_next_turn, get_next_turn_ij and show_screen,
// the operations the engine calls, are declared in lorbo.h; what they are
// built from is in lorbo::random_player.
#pragma once

#include <cstdint>
#include <ctime>

#include "lorbo.h"

namespace lorbo::random_player {

// ---- The generator -----------------------------------------------------------
// A linear congruential generator with a 16-bit seed yielding 0 to 32767.
constexpr int16 random_max = 32767;

// Seeds the generator with the calendar time in whole seconds, low 16 bits.
void randomize();
// Seeds the generator directly.
void seed_random(std::uint16_t seed);
// num * r / 32768 for the generator's next value r, with a 32-bit product:
// 0 to num - 1 for num >= 1, and 0 for num = 0.
int16 random(int16 num);

// Where randomize() reads the time from; nullptr (the default) is the
// calendar clock.  Tests install a clock of their own to make every draw
// reproducible.
using clock_source = std::time_t (*)();
void set_clock(clock_source clock);

// ---- The square draw -----------------------------------------------------------
// Draws a playing square: a row and a column at random, and on a
// non-playing square the column to its left (column 1 instead of -1).
// Columns that collect two draws come up twice as often as column 7 of an
// odd row on a board of 8; this bias is how the random player plays.
void draw_square(int16 *fi, int16 *fj);

// ---- The key poll ---------------------------------------------------------------
// Reads at most one waiting key (an extended key as its pair of codes) and
// ends the run through exit_game on Escape; any other key is discarded.
void poll_key();

}  // namespace lorbo::random_player
