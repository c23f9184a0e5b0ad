#include "quiet_console.h"

#include "console.h"

namespace console {

void start() {}
void finish() {}
void set_interrupt_status(int) {}
void clear_screen() {}
void set_color(int) {}
void print(const char *, ...) {}
void new_line() {}
void move_cursor(int, int) {}
void flush() {}
void pause_ms(int) {}
bool key_waiting() { return false; }
int read_key() { throw quiet_console::game_over{}; }

}  // namespace console
