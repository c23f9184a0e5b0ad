// A small program on the console layer, run by the terminal tests in tmux.
//
//   console_demo palette        a tall frame, then a shorter one in all 16
//                               colours with the cursor left on line 2,
//                               column 7; ends (via finish) on any key
//   console_demo keys [app]     shows the code of every key read on line 2
//                               (in application cursor mode with "app");
//                               returns from main after 'q' or at end of input
//   console_demo wait PIDFILE   draws two lines, writes its pid, reads keys
//                               until the input ends (a signal ends it)
//   console_demo exit1          draws two lines and calls exit(1) unflushed
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console.h"

namespace {

constexpr char palette_digits[] = "0123456789ABCDEF";

int show_palette() {
    console::start();
    console::clear_screen();
    console::set_color(console::color_red);
    for (int line = 0; line < 12; ++line) {
        console::print("%s", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
        console::new_line();
    }
    console::pause_ms(50);

    console::clear_screen();
    console::set_color(console::color_white);
    console::print("palette");
    console::new_line();
    for (int palette = 0; palette < 16; ++palette) {
        console::set_color(palette);
        console::print("%c", palette_digits[palette]);
    }
    console::new_line();
    console::set_color(console::color_white);
    console::print("turn: %d", 5);
    console::move_cursor(3, 8);
    console::print("message");
    console::move_cursor(7, 2);
    console::read_key();
    console::finish();
    return 0;
}

int show_keys(bool application_cursor) {
    console::start();
    if (application_cursor) console::print("\x1b[?1h");
    console::clear_screen();
    console::set_color(console::color_white);
    console::print("ready");
    console::new_line();
    for (;;) {
        const int code = console::read_key();
        if (code == console::key_end) break;
        console::print("%d ", code);
        if (code == 'q') break;
    }
    console::print("done");
    if (application_cursor) console::print("\x1b[?1l");
    return 0;  // the exit handler flushes and leaves the cursor below
}

int wait_for_signal(const char *pid_file) {
    console::start();
    console::clear_screen();
    console::print("waiting for a signal");
    console::new_line();
    console::print("pid %d", static_cast<int>(getpid()));
    console::flush();
    if (FILE *out = std::fopen(pid_file, "w")) {
        std::fprintf(out, "%d\n", static_cast<int>(getpid()));
        std::fclose(out);
    }
    while (console::read_key() != console::key_end) {
    }
    console::finish();
    return 0;
}

[[noreturn]] void exit_unflushed() {
    console::start();
    console::clear_screen();
    console::print("leaving");
    console::new_line();
    console::print("with status 1");
    std::exit(1);
}

}  // namespace

int main(int argc, char **argv) {
    const char *mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "palette") == 0) return show_palette();
    if (std::strcmp(mode, "keys") == 0) return show_keys(argc > 2 && std::strcmp(argv[2], "app") == 0);
    if (std::strcmp(mode, "wait") == 0 && argc > 2) return wait_for_signal(argv[2]);
    if (std::strcmp(mode, "exit1") == 0) exit_unflushed();
    std::fprintf(stderr, "usage: console_demo palette | keys [app] | wait PIDFILE | exit1\n");
    return 2;
}
