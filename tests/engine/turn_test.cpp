// Turn execution on a table of positions, with a scripted front end whose
// answers are listed per case and a recording console: what the engine
// plays by itself, what it asks, which answers it refuses, what it removes,
// where it crowns, and what a turn given up leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "case_name.h"
#include "piece_layout.h"
#include "position.h"
#include "recording_console.h"
#include "scripted_front.h"

namespace {

using lorbo::int16;
using piece_layout::piece;

struct move {
    int16 fi, fj, ti, tj;
};
struct landing {
    int16 ti, tj;
};
// An answer of 0 from the front end: the turn is given up.
constexpr move give_up_move{-9, -9, -9, -9};
constexpr landing give_up_landing{-9, -9};
constexpr landing nowhere{-1, -1};

struct turn_case {
    const char *name;
    int16 size;
    std::vector<piece> before;
    const char *side;
    std::vector<move> moves;        // get_next_turn's answers, in order; every one is asked for
    std::vector<landing> landings;  // get_next_turn_ij's answers, in order
    landing continuing_from;        // the square get_next_turn_ij must be asked about
    std::vector<piece> after;
    int16 result;        // of do_step: 1 played, 0 given up
    int forced_redraws;  // captures the engine played by itself
};

void PrintTo(const turn_case &c, std::ostream *os) { *os << c.name; }

// Serves the case's answers; an answer beyond the list fails the test.
void install_answers(const turn_case &c) {
    scripted_front::next_turn = [&c](int16 *fi, int16 *fj, int16 *ti, int16 *tj) -> int16 {
        const std::size_t k = static_cast<std::size_t>(scripted_front::next_turn_calls - 1);
        if (k >= c.moves.size()) {
            ADD_FAILURE() << "get_next_turn asked once more than expected";
            return 0;
        }
        const move &m = c.moves[k];
        if (std::memcmp(&m, &give_up_move, sizeof m) == 0) return 0;
        *fi = m.fi, *fj = m.fj, *ti = m.ti, *tj = m.tj;
        return 1;
    };
    scripted_front::next_turn_ij = [&c](int16 fi, int16 fj, int16 *ti, int16 *tj) -> int16 {
        const std::size_t k = static_cast<std::size_t>(scripted_front::next_turn_ij_calls - 1);
        EXPECT_EQ(fi, c.continuing_from.ti);
        EXPECT_EQ(fj, c.continuing_from.tj);
        if (k >= c.landings.size()) {
            ADD_FAILURE() << "get_next_turn_ij asked once more than expected";
            return 0;
        }
        const landing &l = c.landings[k];
        if (l.ti == give_up_landing.ti && l.tj == give_up_landing.tj) return 0;
        *ti = l.ti, *tj = l.tj;
        return 1;
    };
}

class TurnExecution : public ::testing::TestWithParam<turn_case> {
protected:
    void SetUp() override {
        recording_console::reset();
        scripted_front::reset();
    }
    void TearDown() override { position::clear(); }
};

TEST_P(TurnExecution, PlaysAsksRefusesAndCrownsAsTheRulesSay) {
    const turn_case &c = GetParam();
    position::set(piece_layout::picture(c.size, c.before), c.side);
    install_answers(c);

    EXPECT_EQ(lorbo::do_step(), c.result);

    EXPECT_EQ(position::picture(), piece_layout::picture(c.size, c.after));
    const std::string other = std::strcmp(c.side, "w") == 0 ? "b" : "w";
    EXPECT_EQ(lorbo::color, c.result == 1 ? other : std::string(c.side));
    EXPECT_EQ(scripted_front::next_turn_calls, static_cast<int>(c.moves.size()));
    EXPECT_EQ(scripted_front::next_turn_ij_calls, static_cast<int>(c.landings.size()));
    // Each forced capture is redrawn at (1, 1) and followed by the engine's
    // own pause; a chosen move is never redrawn by the engine.
    EXPECT_EQ(scripted_front::screens,
              std::vector<scripted_front::screen_call>(static_cast<std::size_t>(c.forced_redraws), {1, 1, -1, -1}));
    EXPECT_EQ(recording_console::calls, std::vector<std::string>(static_cast<std::size_t>(c.forced_redraws), "pause 150"));
}

// Board coordinates throughout: row 0 is white's first row.
const turn_case turn_cases[] = {
    // ---- the engine plays the whole turn ------------------------------
    {"OneForcedCaptureTakesTheLastBlackPiece", 8, {{2, 2, 'w'}, {3, 3, 'b'}}, "w", {}, {}, nowhere,
     {{4, 4, 'w'}}, 1, 1},
    {"ForcedCaptureAndTwoForcedContinuations", 8, {{0, 0, 'w'}, {1, 1, 'b'}, {3, 3, 'b'}, {5, 5, 'b'}, {7, 7, 'b'}}, "w", {}, {},
     nowhere, {{6, 6, 'w'}, {7, 7, 'b'}}, 1, 3},
    // The king can land on (3,3) to (7,7) behind (2,2); only from (4,4) can
    // it capture again, so that landing is forced although five captures exist.
    {"TheOneContinuationAmongSeveralKingCapturesIsPlayed", 8, {{0, 0, 'W'}, {2, 2, 'b'}, {5, 3, 'b'}, {7, 1, 'b'}}, "w", {}, {},
     nowhere, {{6, 2, 'W'}, {7, 1, 'b'}}, 1, 2},
    // Crowned mid-sequence the man would fly on past (5,5) and be asked;
    // as a man its only landing is (5,5), where it is crowned.
    {"WhiteManReachingRowSevenCapturesOnAsAManAndIsCrownedWhereItStops", 8,
     {{5, 1, 'w'}, {6, 2, 'b'}, {6, 4, 'b'}, {0, 6, 'b'}}, "w", {}, {}, nowhere, {{5, 5, 'W'}, {0, 6, 'b'}}, 1, 2},
    {"BlackManReachingRowZeroCapturesOnAsAManAndIsCrownedWhereItStops", 8,
     {{2, 6, 'b'}, {1, 5, 'w'}, {1, 3, 'w'}, {7, 1, 'w'}}, "b", {}, {}, nowhere, {{2, 2, 'B'}, {7, 1, 'w'}}, 1, 2},
    {"WhiteManCapturingBackOntoRowZeroIsNotCrowned", 8, {{2, 2, 'w'}, {1, 1, 'b'}, {7, 7, 'b'}}, "w", {}, {}, nowhere,
     {{0, 0, 'w'}, {7, 7, 'b'}}, 1, 1},
    {"BlackManCapturingBackOntoRowSevenIsNotCrowned", 8, {{5, 5, 'b'}, {6, 6, 'w'}, {0, 0, 'w'}}, "b", {}, {}, nowhere,
     {{7, 7, 'b'}, {0, 0, 'w'}}, 1, 1},

    // ---- the front end chooses ----------------------------------------
    {"NoCaptureAnyListedMoveIsTakenAndNothingElse", 8, {{2, 2, 'w'}, {7, 7, 'b'}}, "w",
     {{0, 0, 1, 1}, {2, 2, 4, 4}, {2, 2, 1, 1}, {2, 2, 3, 3}}, {}, nowhere, {{3, 3, 'w'}, {7, 7, 'b'}}, 1, 0},
    {"WhiteManCrownedByAPlainMove", 8, {{6, 2, 'w'}, {0, 6, 'b'}}, "w", {{6, 2, 7, 3}}, {}, nowhere,
     {{7, 3, 'W'}, {0, 6, 'b'}}, 1, 0},
    {"BlackManCrownedByAPlainMove", 8, {{1, 1, 'b'}, {7, 7, 'w'}}, "b", {{1, 1, 0, 0}}, {}, nowhere,
     {{0, 0, 'B'}, {7, 7, 'w'}}, 1, 0},
    // Two men can capture: a plain move to an empty reachable square and the
    // other man's target are refused, either capture is accepted.
    {"SeveralCapturesRefuseAPlainMoveAndTakeOneManCapture", 8,
     {{2, 0, 'w'}, {3, 1, 'b'}, {2, 6, 'w'}, {3, 5, 'b'}, {0, 4, 'w'}}, "w", {{0, 4, 1, 3}, {2, 0, 4, 4}, {2, 6, 4, 4}}, {},
     nowhere, {{2, 0, 'w'}, {3, 1, 'b'}, {4, 4, 'w'}, {0, 4, 'w'}}, 1, 0},
    {"SeveralCapturesTakeTheOtherManCapture", 8, {{2, 0, 'w'}, {3, 1, 'b'}, {2, 6, 'w'}, {3, 5, 'b'}, {0, 4, 'w'}}, "w",
     {{2, 0, 4, 2}}, {}, nowhere, {{4, 2, 'w'}, {2, 6, 'w'}, {3, 5, 'b'}, {0, 4, 'w'}}, 1, 0},
    // Landings (3,3) and (5,5) both capture again: a plain move and the
    // capture landing on (4,4) are refused; after (3,3) the capture of (4,2)
    // is forced, since (6,0) leaves only the landing (5,1).
    {"TwoContinuationsOnlyTheyAreAcceptedThenTheRestIsForced", 8,
     {{0, 0, 'W'}, {2, 2, 'b'}, {4, 2, 'b'}, {6, 0, 'b'}, {4, 6, 'b'}}, "w", {{0, 0, 1, 1}, {0, 0, 4, 4}, {0, 0, 3, 3}}, {},
     nowhere, {{5, 1, 'W'}, {6, 0, 'b'}, {4, 6, 'b'}}, 1, 1},
    {"TwoContinuationsTheOtherOneIsAcceptedToo", 8, {{0, 0, 'W'}, {2, 2, 'b'}, {4, 2, 'b'}, {6, 0, 'b'}, {4, 6, 'b'}}, "w",
     {{0, 0, 5, 5}}, {}, nowhere, {{3, 7, 'W'}, {4, 2, 'b'}, {6, 0, 'b'}}, 1, 1},
    // The forced capture to (2,4) frees (0,2), which opens a capture for
    // the king on (2,0); the man that captured must go on, asked only for its
    // landing, and a plain step of it is refused.
    {"ForcedCapturesUpToAChoiceGoOnWithTheSamePiece", 8,
     {{0, 2, 'w'}, {1, 3, 'b'}, {2, 0, 'W'}, {1, 1, 'b'}, {3, 3, 'b'}, {3, 5, 'b'}}, "w", {}, {{1, 5}, {4, 6}}, {2, 4},
     {{2, 0, 'W'}, {1, 1, 'b'}, {3, 3, 'b'}, {4, 6, 'w'}}, 1, 1},
    // The man is promoted on (7,3) by the forced captures, chooses its last
    // landing as a man and is crowned there.
    {"PromotionEarnedByForcedCapturesCrownsTheSamePieceAtTheEnd", 8,
     {{5, 1, 'w'}, {6, 2, 'b'}, {6, 4, 'b'}, {4, 4, 'b'}, {4, 6, 'b'}}, "w", {}, {{3, 7}}, {5, 5}, {{3, 7, 'W'}, {4, 4, 'b'}}, 1,
     2},

    // The chosen capture lands on row 7, the man's capture back from there
    // is forced, and the crown goes to where that last capture landed.
    {"ChosenCaptureOntoRowSevenThenAForcedOneCrownsWhereTheLastLanded", 8,
     {{5, 3, 'w'}, {6, 2, 'b'}, {6, 4, 'b'}, {6, 6, 'b'}}, "w", {{5, 3, 7, 5}}, {}, nowhere, {{5, 7, 'W'}, {6, 2, 'b'}}, 1, 1},

    // ---- the front end gives the turn up ----------------------------------
    {"GivenUpAtOnceLeavesEverything", 8, {{2, 2, 'w'}, {7, 7, 'b'}}, "w", {give_up_move}, {}, nowhere,
     {{2, 2, 'w'}, {7, 7, 'b'}}, 0, 0},
    // A chosen capture, a forced one, then two landings to choose from: both
    // captured men stay removed and the man stays on its second landing.
    {"GivenUpAfterTwoCapturesKeepsThemOnTheBoard", 8,
     {{0, 2, 'w'}, {1, 1, 'b'}, {1, 3, 'b'}, {3, 1, 'b'}, {5, 1, 'b'}, {5, 3, 'b'}}, "w", {{0, 2, 2, 0}}, {give_up_landing},
     {4, 2}, {{4, 2, 'w'}, {1, 3, 'b'}, {5, 1, 'b'}, {5, 3, 'b'}}, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TurnExecution, ::testing::ValuesIn(turn_cases),
                         test_support::case_name);

// A front end that regenerates the lists of the whole side before it
// chooses a move (as the random player does) would, if asked for a whole
// move after forced captures, find the capture that the king on (2,0) got
// when (0,2) was vacated.  The man that captured must go on instead.
TEST(TurnAfterForcedCaptures, FrontEndRegeneratingTheListsStillContinuesWithTheSamePiece) {
    recording_console::reset();
    scripted_front::reset();
    position::set(piece_layout::picture(8, {{0, 2, 'w'}, {1, 3, 'b'}, {2, 0, 'W'}, {1, 1, 'b'}, {3, 3, 'b'}, {3, 5, 'b'}}), "w");
    scripted_front::next_turn = [](int16 *fi, int16 *fj, int16 *ti, int16 *tj) -> int16 {
        int16 eat = 0, rfi = 0, rfj = 0, eat2 = 0;
        lorbo::create_step_matrix(&eat, &rfi, &rfj, &eat2);
        *fi = 2, *fj = 0, *ti = 0, *tj = 2;  // the king's capture of (1,1)
        return 1;
    };
    scripted_front::next_turn_ij = [](int16 fi, int16 fj, int16 *ti, int16 *tj) -> int16 {
        int16 eat = 0, eat2 = 0;
        lorbo::create_step_matrix_ij(&eat, fi, fj, &eat2);
        *ti = 4, *tj = 2;
        return 1;
    };

    EXPECT_EQ(lorbo::do_step(), 1);

    EXPECT_EQ(scripted_front::next_turn_calls, 0);
    EXPECT_EQ(scripted_front::next_turn_ij_calls, 1);
    EXPECT_EQ(position::picture(), piece_layout::picture(8, {{2, 0, 'W'}, {1, 1, 'b'}, {4, 2, 'w'}, {3, 5, 'b'}}));
    EXPECT_STREQ(lorbo::color, "b");
    position::clear();
}

}  // namespace
