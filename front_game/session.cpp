#include "session.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <thread>

#include "console.h"
#include "full_screen.h"
#include "game_files.h"
#include "notation.h"
#include "pdn.h"
#include "search.h"

namespace lorbo::game {

namespace {

namespace screen = console::full_screen;

constexpr int key_ctrl_l = 12;
constexpr int think_poll_ms = 20;
constexpr const char *key_help = "arrows move  Space play  : type  u undo  r redo  n new  s PDN  ? help  q quit";

const char *side_name(char side) { return side == 'w' ? "White" : "Black"; }
const char *side_word(char side) { return side == 'w' ? "white" : "black"; }

const char *result_text(int16 code) {
    switch (code) {
    case white_won: return "White won";
    case black_won: return "Black won";
    case game_patted: return "Game patted";
    default: return "";
    }
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::vector<std::string> move_lines(const game_history &history) {
    std::vector<std::string> lines;
    int open_number = -1;
    for (std::size_t k = 0; k < history.played(); ++k) {
        const played_turn &turn = history.turns()[k];
        const int number = move_number(history, k);
        if (turn.side == 'b' && number == open_number) {
            lines.back() += "  " + turn.notation;
            continue;
        }
        std::string line = std::to_string(number) + ". ";
        if (line.size() < 5) line.insert(0, 5 - line.size(), ' ');
        line += turn.side == 'b' ? "..." : "";
        line += turn.side == 'b' ? "  " + turn.notation : turn.notation;
        lines.push_back(line);
        open_number = turn.side == 'w' ? number : -1;
    }
    return lines;
}

bool colour_wanted() {
    const char *no_colour = std::getenv("NO_COLOR");
    return no_colour == nullptr || *no_colour == '\0';
}

}  // namespace

session::session(const options &how, game_record &record, std::string start_record, game_history history,
                 std::string opening_message)
    : options_(how),
      record_(record),
      start_record_(std::move(start_record)),
      history_(std::move(history)),
      message_(std::move(opening_message)),
      colour_(colour_wanted()) {
    std::random_device seed;
    random_.seed(how.seed != 0 ? how.seed : (std::uint64_t{seed()} << 32) ^ seed());
    if (how.white.kind == player_kind::computer || how.black.kind == player_kind::computer)
        searcher_ = std::make_unique<search::player>();
    legal_turns(history_.now().position, turns_);
    cursor_ = turns_.empty() ? square{0, 0} : turns_[0].from;
}

session::~session() = default;

bool session::person_plays(char side) const {
    return (side == 'w' ? options_.white : options_.black).kind == player_kind::person;
}

int session::run() {
    screen::start();
    while (!quit_) {
        legal_turns(history_.now().position, turns_);
        if (next_step() == step::quit) quit_ = true;
    }
    screen::finish();
    if (!save_fault_.empty()) {
        std::fprintf(stderr, "lorbo: %s\n", save_fault_.c_str());
        return exit_file_fault;
    }
    return exit_done;
}

session::step session::next_step() {
    if (turns_.empty()) return game_over_screen();
    if (person_plays(history_.now().position.side)) return person_turn();
    return computer_turn();
}

// ---- the screen ------------------------------------------------------------

screen_text session::texts() const {
    const game_point &now = history_.now();
    screen_text text;
    const int number = move_number(history_, history_.played());
    const int16 result = turns_.empty() ? game_result(now.position) : game_on;
    if (result != game_on)
        text.status = std::string("Game over: ") + result_text(result);
    else if (!thinking_.empty())
        text.status = thinking_;
    else
        text.status = std::string(side_name(now.position.side)) + " to move, move " + std::to_string(number);
    text.status += "   (turn " + std::to_string(now.counter) + ")";
    text.players = "White: " + player_name(options_.white) + "   Black: " + player_name(options_.black);
    if (showing_)
        text.last_move = std::string(side_word(now.position.side)) + ": " + shown_move_;
    else if (const played_turn *last = history_.last())
        text.last_move = std::string(side_word(last->side)) + ": " + last->notation;
    text.message = save_fault_.empty() ? message_ : "Not saved: " + save_fault_;
    text.help = key_help;
    text.moves = move_lines(history_);
    return text;
}

board_marks session::marks() const {
    board_marks marks;
    if (const played_turn *last = history_.last()) {
        marks.last_move.push_back(last->from);
        marks.last_move.insert(marks.last_move.end(), last->landings.begin(), last->landings.end());
        marks.captured = last->captured;
    }
    if (person_plays(history_.now().position.side) && !turns_.empty()) {
        marks.cursor = cursor_;
        marks.picked = entry_.picked();
        if (entry_.has_pick()) {
            marks.targets = entry_.open_squares(turns_);
            if (!entry_.path().empty()) marks.picked = entry_.path().back();
        }
    }
    return marks;
}

bool session::too_small() const {
    const screen::window_size size = screen::size();
    const int16 board = history_.now().position.size;
    return size.columns < needed_columns(board) || size.lines < needed_lines(board);
}

void session::draw() {
    const screen::window_size size = screen::size();
    const game_point &now = history_.now();
    std::string partial;
    board_picture board{now.position.size, now.position.squares, options_.flip};
    if (showing_) board.squares = shown_board_;
    else if (entry_.has_pick() && !entry_.path().empty()) {
        const turn_view t = turns_[entry_.some_matching_turn(turns_)];
        partial = board_after_jumps(now.position, t, entry_.path().size());
        board.squares = partial;
    }
    if (too_small()) {
        screen::show(draw_too_small(board.size, size.columns, size.lines).render(colour_));
        return;
    }
    board_marks shown = showing_ ? shown_marks_ : marks();
    if (showing_) shown.cursor.reset();
    screen::show(draw_game(board, shown, texts(), size.columns, size.lines).render(colour_));
}

void session::draw_jumps(const turn_view &t, std::size_t jumps) {
    const board_position &before = history_.now().position;
    shown_board_ = jumps >= t.landings.size() ? std::string(t.board) : board_after_jumps(before, t, jumps);
    shown_marks_ = {};
    shown_move_ = turn_notation(t);
    shown_marks_.last_move.push_back(t.from);
    shown_marks_.last_move.insert(shown_marks_.last_move.end(), t.landings.begin(),
                                  t.landings.begin() + static_cast<std::ptrdiff_t>(jumps));
    shown_marks_.captured.assign(t.captured.begin(),
                                 t.captured.begin() + static_cast<std::ptrdiff_t>(std::min(jumps, t.captured.size())));
    showing_ = true;
    draw();
}

bool session::pause_unless_key(int ms) {
    if (ms <= 0) return true;
    for (;;) {
        const screen::input in = screen::wait(ms);
        if (in.what == screen::event::redraw) {
            draw();
            continue;
        }
        if (in.what == screen::event::key && in.key == console::key_extended) (void)screen::wait(-1);
        return in.what == screen::event::time_out;
    }
}

// ---- keys ----------------------------------------------------------------------

int session::read_key_code(int key) {
    if (key != console::key_extended) return key;
    const screen::input second = screen::wait(-1);
    return second.what == screen::event::key ? 256 + second.key : 0;
}

void session::move_cursor(int key) {
    int up = 0, right = 0;
    switch (key) {
    case 256 + console::key_up: case 'k': up = 1; break;
    case 256 + console::key_down: case 'j': up = -1; break;
    case 256 + console::key_left: case 'h': right = -1; break;
    case 256 + console::key_right: case 'l': right = 1; break;
    default: return;
    }
    if (options_.flip) up = -up, right = -right;
    const int16 size = history_.now().position.size;
    cursor_.row = static_cast<int16>(std::clamp(cursor_.row + up, 0, size - 1));
    cursor_.col = static_cast<int16>(std::clamp(cursor_.col + right, 0, size - 1));
}

session::step session::common_key(int key) {
    switch (key) {
    case 'q': case 'Q': return step::quit;
    case 'u': take_back(); break;
    case 'r': redo(); break;
    case 'n': new_game(); break;
    case 's': write_pdn(); break;
    case '?': show_help(); break;
    default: break;
    }
    return step::go_on;
}

session::step session::person_key(int key) {
    if (key == console::key_space || key == console::key_enter || key == '\n') return choose_square();
    if (key == console::key_escape) {
        if (!entry_.has_pick()) return step::quit;
        entry_.clear();
        message_.clear();
        return step::go_on;
    }
    if (key >= 256 || key == 'h' || key == 'j' || key == 'k' || key == 'l') {
        move_cursor(key);
        return step::go_on;
    }
    if (key == key_ctrl_l) return step::go_on;
    if (key == ':') {
        type_move();
        return step::go_on;
    }
    if (key == 'u' || key == 'r' || key == 'n') entry_.clear();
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
    case entry_result::complete: finish_turn(result.turn); break;
    }
    return step::go_on;
}

// A whole turn typed in notation on the message line, matched against the
// legal turns; Escape gives up.
void session::type_move() {
    constexpr std::size_t longest = 60;
    constexpr int backspace = 127, ctrl_h = 8;
    std::string text;
    entry_.clear();
    for (;;) {
        message_ = "Move: " + text + "_   (Enter plays it, Escape gives up)";
        draw();
        const screen::input in = screen::wait(-1);
        if (in.what == screen::event::input_ended) break;
        if (in.what != screen::event::key) continue;
        const int key = read_key_code(in.key);
        if (key == console::key_escape) break;
        if ((key == backspace || key == ctrl_h) && !text.empty()) text.pop_back();
        if (key > ' ' && key < backspace && text.size() < longest) text += static_cast<char>(key);
        if (key != console::key_enter || text.empty()) continue;
        written_turn w;
        std::size_t index = 0;
        std::string why;
        const game_point now = history_.now();
        if (parse_turn(text, now.position.size, w, why) && find_turn(now.position, turns_, w, index, why)) {
            message_.clear();
            finish_turn(index);
            return;
        }
        message_ = text;
        message_.append(": ").append(why).append(".");
        return;
    }
    message_.clear();
}

// The jumps the person has no choice in, each shown at the pace.
session::step session::auto_land() {
    bool skipping = false;
    while (const std::optional<square> next = entry_.only_next(turns_)) {
        draw();
        skipping = skipping || !pause_unless_key(options_.pace_ms);
        const entry_step result = entry_.choose(history_.now().position, turns_, *next);
        if (result.result == entry_result::complete) {
            finish_turn(result.turn);
            return step::go_on;
        }
        if (result.result != entry_result::landed) break;
    }
    return step::go_on;
}

session::step session::person_turn() {
    if (turns_.size() == 1 && turns_[0].is_capture() && !entry_.has_pick()) {
        const turn_view only = turns_[0];
        if (message_.empty()) message_ = "The only move: " + turn_notation(only) + ".";
        for (std::size_t jumps = 0; jumps < only.landings.size(); ++jumps) {
            draw_jumps(only, jumps);
            if (!pause_unless_key(options_.pace_ms)) break;
        }
        showing_ = false;
        finish_turn(0);
        return step::go_on;
    }
    draw();
    const screen::input in = screen::wait(-1);
    if (in.what == screen::event::input_ended) return step::quit;
    if (in.what != screen::event::key) return step::go_on;
    const int key = read_key_code(in.key);
    // Nothing is played on a board the person cannot see.
    if (too_small()) return key == 'q' || key == console::key_escape ? step::quit : step::go_on;
    return person_key(key);
}

// ---- turns ---------------------------------------------------------------------

void session::finish_turn(std::size_t index) {
    const turn_view t = turns_[index];
    history_.play(t);
    entry_.clear();
    if (person_plays(history_.last()->side)) cursor_ = t.to();
    save();
    legal_turns(history_.now().position, turns_);
}

std::size_t session::choose_for_computer(const player &who) {
    if (who.kind == player_kind::random) {
        std::uniform_int_distribution<std::size_t> pick(0, turns_.size() - 1);
        return pick(random_);
    }
    search::settings settings = search::level_settings(who.level);
    if (options_.think_ms > 0) settings.time = std::chrono::milliseconds(options_.think_ms);
    if (options_.seed != 0) settings.seed = options_.seed;
    const board_position position = history_.now().position;
    const std::vector<board_position> earlier = history_.earlier_positions();
    auto choice = std::async(std::launch::async, [&] { return searcher_->choose(position, settings, earlier); });
    bool quit_asked = false;
    while (choice.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        const screen::input in = screen::wait(think_poll_ms);
        if (in.what == screen::event::redraw) draw();
        if (in.what == screen::event::key && (in.key == 'q' || in.key == console::key_escape) && !quit_asked) {
            quit_asked = true;
            thinking_ = "Quitting as soon as the computer has chosen...";
            draw();
        }
    }
    const std::size_t turn = choice.get().turn;
    if (quit_asked) quit_ = true;
    return turn < turns_.size() ? turn : 0;
}

session::step session::computer_turn() {
    const char side = history_.now().position.side;
    const player &who = side == 'w' ? options_.white : options_.black;
    thinking_ = std::string(side_name(side)) + " is thinking...";
    draw();
    const std::size_t index = choose_for_computer(who);
    thinking_.clear();
    if (quit_) return step::quit;
    const turn_view t = turns_[index];
    bool skipping = false;
    for (std::size_t jumps = 1; jumps < t.landings.size() && !skipping; ++jumps) {
        draw_jumps(t, jumps);
        skipping = !pause_unless_key(options_.pace_ms);
    }
    showing_ = false;
    finish_turn(index);
    message_.clear();
    const bool watching = !person_plays(history_.now().position.side) && !turns_.empty();
    if (watching) {
        draw();
        const screen::input in = screen::wait(options_.pace_ms);
        if (in.what == screen::event::key) return common_key(read_key_code(in.key));
    }
    return step::go_on;
}

session::step session::game_over_screen() {
    message_ = std::string(result_text(game_result(history_.now().position))) +
               ". u takes back, n starts a new game, q quits.";
    draw();
    const screen::input in = screen::wait(-1);
    if (in.what == screen::event::input_ended) return step::quit;
    if (in.what != screen::event::key) return step::go_on;
    const int key = read_key_code(in.key);
    if (key == console::key_escape) return step::quit;
    return common_key(key);
}

// ---- take-back, redo, new game, files -----------------------------------------

void session::take_back() {
    std::size_t target = history_.played();
    if (target == 0) {
        message_ = "Nothing to take back.";
        return;
    }
    const bool anyone = person_plays('w') || person_plays('b');
    do --target;
    while (anyone && target > 0 && !person_plays(side_after(history_, target)));
    history_.go_to(target);
    message_ = "Taken back to move " + std::to_string(move_number(history_, target)) + ".";
    save();
}

void session::redo() {
    std::size_t target = history_.played();
    const std::size_t kept = history_.turns().size();
    if (target == kept) {
        message_ = "Nothing to redo.";
        return;
    }
    do ++target;
    while (target < kept && !person_plays(side_after(history_, target)));
    history_.go_to(target);
    message_ = "Played again: " + history_.last()->notation + ".";
    save();
}

void session::new_game() {
    message_ = "Start a new game? y or n";
    draw();
    screen::input in = screen::wait(-1);
    while (in.what == screen::event::redraw) {
        draw();
        in = screen::wait(-1);
    }
    if (in.what != screen::event::key || (in.key != 'y' && in.key != 'Y')) {
        message_ = "The game goes on.";
        return;
    }
    const side_names names = history_.names();
    game_point start;
    std::string why;
    if (!read_start_record(start_record_, start, why) || start.position.size != history_.start().position.size)
        start = history_.start();
    history_ = game_history(start, today());
    history_.name_players(names);
    entry_.clear();
    message_ = "A new game.";
    save();
}

void session::write_pdn() {
    std::string why;
    const std::string text = pdn_text(history_);
    if (write_file_atomically(pdn_name, text, why))
        message_ = std::string("The game is written to ") + pdn_name + ".";
    else
        message_ = "No PDN: " + why;
}

void session::show_help() {
    for (;;) {
        const screen::window_size size = screen::size();
        screen::show(draw_help(size.columns, size.lines).render(colour_));
        const screen::input in = screen::wait(-1);
        if (in.what == screen::event::redraw) continue;
        if (in.what == screen::event::key) (void)read_key_code(in.key);
        return;
    }
}

void session::save() {
    std::string why;
    if (!record_.write(history_.now(), why)) {
        save_fault_ = why;
        return;
    }
    if (!write_file_atomically(history_name, history_text(history_), why)) {
        save_fault_ = why;
        return;
    }
    save_fault_.clear();
}

}  // namespace lorbo::game
