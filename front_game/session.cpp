// The course of the game: whose turn, the computer's turns, take-back, redo,
// a new game and the files written after every turn.
#include "session.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <future>

#include "console.h"
#include "full_screen.h"
#include "game_files.h"
#include "game_start.h"
#include "game_words.h"
#include "notation.h"
#include "pdn.h"
#include "search.h"
#include "study_words.h"

namespace lorbo::game {

namespace {

namespace screen = console::full_screen;

constexpr int think_poll_ms = 20;
// A listing that takes longer than this is waited for with the screen drawn.
constexpr int listing_quiet_ms = 50;
// After q, how long a search is given to notice before the run quits under it.
constexpr int search_stop_ms = 200;
// Keys kept while the computer thinks; a person types far fewer ahead.
constexpr std::size_t most_typed_ahead = 256;

bool colour_wanted() {
    const char *no_colour = std::getenv("NO_COLOR");
    return no_colour == nullptr || *no_colour == '\0';
}

// Whether the terminal takes UTF-8, as the locale says (LC_ALL, else
// LC_CTYPE, else LANG); with none of them set, as terminals do today.
bool utf8_wanted() {
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        std::string name(value);
        for (char &c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
    }
    return true;
}

}  // namespace

session::session(const options &how, game_record &record, start_records starts, game_history history,
                 std::string opening_message)
    : options_(how),
      record_(record),
      starts_(std::move(starts)),
      history_(std::move(history)),
      message_(std::move(opening_message)),
      keep_message_(!message_.empty()),
      colour_(colour_wanted()),
      unicode_(utf8_wanted()) {
    std::random_device seed;
    random_.seed(how.seed != 0 ? how.seed : (std::uint64_t{seed()} << 32) ^ seed());
    if (how.white.kind == player_kind::computer || how.black.kind == player_kind::computer)
        searcher_ = std::make_unique<search::player>();
}

session::~session() { stop_evaluation(); }

bool session::person_plays(char side) const {
    return (side == 'w' ? options_.white : options_.black).kind == player_kind::person;
}

void session::list_turns() {
    entry_.use_notation(history_.notation());
    const board_position position = history_.now().position;
    const rule_set rules = history_.rules();
    if (turns_.lists(position, rules)) return;
    present_turns fresh;
    auto listing = std::async(std::launch::async, [&] { fresh.list(position, rules); });
    if (listing.wait_for(std::chrono::milliseconds(listing_quiet_ms)) != std::future_status::ready) {
        listing_ = true;
        thinking_ = "Listing the turns (q quits)...";
        draw();
        while (listing.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            const screen::input in = screen::wait(think_poll_ms);
            if (in.what == screen::event::redraw) draw();
            if (in.what != screen::event::key) continue;
            if (in.key == 'q' || in.key == 'Q' || in.key == console::key_escape) quit_at_once();
            keep_typed_key(in.key);
        }
        thinking_.clear();
        listing_ = false;
    }
    listing.get();
    turns_ = std::move(fresh);
}

void session::quit_at_once() {
    screen::finish();
    if (!save_fault_.empty()) std::fprintf(stderr, "lorbo: %s\n", save_fault_.c_str());
    std::fflush(nullptr);
    std::_Exit(save_fault_.empty() ? exit_done : exit_file_fault);
}

int session::run() {
    screen::start();
    start_clock();
    if (options_.setup) {
        list_turns();
        edit_position();
    }
    if (options_.analyse) {
        list_turns();
        analyse_game();
    }
    while (!quit_) {
        list_turns();
        if (review_ && *review_ >= history_.played()) review_.reset();  // the game changed under it
        if (next_step() == step::quit) quit_ = true;
    }
    keep_turn_time();
    screen::finish();
    if (!save_fault_.empty()) {
        std::fprintf(stderr, "lorbo: %s\n", save_fault_.c_str());
        return exit_file_fault;
    }
    return exit_done;
}

session::step session::next_step() {
    keep_evaluation_current();
    if (flag_fell() || turns_.empty() || history_.end().over()) return game_over_screen();
    if (turns_.too_many()) return too_many_turns_screen();
    if (person_plays(history_.now().position.side)) return person_turn();
    if ((paused_ || review_) && !step_once_) return paused_screen();
    step_once_ = false;
    return computer_turn();
}

// ---- turns ---------------------------------------------------------------------

void session::finish_turn(turn_ref played) {
    const turn_view t = played.view();
    charge_clock(true);
    if (history_.clock() && history_.clock()->flag_fell(history_.now().position.side)) {
        lose_on_time(history_.now().position.side);
        return;
    }
    history_.play(t, turns_.written(history_.notation(), played));
    entry_.clear();
    hold_only_capture_ = false;
    if (person_plays(history_.last()->side)) {
        cursor_ = t.to();
        cursor_used_ = true;
    }
    save();
    list_turns();
    turn_started_ = std::chrono::steady_clock::now();  // writing the game is nobody's time
}

std::optional<std::size_t> session::choose_for_computer(const player &who) {
    if (turns_.listed().empty()) return 0;
    if (who.kind == player_kind::random) {
        std::uniform_int_distribution<std::size_t> pick(0, turns_.listed().size() - 1);
        return pick(random_);
    }
    search::settings settings = search::level_settings(who.level);
    if (options_.think_ms > 0) settings.time = std::chrono::milliseconds(options_.think_ms);
    if (history_.clock() && !history_.end().over())
        settings.time = std::clamp(planned_time(*history_.clock(), history_.now().position.side) - since_turn_started(),
                                   milliseconds(1), settings.time);
    if (options_.seed != 0) settings.seed = options_.seed;
    const board_position position = history_.now().position;
    const std::vector<board_position> earlier = history_.earlier_positions();
    const draw_clock counts = history_.draw_counts();
    const rule_set rules = history_.rules();  // the search's own copy while the game may change
    // q ends the search at once (the record already holds the last complete
    // turn), and so does u; other keys wait for the turn.
    std::atomic<bool> stop{false};
    settings.keep_going = [&stop] { return !stop.load(); };
    auto choice = std::async(std::launch::async, [&] {
        return searcher_->choose(position, rules, settings, earlier, counts);
    });
    while (!stop && choice.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        const screen::input in = screen::wait(think_poll_ms);
        if (in.what == screen::event::redraw) draw();
        if (in.what == screen::event::key) key_while_thinking(in.key, stop);
        if (flag_down()) stop = true;  // the turn is lost on time
    }
    // A search deep in a long listing does not hear q at once: the run does not wait for it.
    if (quit_ && choice.wait_for(std::chrono::milliseconds(search_stop_ms)) != std::future_status::ready)
        quit_at_once();
    const std::size_t turn = choice.get().turn;
    if (stop) return std::nullopt;
    return turn < turns_.listed().size() ? turn : 0;
}

void session::key_while_thinking(int key, std::atomic<bool> &stop) {
    if (key == 'q' || key == 'Q' || key == console::key_escape) {
        quit_ = true;
        stop = true;
        return;
    }
    if (key == 'u') {
        take_back_asked_ = true;
        paused_ = watching();
        stop = true;
        return;
    }
    // p takes the side over at once; watching, Space pauses at once and
    // [ { pause to review.
    if (key == 'p') {
        hand_over_side();
        stop = true;
        return;
    }
    if (watching() && (key == console::key_space || key == '[' || key == '{')) {
        paused_ = true;
        (void)review_key(key);
        stop = true;
        return;
    }
    keep_typed_key(key);
    draw();
}

void session::keep_typed_key(int key) {
    // An extended key's second code is already on its way: the pair goes together.
    const int second = key == console::key_extended ? screen::wait(-1).key : -1;
    if (typed_ahead_.size() >= most_typed_ahead) {
        message_ = "Too many keys typed ahead: the rest are dropped.";
        return;
    }
    typed_ahead_.push_back(key);
    if (second >= 0) typed_ahead_.push_back(second);
}

session::step session::computer_turn() {
    const char side = history_.now().position.side;
    const player &who = side == 'w' ? options_.white : options_.black;
    thinking_ = std::string(side_name(side)) + " is thinking...";
    draw();
    const std::optional<std::size_t> chosen = choose_for_computer(who);
    thinking_.clear();
    if (quit_) return step::quit;
    if (!chosen) {
        if (take_back_asked_) take_back();
        take_back_asked_ = false;
        draw();
        return step::go_on;
    }
    // No turn listed (the largest capture not found in the search's share of
    // the work): the first turn followed a step at a time.
    const turn_ref chosen_turn = turns_.listed().empty() ? *turns_.first_turn() : turn_ref{&turns_.listed(), *chosen};
    const turn_view t = chosen_turn.view();
    bool skipping = false;
    for (std::size_t jumps = 1; jumps < t.landings.size() && !skipping; ++jumps) {
        draw_jumps(chosen_turn, jumps);
        skipping = !pause_unless_key(options_.pace_ms, true);
    }
    showing_ = false;
    finish_turn(chosen_turn);
    if (!keep_message_) message_.clear();
    if (!person_plays('w') && !person_plays('b')) keep_message_ = false;
    if (quit_) return step::quit;
    if (!person_plays(history_.now().position.side) && !turns_.empty() && !paused_) {
        draw();
        // Nor is the wait that shows the turn the next side's time.
        const auto shown_at = std::chrono::steady_clock::now();
        const screen::input in = next_input(options_.pace_ms);
        turn_started_ += std::chrono::steady_clock::now() - shown_at;
        if (in.what == screen::event::key) return watching_key(read_key_code(in.key));
    }
    return step::go_on;
}

session::step session::game_over_screen() {
    // A flag that fell under a question or a search: the message line says so.
    if (flag_just_fell_ && !keep_message_) message_.clear();
    flag_just_fell_ = false;
    return no_move_screen(end_words(history_.end(), history_.rules()) + ".", "The game is over");
}

session::step session::too_many_turns_screen() {
    return no_move_screen("Too many turns to list in this position:", "Too many turns to list here");
}

session::step session::no_move_screen(const std::string &why, const std::string &refused) {
    // A game over from its start says why after what the start says.
    if ((message_.empty() && !review_) || keep_message_) {
        const std::string opening = message_.empty() ? "" : message_ + " ";
        message_ = opening + why + " u takes back, [ reviews, n starts a new game, q quits.";
        keep_message_ = false;
    }
    bool ended = false;
    const std::optional<int> read = draw_and_read_key(ended);
    if (!read) return ended ? step::quit : step::go_on;
    const int key = *read;
    message_.clear();
    // Under review, the keys of a person's turn: a move from a reviewed position.
    if (review_ || key == '[' || key == '{') return person_key(key);
    if (key == console::key_escape) return step::quit;
    // A move (typed ahead, say) is refused whole: its letters are no keys.
    const bool play_key = key == console::key_space || key == console::key_enter || key == ':';
    if (key == ':') (void)edit_line("Move: ", "", "Enter plays it, Escape gives up", false);
    if (play_key) {
        message_ = refused + ": no move can be played. u takes back, [ reviews, n starts a new game.";
        return step::go_on;
    }
    return common_key(key);
}

// ---- take-back, redo, new game, files -----------------------------------------

void session::take_back() {
    if (history_.end().reason == end_reason::time_forfeit) {
        message_ = "A fallen flag is not taken back: n starts a new game.";
        return;
    }
    if (history_.withdraw_ending()) {
        message_ = "The game's end is taken back: it goes on.";
        save();
        return;
    }
    std::size_t target = history_.played();
    if (target == 0) {
        message_ = "Nothing to take back.";
        return;
    }
    const bool anyone = person_plays('w') || person_plays('b');
    do --target;
    while (anyone && target > 0 && !person_plays(side_after(history_, target)));
    // Only the computer's opening turn is behind: it would play again at once.
    if (anyone && !person_plays(side_after(history_, target))) {
        message_ = "Nothing of yours to take back.";
        return;
    }
    charge_clock(false);
    history_.go_to(target);
    message_ = "Taken back to move " + std::to_string(move_number(history_, target)) + ".";
    save();
    hold_only_capture();
}

void session::hold_only_capture() {
    list_turns();
    const turn_list &listed = turns_.listed();
    hold_only_capture_ = listed.size() == 1 && listed[0].is_capture() && person_plays(history_.now().position.side);
    if (hold_only_capture_) message_ += " The only move is " + history_.notation().turn(listed, 0) + ": Space plays it.";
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
    charge_clock(false);
    history_.go_to(target);
    message_ = "Played again: " + history_.last()->notation + ".";
    save();
    hold_only_capture();
}

void session::new_game() {
    if (!ask("Start a new game?")) {
        message_ = "The game goes on.";
        return;
    }
    game_point start;
    std::string why;
    if (!new_game_start(starts_, history_.rules(), start, why) ||
        start.position.size != history_.start().position.size)
        start = history_.start();
    start_game_from(start);
    message_ = "A new game.";
}

void session::start_game_from(const game_point &start) {
    const side_names names = history_.names_at(history_.played());
    const std::optional<game_clock> clock = history_.clock();
    history_ = game_history(start, today(), history_.rules());
    history_.name_players(names);
    if (clock) history_.set_clock(game_clock(clock->control()));
    start_clock();
    flag_just_fell_ = false;
    entry_.clear();
    hold_only_capture_ = false;
    save();
}

void session::save() {
    std::string why;
    if (!save_game(record_, history_, why)) {
        save_fault_ = why;
        return;
    }
    save_fault_.clear();
}

}  // namespace lorbo::game
