// A turn under a rule set other than the house rules.  The one-turn flow's
// own turn (do_step) plays the house rules, landing by landing; under
// another set the turn is chosen and played whole, as the rules core lists
// it, and the record is read and written here as the one-turn driver does.
// The limit holds from the start of the run to its exit, as for the house
// rules: the screen shown before the search takes no pause, and the search
// ends in time for the board after the turn and the save.
#include <cstdio>

#include "console.h"
#include "ending_signals.h"
#include "listing_budget.h"
#include "printable.h"
#include "think.h"

namespace lorbo {

namespace {

char side_storage[2];
char name_storage[] = "lorbo.sav";

bool escape_not_pressed() {
    think::poll_key();
    return true;
}

int finish_with(int status) {
    console::finish();
    release_board();
    return status;
}

}  // namespace

int think::play_under_rules(const char *program, const rule_set &rules, const search::settings &how,
                            run_clock::time_point started) {
    const run_clock::time_point deadline = started + how.time;
    color = side_storage;
    filename = name_storage;
    p = nullptr;
    std::string why;
    record_file &record = record_named(filename);
    record.close();
    if (!record.lock(why) || !restore(filename, why)) {
        std::fprintf(stderr, "%s: %s\n", program, printable(why).c_str());
        return exit_bad_record;
    }
    const board_position pos = current_position();
    turn_list turns;
    search::list_root_turns(pos, turns, rules);
    if (turns.empty() && turns.cut_short()) {
        std::fprintf(stderr, "%s: %s\n", program, too_many_turns().what());
        release_board();
        return exit_bad_record;
    }
    console::start();
    console::end_pauses_within(0);
    const auto centre = static_cast<int16>(n / 2);
    if (turns.empty()) {
        draw_screen(centre, centre, -1, -1, result_message(turns.game_result()));
        console::read_key();
        return finish_with(exit_over_or_quit);
    }
    draw_screen(centre, centre, -1, -1);
    search::player searcher;
    search::settings searching = how;
    searching.keep_going = escape_not_pressed;
    const run_clock::time_point thought = deadline - save_time(how);
    searching.time = until(thought);
    const turn_view t = turns[searcher.choose(pos, rules, searching).turn];
    console::end_pauses_within(static_cast<int>(until(thought).count()));
    load_position(after(pos, t));
    step = next_counter(step);
    draw_screen(t.to().row, t.to().col, -1, -1);
    bool saved = false;
    {
        const ending_signals_held held;
        saved = store(filename, why);
        if (saved) console::set_interrupt_status(exit_played);
    }
    const int status = finish_with(saved ? exit_played : exit_bad_record);
    if (!saved) std::fprintf(stderr, "%s: %s\n", program, printable(why).c_str());
    return status;
}

}  // namespace lorbo
