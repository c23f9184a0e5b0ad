// console::pause_ms: as long as asked, to within a few milliseconds, on the
// monotonic clock, even when signals keep interrupting it.
#include <signal.h>
#include <sys/time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "console.h"

namespace {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

clock_type::duration time_pause(int milliseconds) {
    const auto began = clock_type::now();
    console::pause_ms(milliseconds);
    return clock_type::now() - began;
}

TEST(Pause, LastsTheTimeAsked) {
    for (const int milliseconds : {1, 20, 150}) {
        // Never short; over by a few ms at most on the best of three tries
        // (a busy machine may wake any sleeper late once).
        auto best = clock_type::duration::max();
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto took = time_pause(milliseconds);
            EXPECT_GE(took, std::chrono::milliseconds(milliseconds));
            best = std::min(best, took);
        }
        EXPECT_LT(best, std::chrono::milliseconds(milliseconds) + 3ms) << milliseconds << " ms";
    }
}

volatile sig_atomic_t interruptions = 0;
void count_interruption(int) { interruptions = interruptions + 1; }

TEST(Pause, ResumesAfterASignalInterruptsIt) {
    struct sigaction counting {};
    counting.sa_handler = count_interruption;  // no SA_RESTART: sleeps do return early
    sigemptyset(&counting.sa_mask);
    ASSERT_EQ(sigaction(SIGALRM, &counting, nullptr), 0);
    const itimerval every_10ms{{0, 10000}, {0, 10000}};
    ASSERT_EQ(setitimer(ITIMER_REAL, &every_10ms, nullptr), 0);

    const auto took = time_pause(80);

    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    EXPECT_GE(interruptions, 3);
    EXPECT_GE(took, 80ms);
    EXPECT_LT(took, 90ms);
}

}  // namespace
