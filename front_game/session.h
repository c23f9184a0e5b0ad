// One game played in the terminal from start to quit: the players' turns,
// the screen, the keys, and the record and history written after each turn.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "full_screen.h"
#include "game_start.h"
#include "analysis.h"
#include "history.h"
#include "move_entry.h"
#include "options.h"
#include "present_turns.h"
#include "screen_layout.h"

namespace lorbo::game {

// The exit statuses of lorbo.
constexpr int exit_done = 0;
constexpr int exit_file_fault = 2;
constexpr int exit_usage = 64;

// An extended key (a cursor key) as one code: this plus its second code.
constexpr int extended_key = 256;

class session {
public:
    // `starts`: where a new game (the n key) starts: the record of --record
    // when it has the game's board size (otherwise the game's first
    // position), else the usual start of the game's rules.
    session(const options &how, game_record &record, start_records starts, game_history history,
            std::string opening_message);
    ~session();
    session(const session &) = delete;
    session &operator=(const session &) = delete;

    // Plays until the person quits; the exit status.
    int run();

private:
    enum class step { go_on, quit };

    step next_step();
    step person_turn();
    step computer_turn();
    step game_over_screen();
    // A position whose turns could not be listed within the work allowed.
    step too_many_turns_screen();
    // Either: `why` on the message line, the keys but a move's at work.
    step no_move_screen(const std::string &why, const std::string &refused);
    step common_key(int key);
    step person_key(int key);
    step choose_square();
    void type_move();
    // A line typed on the message line after `prompt`, starting from `text`:
    // what Enter takes, nothing for Escape.  Printable bytes only, blanks
    // only when `blanks`, `longest` of them at most.
    std::optional<std::string> edit_line(const std::string &prompt, std::string text, const std::string &hint,
                                         bool blanks, std::size_t longest = 60);
    step auto_land();
    void finish_turn(turn_ref played);

    bool person_plays(char side) const;
    // The legal turns of the present position under the game's rules, into
    // turns_.  A listing that takes long runs while the screen shows the
    // position and q still quits.
    void list_turns();
    // Quits while work that cannot be stopped runs (a listing, a search deep
    // in one): the record already holds the last complete turn.
    [[noreturn]] void quit_at_once();
    // The computer's turn; nothing when a key stopped its search.
    std::optional<std::size_t> choose_for_computer(const player &who);
    void take_back();
    void hold_only_capture();
    void redo();
    void new_game();
    // A new game from `start`, with the same players, rules and time control.
    void start_game_from(const game_point &start);
    // The set-up editor (session_setup.cpp): a position placed by hand,
    // checked, and a new game started from it.
    void edit_position();
    void draw_setup(const board_position &edited, const std::string &note);
    // The game's PDN to its own file, or (`ask_name`) to a file named on the message line.
    void write_pdn(bool ask_name);
    // Whether the PDN may go to `name` (typed at S, or the game's file for
    // s), asking where need be: true to replace the file there, false to
    // make a new one, nothing (and the message says why) to write none.
    std::optional<bool> may_write_pdn(const std::string &name, bool typed);
    // Asks on the message line; true for y.
    bool ask(const std::string &question);
    void resign();
    void offer_draw();
    bool computer_accepts_draw(const player &computer);
    void show_help();
    void save();
    int read_key_code(int key);
    // Draws the screen and waits for a key; nothing when the window must be
    // drawn again, or (`input_ended` then set) when input has ended.
    std::optional<int> draw_and_read_key(bool &input_ended);
    // The next key typed ahead (while the computer thought), else what the
    // terminal gives within `ms`.
    console::full_screen::input next_input(int ms);
    // A key typed while the computer thinks: kept for its turn, or acted on
    // at once (q quits, u stops the search to take back).
    void key_while_thinking(int key, std::atomic<bool> &stop);
    // Shows the board as it is and waits up to `ms`; false when a key cut it
    // short (q also asks to quit after the turn).
    // With `keep_keys` (a computer's turn shown), the key is kept for after it.
    bool pause_unless_key(int ms, bool keep_keys = false);
    // Keeps a key typed ahead, an extended key with its second code.
    void keep_typed_key(int key);
    void move_cursor(int key);

    // Review: the game's positions stepped through without taking back.
    // True when `key` was a review key.
    bool review_key(int key);
    // What a key that plays does under review: asks, then takes the game
    // back to the reviewed position; false when it stays under review.
    bool leave_review_to_play();
    // The position on the screen: the reviewed one, else the present one.
    const game_point &shown_point() const;
    // The turns played before it.
    std::size_t shown_turns() const;

    // Watching the computer play both sides: paused, one turn at a time, or
    // a side taken over by a person.
    bool watching() const;
    step paused_screen();
    step watching_key(int key);
    // The side to move changes hands: a person's to the computer, the
    // computer's to a person.
    void hand_over_side();

    // The players' clocks (session_clock.cpp).
    void start_clock();
    milliseconds since_turn_started() const;
    bool clock_running() const;
    milliseconds clock_left(char side) const;
    // Charges the time since the turn started to the side to move, as a
    // move made or as time spent without one, and starts the next count.
    void charge_clock(bool move_made);
    // True when the side to move's flag has just fallen: the game is over.
    // Called as the game goes on, it also follows the clock stopping and
    // starting again.
    bool flag_fell();
    // Whether the side to move's running clock is down to zero, for a wait
    // that must end when its flag falls.
    bool flag_down() const;
    void lose_on_time(char side);
    // The time of the turn in progress charged and written, as at a quit.
    void keep_turn_time();
    int clock_wait_ms() const;
    // Who plays each side, with the clocks when the game has them.
    std::string players_line() const;

    // Hints, the evaluation and the game's analysis (session_study.cpp).
    search::settings study_settings() const;
    search::player &study_player();
    // Runs `work` on a thread of its own, its search stopped by any key;
    // `before_draw` runs before each redraw meanwhile.  False when a key, or the
    // flag of the side to move falling, stopped it.
    bool search_aside(const std::function<void(std::function<bool()>)> &work,
                      const std::function<void()> &before_draw = {});
    void show_hint();
    void toggle_evaluation();
    void keep_evaluation_current();
    void stop_evaluation();
    void analyse_game();
    // How long a person's turn waits for a key before drawing again: -1 for
    // as long as it takes.
    int idle_wait_ms() const;
    std::vector<std::string> study_panel() const;
    // The marks of the analysis, turn by turn, while they belong to the game.
    std::vector<search::turn_review> valid_reviews() const;

    void draw();
    bool too_small() const;
    // Turn `shown` drawn after its first `jumps` landings.
    void draw_jumps(turn_ref shown, std::size_t jumps);
    screen_text texts() const;
    board_marks marks() const;

    options options_;
    game_record &record_;
    start_records starts_;
    game_history history_;
    present_turns turns_;
    move_entry entry_;
    square cursor_{};
    bool cursor_used_ = false;  // until the person moves it, it waits on a piece that can move
    std::string message_;
    bool keep_message_ = false;  // the opening message stays until the person's first key
    std::string save_fault_;  // the last save's failure, while it lasts
    bool colour_ = true;
    bool unicode_ = true;  // the terminal takes UTF-8
    bool quit_ = false;
    // After take-back or redo, a forced single capture waits for Space, so
    // that u can go back past it.
    bool hold_only_capture_ = false;
    bool paused_ = false;      // watching: no turn is played until Space or the step key
    bool step_once_ = false;   // paused, but one turn is to be played
    player handed_white_{player_kind::computer, 0};  // who plays a side a person took over
    player handed_black_{player_kind::computer, 0};
    std::optional<std::size_t> review_;  // under review: the turns played before the shown position
    std::string thinking_;    // "Black is thinking" while the computer chooses
    std::deque<int> typed_ahead_;  // key codes typed while it thought, oldest first
    bool take_back_asked_ = false;  // u while the computer thought
    // While a turn is being shown jump by jump: the board to draw and its marks.
    std::string shown_board_;
    board_marks shown_marks_;
    std::string shown_move_;  // the turn being shown, in notation
    bool showing_ = false;
    bool listing_ = false;  // the turns of the position shown are being listed
    std::unique_ptr<search::player> searcher_;
    std::mt19937_64 random_;

    struct shown_hint {
        game_point at;
        std::vector<square> squares;  // where it starts and lands
        std::vector<square> captured;
    };
    std::optional<shown_hint> hint_;
    struct game_analysis {
        game_point start;
        std::vector<std::string> turns;  // the notation of each turn reviewed
        std::vector<search::turn_review> reviews;
    };
    game_analysis analysis_;
    std::unique_ptr<search::player> study_player_;
    std::chrono::steady_clock::time_point turn_started_;
    bool clock_stopped_ = false;  // while the game was paused or the window too small
    bool flag_just_fell_ = false;  // the message line is to say why the game ended
    bool show_evaluation_ = false;
    std::optional<game_point> evaluated_at_;
    search::position_study evaluation_;
    std::optional<game_point> evaluating_at_;
    std::future<search::position_study> evaluating_;
    std::atomic<bool> stop_evaluating_{false};
};

}  // namespace lorbo::game
