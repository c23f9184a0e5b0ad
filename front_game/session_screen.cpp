// What the session shows: the game's screen, a turn jump by jump, the
// help page, and the pauses between.
#include "session.h"

#include <algorithm>
#include <chrono>

#include "console.h"
#include "full_screen.h"
#include "game_words.h"
#include "help_page.h"
#include "notation.h"

namespace lorbo::game {

namespace {

namespace screen = console::full_screen;

constexpr const char *key_help = "Space play  : type  u undo  r redo  n new  s PDN  i hint  ? help  q quit";
constexpr const char *short_key_help = "Space play  u undo  r redo  n new  i hint  ? help  q quit";

// A turn as the move list shows it: with the analysis's mark and, when it
// is marked, the best turn in brackets.
std::string listed_turn(const played_turn &turn, const search::turn_review *review) {
    if (review == nullptr || review->mark == search::turn_mark::none) return turn.notation;
    return turn.notation + search::mark_text(review->mark) + " (" + review->best + ")";
}

constexpr const char *watch_key_help =
    "Space pause  . one turn  p take over  [ ] review  u undo  s PDN  ? help  q quit";
constexpr const char *short_watch_key_help = "Space pause  . step  p take over  ? help  q quit";
constexpr const char *review_key_help = "[ ] step  { start  } the game  Space play from here  s PDN  ? help  q quit";
constexpr const char *short_review_key_help = "[ ] step  { } start, game  ? help  q quit";

// The move list, a line per move number, with where the turn `marked`
// (an index into the turns played) stands in it.
void add_move_lines(const game_history &history, const std::vector<search::turn_review> &reviews,
                    std::optional<std::size_t> marked, screen_text &text) {
    int open_number = -1;
    const char opening_side = history.rules().first_side;
    for (std::size_t k = 0; k < history.played(); ++k) {
        const played_turn &turn = history.turns()[k];
        const int number = move_number(history, k);
        const bool reply = turn.side != opening_side;
        const std::string shown = listed_turn(turn, k < reviews.size() ? &reviews[k] : nullptr);
        if (reply && number == open_number) {
            text.moves.back() += "  ";
        } else {
            std::string line = std::to_string(number) + ". ";
            if (line.size() < 5) line.insert(0, 5 - line.size(), ' ');
            if (reply) line += "...  ";
            text.moves.push_back(line);
        }
        if (marked == k) {
            text.marked_line = static_cast<int>(text.moves.size() - 1);
            text.marked_from = static_cast<int>(text.moves.back().size());
            text.marked_length = static_cast<int>(shown.size());
        }
        text.moves.back() += shown;
        open_number = reply ? -1 : number;
    }
}

}  // namespace

screen_text session::texts() const {
    const game_point &now = shown_point();
    const std::size_t at = shown_turns();
    screen_text text;
    const int number = move_number(history_, at);
    if (const game_end end = history_.end(); end.over() && !review_)
        text.status = "Game over: " + std::string(end_title(end));
    else if (!thinking_.empty())
        text.status = thinking_ + (typed_ahead_.empty() ? "" : "  keys kept for after it");
    else
        text.status = std::string(review_ ? "Review: " : paused_ && watching() ? "Paused: " : "") +
                      side_name(now.position.side) + " to move, move " + std::to_string(number);
    text.status += "   (turn " + std::to_string(now.counter) + ")   " + std::string(history_.rules().title);
    text.unicode = unicode_;
    text.players = players_line();
    const played_turn *last = at == 0 ? nullptr : &history_.turns()[at - 1];
    if (showing_)
        text.last_move = std::string(side_word(now.position.side)) + ": " + shown_move_;
    else if (last != nullptr)
        text.last_move = std::string(side_word(last->side)) + ": " + last->notation;
    text.message = save_fault_.empty() ? message_ : "Not saved: " + save_fault_;
    const bool watched = watching() && !turns_.empty() && !listing_;
    text.help = review_ ? review_key_help : watched ? watch_key_help : key_help;
    text.short_help = review_ ? short_review_key_help : watched ? short_watch_key_help : short_key_help;
    // Under review the list keeps the turn that led to the position in sight
    // and marks it; at the start, the list's first line.
    add_move_lines(history_, valid_reviews(), review_ && at > 0 ? std::optional(at - 1) : std::nullopt, text);
    if (review_ && at == 0) text.marked_line = 0;
    text.panel = study_panel();
    return text;
}

board_marks session::marks() const {
    board_marks marks;
    const std::size_t at = shown_turns();
    if (hint_ && hint_->at == history_.now() && !review_) {
        marks.last_move = hint_->squares;
        marks.captured = hint_->captured;
    } else if (const played_turn *last = at == 0 ? nullptr : &history_.turns()[at - 1]) {
        marks.last_move.push_back(last->from);
        marks.last_move.insert(marks.last_move.end(), last->landings.begin(), last->landings.end());
        marks.captured = last->captured;
    }
    if (review_) {
        if (person_plays(shown_point().position.side)) marks.cursor = cursor_;
        return marks;
    }
    if (person_plays(history_.now().position.side) && !turns_.empty() && !listing_) {
        marks.cursor = cursor_;
        marks.picked = entry_.picked();
        if (entry_.has_pick()) {
            marks.targets = entry_.open_squares(turns_);
            if (!entry_.path().empty()) marks.picked = entry_.path().back();
        } else if (turns_.capture_due()) {
            marks.must_capture = turns_.starts();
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
    const game_point &now = shown_point();
    std::string partial;
    board_picture board{now.position.size, now.position.squares, options_.flip, history_.notation().numbered()};
    if (showing_) board.squares = shown_board_;
    else if (entry_.has_pick() && !entry_.path().empty()) {
        partial = entry_.board_so_far(now.position);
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

void session::draw_jumps(turn_ref shown, std::size_t jumps) {
    const turn_view t = shown.view();
    const board_position &before = history_.now().position;
    shown_board_ = jumps >= t.landings.size() ? std::string(t.board) : board_after_jumps(before, t, jumps);
    shown_marks_ = {};
    shown_move_ = turns_.written(history_.notation(), shown);
    shown_marks_.last_move.push_back(t.from);
    shown_marks_.last_move.insert(shown_marks_.last_move.end(), t.landings.begin(),
                                  t.landings.begin() + static_cast<std::ptrdiff_t>(jumps));
    shown_marks_.captured.assign(t.captured.begin(),
                                 t.captured.begin() + static_cast<std::ptrdiff_t>(std::min(jumps, t.captured.size())));
    showing_ = true;
    draw();
}

// Showing a turn is nobody's time: the clock of the side to move waits.
bool session::pause_unless_key(int ms, bool keep_keys) {
    if (ms <= 0) return true;
    for (;;) {
        const auto paused_at = std::chrono::steady_clock::now();
        const screen::input in = screen::wait(ms);
        turn_started_ += std::chrono::steady_clock::now() - paused_at;
        if (in.what == screen::event::redraw) {
            draw();
            continue;
        }
        // q ends the game once the turn being shown is played out and written.
        if (in.what == screen::event::key && (in.key == 'q' || in.key == 'Q')) quit_ = true;
        else if (in.what == screen::event::key && keep_keys) keep_typed_key(in.key);
        else if (in.what == screen::event::key && in.key == console::key_extended) (void)screen::wait(-1);
        return in.what == screen::event::time_out;
    }
}

void session::show_help() {
    int first = 0;
    for (;;) {
        const screen::window_size size = screen::size();
        const int last_first = help_last_first(size.columns, size.lines, history_.rules());
        first = std::clamp(first, 0, last_first);
        screen::show(draw_help(size.columns, size.lines, first, history_.rules()).render(colour_));
        const screen::input in = next_input(clock_wait_ms());
        if (flag_fell()) return;
        if (in.what == screen::event::redraw || in.what == screen::event::time_out) continue;
        if (in.what != screen::event::key) return;
        const int key = read_key_code(in.key);
        const int page = std::max(size.lines - 2, 1);
        if (key == extended_key + console::key_down || key == 'j') ++first;
        else if (key == extended_key + console::key_up || key == 'k') --first;
        else if (key == console::key_space && first < last_first) first += page;
        else return;
    }
}

}  // namespace lorbo::game
