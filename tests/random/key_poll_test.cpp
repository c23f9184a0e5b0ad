// The random player's look at the keyboard after each redraw.
#include <gtest/gtest.h>

#include <deque>

#include "console.h"
#include "position.h"
#include "random.h"
#include "recording_console.h"

namespace {

namespace random_player = lorbo::random_player;

class KeyPoll : public ::testing::Test {
protected:
    void SetUp() override {
        recording_console::reset();
        position::set({"w-", "-b"}, "w");
    }
    void TearDown() override { position::clear(); }
};

TEST_F(KeyPoll, NoKeyWaitingReadsNothing) {
    random_player::poll_key();
    EXPECT_EQ(recording_console::count("read_key"), 0);
}

TEST_F(KeyPoll, EscapeEndsTheRunWithStatusOne) {
    recording_console::keys = {console::key_escape};
    EXPECT_EXIT(random_player::poll_key(), ::testing::ExitedWithCode(1), "");
}

TEST_F(KeyPoll, ExtendedKeyWhoseSecondCodeIsEscapeEndsTheRun) {
    recording_console::keys = {console::key_extended, console::key_escape};
    EXPECT_EXIT(random_player::poll_key(), ::testing::ExitedWithCode(1), "");
}

// Each case: the keys waiting, and how many a single poll must consume.
struct swallowed_case {
    const char *name;
    std::deque<int> keys;
    std::size_t consumed;
};

TEST_F(KeyPoll, OtherKeysAreSwallowedOneKeyOrPairPerCall) {
    const swallowed_case cases[] = {
        {"letter", {'q', console::key_escape}, 1},
        {"enter", {console::key_enter}, 1},
        {"extended arrow", {console::key_extended, console::key_up, console::key_escape}, 2},
        {"extended insert", {console::key_extended, console::key_insert}, 2},
        {"lone extended prefix at end of input", {console::key_extended}, 1},
    };
    for (const swallowed_case &c : cases) {
        SCOPED_TRACE(c.name);
        recording_console::reset();
        recording_console::keys = c.keys;
        random_player::poll_key();  // returning at all means no exit
        EXPECT_EQ(recording_console::keys.size(), c.keys.size() - c.consumed);
    }
}

TEST_F(KeyPoll, AnEscapeBehindAnotherKeyWaitsForTheNextPoll) {
    recording_console::keys = {'x', console::key_escape};
    random_player::poll_key();
    ASSERT_EQ(recording_console::keys, std::deque<int>{console::key_escape});
    EXPECT_EXIT(random_player::poll_key(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
