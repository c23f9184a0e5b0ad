// One run: read the record, play one turn, write the record back.
#include <cstdio>
#include <cstring>

#include "console.h"
#include "lorbo.h"

namespace lorbo {

namespace {

char color_storage[2];
char filename_storage[255];

void report(const char *program, const std::string &why) { std::fprintf(stderr, "%s: %s\n", program, why.c_str()); }

}  // namespace

int run_one_turn(const char *program) {
    color = color_storage;
    filename = filename_storage;
    std::strcpy(filename, "lorbo.sav");
    p = nullptr;

    std::string why;
    if (!restore(filename, why)) {
        report(program, why);
        return exit_bad_record;
    }
    allocate_step_matrix();
    console::start();

    int16 played = 0;
    do {
        played = do_step();
        show_screen(static_cast<int16>(n / 2), static_cast<int16>(n / 2), -1, -1);
    } while (played == 0);

    // The counter is a signed 16-bit number: at its largest it stays there
    // rather than wrapping to a negative turn number.
    if (step < INT16_MAX) ++step;
    const bool saved = store(filename, why);
    console::finish();
    if (!saved) {
        report(program, why);
        return exit_bad_record;
    }
    return exit_played;
}

}  // namespace lorbo
