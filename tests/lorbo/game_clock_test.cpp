#include <gtest/gtest.h>

#include <limits>

#include "fixtures.h"
#include "game_clock.h"
#include "history.h"
#include "pdn.h"

namespace {

using namespace lorbo::game;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(TimeControl, ReadsBothStylesAndRefusesTheRest) {
    struct good_case {
        const char *text;
        time_control control;
        const char *written;
    };
    const good_case good[] = {
        {"5+3", {0, minutes(5), seconds(3)}, "5+3"},
        {"1+0", {0, minutes(1), seconds(0)}, "1+0"},
        {"40/30", {40, minutes(30), seconds(0)}, "40/30"},
        {"40/30+5", {40, minutes(30), seconds(5)}, "40/30+5"},
        {"0.5+1", {0, seconds(30), seconds(1)}, "0.5+1"},
        {"3", {0, minutes(3), seconds(0)}, "3+0"},
    };
    for (const good_case &c : good) {
        SCOPED_TRACE(c.text);
        time_control read;
        std::string why;
        ASSERT_TRUE(parse_time_control(c.text, read, why)) << why;
        EXPECT_EQ(read, c.control);
        EXPECT_EQ(time_control_text(read), c.written);
    }
    for (const char *bad : {"", "+3", "5+", "0+3", "-5+3", "5+-3", "/30", "0/30", "40/", "5+3+1", "x", "5 + 3"}) {
        SCOPED_TRACE(bad);
        time_control read;
        std::string why;
        EXPECT_FALSE(parse_time_control(bad, read, why));
        EXPECT_NE(why.find("--clock takes"), std::string::npos);
    }
}

TEST(GameClock, ChargesMovesAddsIncrementsAndNewPeriods) {
    game_clock quick(time_control{0, minutes(5), seconds(3)});
    quick.move_made('w', seconds(10));
    EXPECT_EQ(quick.left('w'), minutes(5) - seconds(10) + seconds(3));
    EXPECT_EQ(quick.left('b'), minutes(5));
    quick.spend('b', seconds(1));
    EXPECT_EQ(quick.left('b'), minutes(5) - seconds(1));
    EXPECT_EQ(quick.moves('b'), 0);

    game_clock periods(time_control{2, minutes(1), seconds(0)});
    periods.move_made('b', seconds(20));
    EXPECT_EQ(periods.left('b'), seconds(40));
    periods.move_made('b', seconds(20));
    EXPECT_EQ(periods.left('b'), seconds(20) + minutes(1));  // the second period begins

    // A move made after the flag fell gets no increment.
    game_clock fallen(time_control{0, minutes(1), seconds(5)});
    fallen.move_made('w', seconds(61));
    EXPECT_TRUE(fallen.flag_fell('w'));
    EXPECT_FALSE(fallen.flag_fell('b'));
}

TEST(GameClock, ShowsMinutesAndSecondsThenTenths) {
    EXPECT_EQ(clock_text(minutes(5)), "5:00");
    EXPECT_EQ(clock_text(seconds(61) + milliseconds(999)), "1:01");
    EXPECT_EQ(clock_text(seconds(9) + milliseconds(450)), "0:09.4");
    EXPECT_EQ(clock_text(-seconds(3)), "0:00.0");
}

// The computer spends what it plans plus some overhead each move: over a
// long game (a thousand moves of each side: without a draw rule kings can
// go on for ever) its flag never falls, in either style of control.
TEST(GameClock, ThePlannedTimeNeverLetsTheFlagFallOverALongGame) {
    for (const time_control control : {time_control{0, minutes(1), seconds(0)}, time_control{0, seconds(30), seconds(0)},
                                       time_control{40, minutes(1), seconds(0)}, time_control{0, minutes(1), seconds(1)}}) {
        SCOPED_TRACE(time_control_text(control));
        game_clock clock(control);
        milliseconds least = std::chrono::hours(1);
        for (int move = 0; move < 1000; ++move) {
            const milliseconds planned = planned_time(clock, 'w');
            least = std::min(least, planned);
            clock.move_made('w', planned + milliseconds(2));
            ASSERT_FALSE(clock.flag_fell('w')) << "move " << move;
        }
        EXPECT_GT(least, milliseconds(0));
    }
    // The planned time takes the increment into account.
    EXPECT_GT(planned_time(game_clock(time_control{0, minutes(1), seconds(10)}), 'w'), planned_time(game_clock({0, minutes(1), seconds(0)}), 'w'));
}

TEST(GameClock, TheHistoryKeepsTheClocksAndAFlagFall) {
    game_history history({pictures::start_8x8(), 0}, "2026.12.24");
    ASSERT_TRUE(pictures::play(history, "c3-d4"));
    game_clock clock(time_control{40, minutes(30), seconds(5)});
    clock.move_made('w', milliseconds(12345));
    history.set_clock(clock);
    history.end({game_ending::kind::lost_on_time, 'b'});
    game_history read;
    std::string why;
    ASSERT_TRUE(parse_history(history_text(history), read, why)) << why;
    ASSERT_TRUE(read.clock().has_value());
    EXPECT_EQ(*read.clock(), clock);
    EXPECT_EQ(read.end().outcome, lorbo::game_outcome::white_won);
    EXPECT_EQ(read.end().reason, lorbo::end_reason::time_forfeit);
    EXPECT_NE(pdn_text(read).find("[Result \"2-0\"]"), std::string::npos);

    // A history without a clock has none.
    game_history plain({pictures::start_8x8(), 0}, "2026.12.24");
    ASSERT_TRUE(parse_history(history_text(plain), read, why)) << why;
    EXPECT_FALSE(read.clock().has_value());
}

game_clock read_clock(const std::string &state) {
    game_clock clock;
    std::string why;
    EXPECT_TRUE(game_clock::parse_state(state, clock, why)) << state << ": " << why;
    return clock;
}

// Counts read at the edge of their range go on without overflow, and a
// clock is always written as it can be read again.
TEST(GameClock, CountsAtTheEdgeOfTheirRangeNeitherOverflowNorGoPastIt) {
    game_clock full = read_clock("1/600+600 3600000000 3600000000 2147483647 2147483646");
    full.move_made('w', milliseconds(1));
    full.move_made('b', milliseconds(1));
    EXPECT_EQ(full.moves('w'), 2147483647);
    EXPECT_EQ(full.moves('b'), 2147483647);
    EXPECT_EQ(full.left('w'), most_time_left);
    EXPECT_EQ(read_clock(full.state_text()), full);

    // Ten hours a move and ten minutes more, over the longest game a record
    // counts: the clock stops at what it holds.
    game_clock generous(time_control{1, minutes(600), seconds(600)});
    for (int move = 0; move < 32767; ++move) generous.move_made('w', milliseconds(0));
    EXPECT_EQ(generous.left('w'), most_time_left);
    EXPECT_EQ(read_clock(generous.state_text()), generous);

    // Time spent past what is left (a run stopped for days) leaves the flag
    // fallen at zero, not a time too far below it to be read.
    game_clock stopped(time_control{0, minutes(5), seconds(0)});
    stopped.spend('b', std::chrono::hours(24 * 365));
    stopped.move_made('w', milliseconds(std::numeric_limits<long long>::max()));
    EXPECT_TRUE(stopped.flag_fell('b'));
    EXPECT_TRUE(stopped.flag_fell('w'));
    EXPECT_EQ(read_clock(stopped.state_text()), stopped);
}

}  // namespace
