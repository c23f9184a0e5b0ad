// What the searching player teaches during a game: a hint for the side to
// move, the evaluation kept up to date beside the board, and the game gone
// through for its mistakes.
#include <algorithm>
#include <chrono>

#include "console.h"
#include "full_screen.h"
#include "game_words.h"
#include "session.h"
#include "study_words.h"

namespace lorbo::game {

namespace {

namespace screen = console::full_screen;

constexpr int study_poll_ms = 100;
constexpr std::size_t hint_line_turns = 4;
constexpr std::size_t evaluation_line_turns = 6;
constexpr std::size_t study_table_bytes = std::size_t{32} << 20;

std::string joined(const std::vector<std::string> &words) {
    std::string text;
    for (const std::string &word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::string count_of(std::size_t n, const char *one, const char *many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

search::settings session::study_settings() const {
    search::settings how;
    how.time = std::chrono::milliseconds(options_.analyse_ms);
    how.seed = options_.seed;
    return how;
}

search::player &session::study_player() {
    if (!study_player_) study_player_ = std::make_unique<search::player>(study_table_bytes);
    return *study_player_;
}

bool session::search_aside(const std::function<void(std::function<bool()>)> &work,
                           const std::function<void()> &before_draw) {
    stop_evaluation();
    std::atomic<bool> stop{false};
    auto done = std::async(std::launch::async, [&] { work([&stop] { return !stop.load(); }); });
    bool stopped = false;
    while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        const screen::input in = screen::wait(study_poll_ms);
        // A flag that falls meanwhile stops the search too: the game is lost on time.
        if (in.what == screen::event::key || in.what == screen::event::input_ended || flag_down()) {
            if (in.what == screen::event::key) (void)read_key_code(in.key);
            stop = true;
            stopped = true;
            continue;
        }
        if (before_draw) before_draw();
        draw();
    }
    done.get();
    return !stopped;
}

// ---- the hint ------------------------------------------------------------------

void session::show_hint() {
    if (review_) {
        message_ = "A hint is for the game as it stands: } goes back to it.";
        return;
    }
    if (turns_.empty()) {
        message_ = "The game is over: no hint.";
        return;
    }
    if (turns_.nothing_listed()) {
        message_ = "No hint: too many turns to list in this position.";
        return;
    }
    // The search's own copies: the game may change while it looks.
    const game_point now = history_.now();
    const std::vector<board_position> earlier = history_.earlier_positions();
    const rule_set rules = history_.rules();
    search::settings how = study_settings();
    search::player &searcher = study_player();
    search::position_study found;
    thinking_ = "Looking for a hint (any key stops)...";
    const bool whole = search_aside([&](std::function<bool()> keep_going) {
        how.keep_going = std::move(keep_going);
        found = search::study_position(searcher, now.position, rules, how, earlier, hint_line_turns);
    });
    thinking_.clear();
    if (!whole || found.line.empty()) {
        message_ = "No hint: stopped.";
        return;
    }
    const turn_view t = turns_.listed()[found.turn];
    shown_hint hint{now, {t.from}, {t.captured.begin(), t.captured.end()}};
    hint.squares.insert(hint.squares.end(), t.landings.begin(), t.landings.end());
    hint_ = std::move(hint);
    message_ = "Hint " + found.line.front() + ": " + score_words(found.score, now.position.side) + " (" +
               white_score_text(found.score, now.position.side) + "), expected " + joined(found.line);
}

// ---- the evaluation ------------------------------------------------------------

void session::toggle_evaluation() {
    show_evaluation_ = !show_evaluation_;
    if (!show_evaluation_) stop_evaluation();
    message_ = show_evaluation_ ? "The evaluation is shown (e hides it)." : "The evaluation is hidden.";
}

void session::stop_evaluation() {
    if (!evaluating_.valid()) return;
    stop_evaluating_ = true;
    evaluating_.wait();
    const search::position_study cut_short = evaluating_.get();
    (void)cut_short;
    evaluating_at_.reset();
}

void session::keep_evaluation_current() {
    if (!show_evaluation_) return;
    const game_point &now = history_.now();
    if (evaluating_.valid()) {
        if (evaluating_at_ != now) {
            stop_evaluation();
        } else {
            if (evaluating_.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) return;
            evaluation_ = evaluating_.get();
            evaluated_at_ = evaluating_at_;
            evaluating_at_.reset();
            return;
        }
    }
    if (evaluated_at_ == now || turns_.empty() || turns_.nothing_listed()) return;
    search::settings how = study_settings();
    stop_evaluating_ = false;
    how.keep_going = [this] { return !stop_evaluating_.load(); };
    evaluating_at_ = now;
    search::player &searcher = study_player();
    // The search's own copies: a new game replaces the history while it looks.
    evaluating_ = std::async(std::launch::async, [&searcher, how, position = now.position, rules = history_.rules(),
                                                   earlier = history_.earlier_positions()] {
        return search::study_position(searcher, position, rules, how, earlier, evaluation_line_turns);
    });
}

int session::idle_wait_ms() const {
    const int clock = clock_wait_ms();
    if (!evaluating_.valid()) return clock;
    return clock < 0 ? study_poll_ms : std::min(clock, study_poll_ms);
}

std::vector<std::string> session::study_panel() const {
    if (!show_evaluation_) return {};
    const game_point &now = history_.now();
    std::vector<std::string> lines;
    if (review_) lines.push_back("The game as it stands:");
    if (evaluated_at_ == now && !turns_.empty()) {
        lines.push_back("Evaluation " + white_score_text(evaluation_.score, now.position.side) + ", depth " +
                        std::to_string(evaluation_.depth));
        lines.push_back(score_words(evaluation_.score, now.position.side));
        lines.push_back("Line: " + joined(evaluation_.line));
    } else if (turns_.empty()) {
        lines.push_back("Evaluation: the game is over");
    } else if (turns_.nothing_listed()) {
        lines.push_back("Evaluation: too many turns to list");
    } else {
        lines.push_back("Evaluation: thinking...");
    }
    lines.push_back(material_text(now.position));
    return lines;
}

// ---- the analysis --------------------------------------------------------------

std::vector<search::turn_review> session::valid_reviews() const {
    std::vector<search::turn_review> valid;
    if (!(analysis_.start == history_.start())) return valid;
    const std::vector<played_turn> &turns = history_.turns();
    for (std::size_t k = 0; k < analysis_.reviews.size() && k < turns.size(); ++k) {
        if (turns[k].notation != analysis_.turns[k]) break;
        valid.push_back(analysis_.reviews[k]);
    }
    return valid;
}

void session::analyse_game() {
    std::vector<board_position> positions{history_.start().position};
    for (std::size_t k = 0; k < history_.played(); ++k) positions.push_back(history_.turns()[k].after.position);
    if (positions.size() < 2) {
        message_ = "No turn to analyse yet.";
        return;
    }
    std::atomic<std::size_t> studied{0};
    std::vector<search::turn_review> reviews;
    const rule_set rules = history_.rules();  // the search's own copy
    search::settings how = study_settings();
    search::player &searcher = study_player();
    const auto show_progress = [&] {
        message_ = "Analysing " + progress_bar(studied.load(), positions.size()) + "  any key stops";
    };
    show_progress();
    thinking_ = "Analysing the game";
    const bool whole = search_aside(
        [&](std::function<bool()> keep_going) {
            how.keep_going = std::move(keep_going);
            reviews = search::review_game(searcher, positions, rules, how, [&](std::size_t n) { studied = n; });
        },
        show_progress);
    thinking_.clear();
    analysis_.start = history_.start();
    analysis_.turns.clear();
    for (std::size_t k = 0; k < reviews.size(); ++k) analysis_.turns.push_back(history_.turns()[k].notation);
    std::size_t marked[4] = {0, 0, 0, 0};
    for (const search::turn_review &r : reviews) ++marked[static_cast<int>(r.mark)];
    analysis_.reviews = std::move(reviews);
    message_ = (whole ? "Analysed " : "Analysis stopped after ") +
               count_of(analysis_.reviews.size(), "turn", "turns") + ": " +
               count_of(marked[static_cast<int>(search::turn_mark::blunder)], "blunder ??", "blunders ??") + ", " +
               count_of(marked[static_cast<int>(search::turn_mark::mistake)], "mistake ?", "mistakes ?") + ", " +
               count_of(marked[static_cast<int>(search::turn_mark::inaccuracy)], "inaccuracy ?!",
                        "inaccuracies ?!") +
               ".";
}

}  // namespace lorbo::game
