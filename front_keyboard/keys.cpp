// Key codes and what they do in the two prompts.
#include "console.h"
#include "interf.h"

namespace lorbo::keyboard {

int read_code() {
    const int code = console::read_key();
    return code == console::key_extended ? console::read_key() : code;
}

action action_for(int code, prompt kind) {
    switch (code) {
        case console::key_end:
        case console::key_escape: return action::quit;
        case console::key_enter: return action::pick;
        case console::key_space: return kind == prompt::move ? action::mark_from : action::nothing;
        case console::key_up: return action::up;
        case console::key_down: return action::down;
        case console::key_left: return action::left;
        case console::key_right: return action::right;
        case console::key_insert: return action::save;
        case console::key_delete: return action::reload;
        default: return action::nothing;
    }
}

}  // namespace lorbo::keyboard
