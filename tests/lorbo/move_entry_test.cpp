#include <gtest/gtest.h>

#include "fixtures.h"
#include "move_entry.h"
#include "notation.h"

namespace {

using namespace lorbo::game;
using lorbo::square;

constexpr square a1{0, 0}, c3{2, 2}, b4{3, 1}, d4{3, 3}, e5{4, 4}, f6{5, 5}, b6{5, 1}, g3{2, 6}, a3{2, 0};

class MoveEntry : public ::testing::Test {
protected:
    void use(const lorbo::board_position &p) {
        pos = p;
        turns.list(pos, lorbo::house_rules());
    }
    std::string notation_of(const entry_step &step) const { return lorbo::turn_notation(step.whole().view()); }

    lorbo::board_position pos;
    present_turns turns;
    move_entry entry;
};

TEST_F(MoveEntry, PieceThenTargetPlaysThatTurn) {
    use(pictures::start_8x8());
    EXPECT_EQ(entry.choose(pos, turns, c3).result, entry_result::picked);
    EXPECT_EQ(entry.open_squares(turns), (std::vector<square>{b4, d4}));
    const entry_step step = entry.choose(pos, turns, d4);
    ASSERT_EQ(step.result, entry_result::complete);
    EXPECT_EQ(notation_of(step), "c3-d4");
}

TEST_F(MoveEntry, ThePickedPieceGoesDownOrGivesWayToAnother) {
    use(pictures::start_8x8());
    entry.choose(pos, turns, c3);
    EXPECT_EQ(entry.choose(pos, turns, c3).result, entry_result::dropped);
    EXPECT_FALSE(entry.has_pick());
    entry.choose(pos, turns, c3);
    EXPECT_EQ(entry.choose(pos, turns, g3).result, entry_result::picked);
    EXPECT_EQ(entry.picked(), g3);
}

TEST_F(MoveEntry, RefusedSquaresSayWhy) {
    use(pictures::start_8x8());
    const entry_step empty = entry.choose(pos, turns, e5);
    EXPECT_EQ(empty.result, entry_result::refused);
    EXPECT_EQ(empty.why, "there is no piece there");
    const entry_step enemy = entry.choose(pos, turns, b6);
    EXPECT_EQ(enemy.result, entry_result::refused);
    EXPECT_NE(enemy.why.find("not your piece"), std::string::npos) << enemy.why;
    entry.choose(pos, turns, c3);
    const entry_step too_far = entry.choose(pos, turns, e5);
    EXPECT_EQ(too_far.result, entry_result::refused);
    EXPECT_FALSE(too_far.why.empty());
    EXPECT_EQ(entry.picked(), c3);  // still picked after a refusal
}

TEST_F(MoveEntry, ACaptureElsewhereRefusesOtherPieces) {
    // White a3 must take b4; g3 could otherwise step.
    use(pictures::position({"-.-.-.-.", ".-.-.-.-", "-.-.-.-.", ".-.-.-.-", "-b-.-.-.", "w-.-.-w-", "-.-.-.-.",
                            ".-.-.-.-"},
                           'w'));
    const entry_step other = entry.choose(pos, turns, g3);
    EXPECT_EQ(other.result, entry_result::refused);
    EXPECT_EQ(other.why, "a capture is compulsory: a3 can capture");
    entry.choose(pos, turns, a3);
    const entry_step step_instead = entry.choose(pos, turns, b4);
    EXPECT_EQ(step_instead.result, entry_result::refused);
}

TEST_F(MoveEntry, CaptureSequenceAsksOnlyWhereThereIsAChoice) {
    // a1 must take b2 to c3, then goes on over b4 to a5 or over d4 to e5.
    use(pictures::position({"-.-.-.-.", ".-.-.-.-", "-.-.-.-.", ".-.-.-.-", "-b-b-.-.", ".-.-.-.-", "-b-.-.-.",
                            "w-.-.-.-"},
                           'w'));
    entry.choose(pos, turns, a1);
    EXPECT_EQ(entry.open_squares(turns), std::vector<square>{c3});
    EXPECT_EQ(entry.choose(pos, turns, c3).result, entry_result::landed);
    EXPECT_FALSE(entry.only_next(turns).has_value());
    const std::vector<square> open = entry.open_squares(turns);
    EXPECT_EQ(open.size(), 2u);
    EXPECT_EQ(entry.choose(pos, turns, a3).result, entry_result::refused);
    EXPECT_EQ(entry.path(), std::vector<square>{c3});
    const entry_step step = entry.choose(pos, turns, e5);
    ASSERT_EQ(step.result, entry_result::complete);
    EXPECT_EQ(notation_of(step), "a1:c3:e5");

    // Half way, the board shows the piece on c3 and b2 taken, d4 and b4 not yet.
    const std::string half = board_after_jumps(pos, step.whole().view(), 1);
    const lorbo::board_position shown{pos.size, pos.side, half};
    EXPECT_EQ(shown.at(0, 0), '.');
    EXPECT_EQ(shown.at(1, 1), '.');
    EXPECT_EQ(shown.at(2, 2), 'w');
    EXPECT_EQ(shown.at(3, 1), 'b');
    EXPECT_EQ(shown.at(3, 3), 'b');
    EXPECT_EQ(std::string(step.whole().view().board), board_after_jumps(pos, step.whole().view(), 2));
}

TEST_F(MoveEntry, AKingMayLandOnlyWhereItCapturesAgain) {
    // The shipped king-landings position: a1 takes c3 and must land on d4 or f6.
    use(pictures::position({"-.-.-.-.", ".-.-.-.-", "-b-.-.-.", ".-.-.-b-", "-.-.-.-.", ".-b-.-.-", "-.-.-.-.",
                            "W-.-.-.-"},
                           'w'));
    entry.choose(pos, turns, a1);
    EXPECT_EQ(entry.open_squares(turns), (std::vector<square>{d4, f6}));
    const entry_step refused = entry.choose(pos, turns, e5);
    EXPECT_EQ(refused.result, entry_result::refused);
    EXPECT_FALSE(refused.why.empty());
    EXPECT_EQ(entry.choose(pos, turns, d4).result, entry_result::landed);
    EXPECT_EQ(entry.only_next(turns), (square{6, 0}));  // on over b6 to a7, no choice
}

}  // namespace
