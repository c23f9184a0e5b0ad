// A person's turn at the keyboard: the cursor, a piece and its landings
// square by square, a move typed in notation, and the keys for the game.
#include "session.h"

#include <algorithm>

#include "console.h"
#include "full_screen.h"
#include "notation.h"

namespace lorbo::game {

namespace {

namespace screen = console::full_screen;

constexpr int key_ctrl_l = 12;

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

screen::input session::next_input(int ms) {
    if (typed_ahead_.empty()) return screen::wait(ms);
    const int key = typed_ahead_.front();
    typed_ahead_.pop_front();
    return {screen::event::key, key};
}

std::optional<int> session::draw_and_read_key(bool &input_ended) {
    draw();
    const screen::input in = next_input(idle_wait_ms());
    input_ended = in.what == screen::event::input_ended;
    if (in.what != screen::event::key) return std::nullopt;
    return read_key_code(in.key);
}

int session::read_key_code(int key) {
    if (key != console::key_extended) return key;
    const screen::input second = next_input(-1);
    return second.what == screen::event::key ? extended_key + second.key : 0;
}

void session::move_cursor(int key) {
    int up = 0, right = 0;
    switch (key) {
    case extended_key + console::key_up: case 'k': up = 1; break;
    case extended_key + console::key_down: case 'j': up = -1; break;
    case extended_key + console::key_left: case 'h': right = -1; break;
    case extended_key + console::key_right: case 'l': right = 1; break;
    default: return;
    }
    if (options_.flip) up = -up, right = -right;
    const int16 size = history_.now().position.size;
    cursor_used_ = true;
    cursor_.row = static_cast<int16>(std::clamp(cursor_.row + up, 0, size - 1));
    cursor_.col = static_cast<int16>(std::clamp(cursor_.col + right, 0, size - 1));
}

session::step session::common_key(int key) {
    switch (key) {
    case 'q': case 'Q': return step::quit;
    case 'u': take_back(); break;
    case 'r': redo(); break;
    case 'n': new_game(); break;
    case 's': write_pdn(false); break;
    case 'S': write_pdn(true); break;
    case 'p': hand_over_side(); break;
    case '?': show_help(); break;
    case 'i': show_hint(); break;
    case 'e': toggle_evaluation(); break;
    case 'a': analyse_game(); break;
    case 'E': edit_position(); break;
    default: break;
    }
    return step::go_on;
}

session::step session::person_key(int key) {
    const bool play_key = key == console::key_space || key == console::key_enter || key == '\n';
    if (review_key(key)) return step::go_on;
    if (review_ && key == console::key_escape) {
        review_.reset();
        return step::go_on;
    }
    if (review_ && (play_key || key == ':')) {
        if (!leave_review_to_play()) return step::go_on;
        // The key goes on to pick or type; the take-back's message stays with it.
        const std::string taken_back = message_;
        const step next = person_key(key);
        if (message_.empty() && entry_.has_pick()) message_ = taken_back;
        return next;
    }
    if (key == 'u' || key == 'r' || key == 'n') review_.reset();
    if (play_key && hold_only_capture_) {
        hold_only_capture_ = false;
        message_.clear();
        return step::go_on;
    }
    if (play_key) return choose_square();
    if (key == console::key_escape) {
        if (!entry_.has_pick()) return step::quit;
        entry_.clear();
        message_.clear();
        return step::go_on;
    }
    if (key >= extended_key || key == 'h' || key == 'j' || key == 'k' || key == 'l') {
        move_cursor(key);
        return step::go_on;
    }
    if (key == key_ctrl_l) return step::go_on;
    if (key == ':') {
        type_move();
        return step::go_on;
    }
    if (key == 'u' || key == 'r' || key == 'n' || key == 'g' || key == 'd') entry_.clear();
    if (key == 'g') resign();
    if (key == 'd') offer_draw();
    return common_key(key);
}

session::step session::choose_square() {
    const game_point now = history_.now();
    const entry_step result = entry_.choose(now.position, turns_, cursor_);
    switch (result.result) {
    case entry_result::refused: message_ = capitalised(result.why) + "."; break;
    case entry_result::picked:
    case entry_result::dropped: message_.clear(); break;
    case entry_result::landed: message_.clear(); return auto_land();
    case entry_result::complete:
        message_.clear();
        finish_turn(result.whole());
        break;
    }
    return step::go_on;
}

// A whole turn typed in notation on the message line, matched against the
// legal turns; Escape gives up.
void session::type_move() {
    // A capture of hundreds of pieces on a large board is written with each
    // of its landings, a few letters each.
    constexpr std::size_t longest_turn = 8192;
    const std::optional<std::string> text =
        edit_line("Move: ", "", "Enter plays it, Escape gives up", false, longest_turn);
    if (!text) {
        message_.clear();
        return;
    }
    written_turn w;
    std::string why;
    const set_notation notation = history_.notation();
    if (notation.parse_turn(*text, w, why)) {
        if (const std::optional<turn_ref> found = turns_.find(notation, w, why)) {
            message_.clear();
            finish_turn(*found);
            return;
        }
    }
    message_ = *text;
    message_.append(": ").append(why).append(".");
}

std::optional<std::string> session::edit_line(const std::string &prompt, std::string text, const std::string &hint,
                                              bool blanks, std::size_t longest) {
    constexpr int backspace = 127, ctrl_h = 8;
    const int lowest = blanks ? ' ' : ' ' + 1;
    for (;;) {
        message_ = prompt;
        message_.append(text).append("_   (").append(hint).append(")");
        draw();
        const screen::input in = next_input(clock_wait_ms());
        if (in.what == screen::event::input_ended || flag_fell()) return std::nullopt;
        if (in.what != screen::event::key) continue;
        const int key = read_key_code(in.key);
        if (key == console::key_escape) return std::nullopt;
        if ((key == backspace || key == ctrl_h) && !text.empty()) text.pop_back();
        if (key >= lowest && key < backspace && text.size() < longest) text += static_cast<char>(key);
        if (key == console::key_enter && !text.empty()) return text;
    }
}

// The jumps the person has no choice in, each shown at the pace.
session::step session::auto_land() {
    bool skipping = false;
    while (const std::optional<square> next = entry_.only_next(turns_)) {
        draw();
        skipping = skipping || !pause_unless_key(options_.pace_ms);
        const entry_step result = entry_.choose(history_.now().position, turns_, *next);
        if (result.result == entry_result::complete) {
            finish_turn(result.whole());
            return step::go_on;
        }
        if (result.result != entry_result::landed) break;
    }
    return step::go_on;
}

session::step session::person_turn() {
    const turn_list &listed = turns_.listed();
    if (!cursor_used_) cursor_ = turns_.starts().front();
    const bool only_capture = listed.size() == 1 && listed[0].is_capture() && !entry_.has_pick();
    // Keys typed ahead were meant for this position: the only capture waits
    // for them rather than play itself under them.
    if (only_capture && !hold_only_capture_ && !typed_ahead_.empty()) {
        hold_only_capture_ = true;
        message_ = "The only move is " + history_.notation().turn(listed, 0) + ": Space plays it.";
    }
    if (only_capture && !hold_only_capture_) {
        const turn_ref only{&listed, 0};
        if (message_.empty()) message_ = "The only move: " + history_.notation().turn(listed, 0) + ".";
        for (std::size_t jumps = 0; jumps < only.view().landings.size(); ++jumps) {
            draw_jumps(only, jumps);
            if (!pause_unless_key(options_.pace_ms)) break;
        }
        showing_ = false;
        finish_turn(only);
        return step::go_on;
    }
    bool ended = false;
    const std::optional<int> read = draw_and_read_key(ended);
    if (!read) return ended ? step::quit : step::go_on;
    const int key = *read;
    keep_message_ = false;
    // Nothing is played on a board the person cannot see.
    if (too_small()) return key == 'q' || key == console::key_escape ? step::quit : step::go_on;
    return person_key(key);
}

}  // namespace lorbo::game
