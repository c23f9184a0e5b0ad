// The set-up editor: men and kings of either colour placed and removed on
// the board, the side to move chosen, and a new game started from the
// position once it is playable.
#include "console.h"
#include "full_screen.h"
#include "game_words.h"
#include "session.h"
#include "setup_check.h"
#include "study_words.h"

namespace lorbo::game {

namespace {

namespace screen = console::full_screen;

constexpr const char *setup_keys = "w b W B put  Space remove  c clear  t side to move  Enter play  Escape cancel";
constexpr const char *short_setup_keys = "w b W B put  Space remove  Enter play  Escape cancel";
constexpr const char *first_note = "Set up a position: w b put men, W B kings, Space empties a square.";

bool is_piece_key(int key) { return key == 'w' || key == 'b' || key == 'W' || key == 'B'; }

void put(board_position &pos, square s, char piece) {
    pos.squares[static_cast<std::size_t>(s.row) * static_cast<std::size_t>(pos.size) + static_cast<std::size_t>(s.col)] =
        piece;
}

void clear_board(board_position &pos) {
    for (int16 row = 0; row < pos.size; ++row)
        for (int16 col = first_playing_column(row); col < pos.size; col = static_cast<int16>(col + 2))
            put(pos, {row, col}, '.');
}

}  // namespace

void session::draw_setup(const board_position &edited, const std::string &note) {
    const screen::window_size size = screen::size();
    if (too_small()) {
        screen::show(draw_too_small(edited.size, size.columns, size.lines).render(colour_));
        return;
    }
    screen_text text;
    text.status = "Set-up: " + std::string(side_name(edited.side)) + " to move   " +
                  std::string(history_.rules().title);
    text.players = material_text(edited);
    text.message = note;
    text.help = setup_keys;
    text.short_help = short_setup_keys;
    board_marks cursor_only;
    cursor_only.cursor = cursor_;
    const board_picture board{edited.size, edited.squares, options_.flip, history_.notation().numbered()};
    screen::show(draw_game(board, cursor_only, text, size.columns, size.lines).render(colour_));
}

void session::edit_position() {
    board_position edited = history_.now().position;
    const set_notation notation = history_.notation();
    std::string note = first_note;
    if (cursor_.row < 0 || cursor_.col < 0 || cursor_.row >= edited.size || cursor_.col >= edited.size)
        cursor_ = {0, 0};
    cursor_used_ = true;
    for (;;) {
        draw_setup(edited, note);
        // The game's clock goes on meanwhile: its flag falls, and the set-up stays open.
        const screen::input in = next_input(clock_wait_ms());
        (void)flag_fell();
        if (in.what == screen::event::input_ended) return;
        if (in.what != screen::event::key) continue;
        const int key = read_key_code(in.key);
        note.clear();
        if (key == console::key_escape) {
            message_ = "The set-up is left: the game goes on.";
            return;
        }
        if (key == console::key_enter || key == '\n') {
            const std::string fault = setup_fault(edited, history_.rules(), notation);
            if (fault.empty()) break;
            note = "Not playable: " + fault + ".";
            continue;
        }
        const bool playing = is_playing_square(cursor_.row, cursor_.col);
        if (is_piece_key(key) || key == console::key_space || key == '.') {
            if (playing) put(edited, cursor_, is_piece_key(key) ? static_cast<char>(key) : '.');
            else note = "Pieces stand only on the dark squares.";
        } else if (key == 'c') {
            clear_board(edited);
        } else if (key == 't' || key == '\t') {
            edited.side = other_side(edited.side);
        } else {
            move_cursor(key);
        }
    }
    start_game_from({edited, 0});
    list_turns();
    message_ = "A new game from the set-up position, " + std::string(side_word(edited.side)) + " to move.";
}

}  // namespace lorbo::game
