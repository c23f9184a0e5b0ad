#include "screen_layout.h"

#include <algorithm>

#include "notation.h"

namespace lorbo::game {

namespace {

using console::style;

constexpr int board_left = 4;     // row numbers before it
constexpr int board_top = 3;      // status, players and a blank line above
constexpr int square_width = 3;
constexpr int list_gap = 3;       // between the board and the move list
constexpr int min_list_width = 22;
constexpr int lines_below_board = 5;  // column letters, blank, last move, message, help
constexpr int move_list_end = 4;       // lines kept below the move list: blank, last move, message, help

const style dark_square{console::no_colour, console::ansi_green};
const style light_square{console::no_colour, console::ansi_white};
const style last_move_square{console::no_colour, console::ansi_yellow, false, true};
const style picked_square{console::no_colour, console::ansi_magenta, false, false, true};
const style target_square{console::ansi_black, console::ansi_cyan, true};
const style must_capture_square{console::no_colour, console::ansi_red, true, true};
const style heading{console::no_colour, console::no_colour, true};
const style message_style{console::no_colour, console::no_colour, true};

bool is_playing_square(square s) { return lorbo::is_playing_square(s.row, s.col); }

bool contains(const std::vector<square> &list, square s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

char board_char(const board_picture &board, square s) {
    return board.squares[static_cast<std::size_t>(s.row) * static_cast<std::size_t>(board.size) +
                         static_cast<std::size_t>(s.col)];
}

style piece_style(char piece, style square_style) {
    square_style.bold = piece == 'W' || piece == 'B' || square_style.bold;
    if (piece == 'w' || piece == 'W') square_style.foreground = console::ansi_white + console::ansi_bright;
    if (piece == 'b' || piece == 'B') square_style.foreground = console::ansi_black;
    return square_style;
}

void draw_square(console::styled_frame &frame, const board_picture &board, const board_marks &marks, square s) {
    const int column = square_column(board, s) - 1;
    const int line = square_line(board, s);
    if (!is_playing_square(s)) {
        frame.put(column, line, marks.cursor == s ? "[ ]" : "   ", light_square);
        return;
    }
    style background = dark_square;
    if (contains(marks.last_move, s) || contains(marks.captured, s)) background = last_move_square;
    if (contains(marks.must_capture, s)) background = must_capture_square;
    if (contains(marks.targets, s)) background = target_square;
    if (marks.picked == s) background = picked_square;
    const char piece = board_char(board, s);
    std::string shown = " . ";
    if (piece == 'w' || piece == 'b' || piece == 'W' || piece == 'B') shown[1] = piece;
    if (piece == '.' && contains(marks.captured, s)) shown[1] = 'x';
    if (piece == '.' && contains(marks.targets, s)) shown[1] = '+';
    if (marks.cursor == s) shown[0] = '[', shown[2] = ']';
    frame.put(column, line, shown, piece_style(piece, background));
}

void draw_board(console::styled_frame &frame, const board_picture &board, const board_marks &marks) {
    for (int16 row = 0; row < board.size; ++row) {
        const std::string number = std::to_string(row + 1);
        frame.put(board_left - 1 - static_cast<int>(number.size()), square_line(board, {row, 0}), number);
        for (int16 col = 0; col < board.size; ++col) draw_square(frame, board, marks, {row, col});
    }
    const int letters_line = board_top + board.size;
    for (int16 col = 0; col < board.size; ++col) {
        const std::string name = column_name(col);
        frame.put(square_column(board, {0, col}) + 1 - static_cast<int>(name.size()), letters_line, name);
    }
}

void draw_move_list(console::styled_frame &frame, int left, int top, int bottom,
                    const std::vector<std::string> &moves) {
    frame.put(left, top, "Moves", heading);
    const int room = bottom - top;
    if (moves.empty()) {
        frame.put(left, top + 1, "(none yet)");
        return;
    }
    const std::size_t shown = std::min(moves.size(), static_cast<std::size_t>(std::max(room, 0)));
    int line = top + 1;
    for (std::size_t k = moves.size() - shown; k < moves.size(); ++k) frame.put(left, line++, moves[k]);
}

void put_wrapped(console::styled_frame &frame, int line, std::string_view text, const style &how = {}) {
    while (!text.empty() && line < frame.lines()) {
        std::size_t cut = text.size();
        if (cut > static_cast<std::size_t>(frame.columns())) {
            cut = text.rfind(' ', static_cast<std::size_t>(frame.columns()));
            if (cut == std::string_view::npos || cut == 0) cut = static_cast<std::size_t>(frame.columns());
        }
        frame.put(0, line++, text.substr(0, cut), how);
        text.remove_prefix(std::min(text.size(), cut + (cut < text.size() && text[cut] == ' ' ? 1 : 0)));
    }
}

}  // namespace

int square_column(const board_picture &board, square s) {
    const int shown_col = board.flipped ? board.size - 1 - s.col : s.col;
    return board_left + shown_col * square_width + 1;
}

int square_line(const board_picture &board, square s) {
    const int shown_row = board.flipped ? s.row : board.size - 1 - s.row;
    return board_top + shown_row;
}

int needed_columns(int16 size) { return board_left + size * square_width + list_gap + min_list_width; }

int needed_lines(int16 size) { return board_top + size + lines_below_board; }

console::styled_frame draw_game(const board_picture &board, const board_marks &marks, const screen_text &text,
                                int columns, int lines) {
    console::styled_frame frame(columns, lines);
    frame.put(1, 0, text.status, heading);
    frame.put(1, 1, text.players);
    draw_board(frame, board, marks);
    const int list_left = board_left + board.size * square_width + list_gap;
    draw_move_list(frame, list_left, board_top - 1, lines - move_list_end, text.moves);
    // At the foot, across the whole width, beneath the move list's last line.
    if (!text.last_move.empty()) frame.put(1, lines - 3, "Last move: " + text.last_move);
    frame.put(1, lines - 2, text.message, message_style);
    const bool help_fits = static_cast<int>(text.help.size()) < columns;
    frame.put(1, lines - 1, help_fits || text.short_help.empty() ? text.help : text.short_help);
    if (marks.cursor) frame.place_cursor(square_column(board, *marks.cursor), square_line(board, *marks.cursor));
    return frame;
}

console::styled_frame draw_too_small(int16 size, int columns, int lines) {
    console::styled_frame frame(columns, lines);
    const std::string board = std::to_string(size) + " x " + std::to_string(size);
    put_wrapped(frame, 0,
                "The terminal is too small: " + std::to_string(columns) + " x " + std::to_string(lines) + ", and the " +
                    board + " board needs " + std::to_string(needed_columns(size)) + " x " +
                    std::to_string(needed_lines(size)) + ". Make the window larger, or press q to quit.",
                heading);
    return frame;
}

console::styled_frame draw_help(int columns, int lines) {
    console::styled_frame frame(columns, lines);
    static const char *const text[] = {
        "Keys",
        "  arrows, h j k l   move the cursor",
        "  Space, Enter      pick the piece under the cursor; on a marked square,",
        "                    play there (in a capture, land there next)",
        "  Escape            drop the picked piece (with none picked: quit)",
        "  :                 type a move in notation: c3-d4, or c3:e5:g3",
        "  u  take back your last turn and the reply    r  redo",
        "  n  a new game (asks first)  s  write the game to lorbo.pdn",
        "  ?  this page                q  quit (the last complete turn is saved)",
        "",
        "Rules",
        "  Men step one square diagonally forward and capture forward and",
        "  backward by jumping an enemy piece onto the free square behind it.",
        "  Kings fly along free diagonals and capture at any distance.",
        "  Capturing is compulsory, with any piece that can; a piece that has",
        "  captured goes on capturing while it can.  A king must land where it",
        "  can capture again when there is such a landing.  A man reaching the",
        "  far row is crowned at the end of its turn, where it stops.",
        "  A side with no piece left has lost; when the side to move cannot",
        "  move, the game is patted (a draw).",
        "",
    };
    int line = 0;
    for (const std::string_view row : text) {
        const bool title = row == "Keys" || row == "Rules";
        frame.put(1, line++, row, title ? heading : style{});
    }
    // In a short window the rules are cut, but the way back stays in sight.
    const int last = std::min(line, lines - 1);
    frame.put(0, last, std::string(static_cast<std::size_t>(std::max(columns, 0)), ' '));
    frame.put(1, last, "Any key goes back to the game.", heading);
    return frame;
}

}  // namespace lorbo::game
