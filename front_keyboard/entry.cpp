// What both prompts share: the cursor, save, reload, quit, and the redraw
// with a message below the board.
#include "interf.h"
#include "record_file.h"

namespace lorbo::keyboard {

namespace {

int16 clamped(int value) {
    if (value < 0) return 0;
    if (value > n - 1) return static_cast<int16>(n - 1);
    return static_cast<int16>(value);
}

// A save refused because the record was replaced since it was read: unless
// a reload takes the new file, the run then ends with that fault even when
// the player quits, so that whoever started it learns that the turn went
// nowhere.
std::string refused_save;

void save(entry_state &state) {
    std::string why;
    if (store(filename, why)) return;
    state.message = "save: " + why;
    if (record_named(filename).replaced()) refused_save = why;
}

[[noreturn]] void quit() {
    if (!refused_save.empty()) exit_with_fault(refused_save);
    exit_game();
}

// A reload that fails leaves the game in memory as it was (restore takes
// nothing over from a bad record), so the prompt goes on as before.
bool reload(entry_state &state) {
    std::string why;
    if (!restore(filename, why)) {
        state.message = "reload: " + why;
        return false;
    }
    refused_save.clear();  // the file read now is the one saves go to
    const int16 middle = static_cast<int16>(n / 2);
    show_screen(middle, middle, -1, -1);
    return true;
}

}  // namespace

entry_state entry_state::centred() {
    entry_state state;
    state.ci = state.cj = static_cast<int16>(n / 2);
    return state;
}

bool apply_shared(action a, entry_state &state) {
    switch (a) {
        case action::up: state.ci = clamped(state.ci - 1); break;
        case action::down: state.ci = clamped(state.ci + 1); break;
        case action::left: state.cj = clamped(state.cj - 1); break;
        case action::right: state.cj = clamped(state.cj + 1); break;
        case action::save: save(state); break;
        case action::reload: return reload(state);
        case action::quit: quit();
        default: break;
    }
    return false;
}

// The keyboard player's show_screen is draw_screen itself; with a message
// the message is drawn in the same frame, before the pause.
void redraw(entry_state &state) {
    draw_screen(state.ci, state.cj, state.vi, state.vj, state.message.c_str());
    state.message.clear();
}

}  // namespace lorbo::keyboard
