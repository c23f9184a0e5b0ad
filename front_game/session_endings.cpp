// The ways a person ends a game before its rules do: resigning, and
// offering a draw to the other side, who may be a person, the computer or
// the random player.
#include "session.h"

#include "full_screen.h"
#include "game_words.h"
#include "search.h"

namespace lorbo::game {

namespace {

namespace screen = console::full_screen;

// The longest the computer weighs a draw offer, whatever its level's time.
constexpr std::chrono::milliseconds longest_draw_thought{1000};

}  // namespace

bool session::ask(const std::string &question) {
    message_ = question + " y or n";
    for (;;) {
        draw();
        // The clock goes on while the question waits: a fallen flag ends it unanswered.
        const screen::input in = next_input(clock_wait_ms());
        if (flag_fell()) return false;
        if (in.what == screen::event::redraw || in.what == screen::event::time_out) continue;
        return in.what == screen::event::key && (in.key == 'y' || in.key == 'Y');
    }
}

void session::resign() {
    const char side = history_.now().position.side;
    if (!ask("Resign the game for " + std::string(side_word(side)) + "?")) {
        message_ = "The game goes on.";
        return;
    }
    history_.end({game_ending::kind::resigned, side});
    message_.clear();
    save();
}

void session::offer_draw() {
    const char side = history_.now().position.side;
    const char other = side == 'w' ? 'b' : 'w';
    const player &opponent = other == 'w' ? options_.white : options_.black;
    bool accepted = false;
    if (opponent.kind == player_kind::person) {
        accepted = ask(std::string(side_name(side)) + " offers a draw. Does " + side_word(other) + " accept?");
    } else if (opponent.kind == player_kind::computer) {
        message_ = std::string(side_name(other)) + " weighs the draw offer...";
        draw();
        accepted = computer_accepts_draw(opponent);
    }
    if (flag_fell()) return;  // the offer came too late
    if (!accepted) {
        message_ = std::string(side_name(other)) + " declines the draw; the game goes on.";
        return;
    }
    history_.end({game_ending::kind::draw_agreed, side});
    message_.clear();
    save();
}

// The computer takes a draw when its search finds the game no better than
// level for it: the score of the side offering is even or better.
bool session::computer_accepts_draw(const player &computer) {
    search::settings settings = search::level_settings(computer.level);
    if (options_.think_ms > 0) settings.time = std::chrono::milliseconds(options_.think_ms);
    settings.time = std::min(settings.time, longest_draw_thought);
    settings.error_rate = 0.0;
    if (options_.seed != 0) settings.seed = options_.seed;
    const search::choice view = searcher_->choose(history_.now().position, history_.rules(), settings,
                                                  history_.earlier_positions(), history_.draw_counts());
    return view.score >= 0;
}

}  // namespace lorbo::game
