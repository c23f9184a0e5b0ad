// The end of the game: the end test on a table of positions, and the result
// screen and way out, run in death tests.  A child process leaves a report
// on stderr at exit (what it drew, what it read, what it released), which
// the death test's pattern matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "exit_report.h"
#include "piece_layout.h"
#include "position.h"
#include "recording_console.h"
#include "scripted_front.h"

namespace {

using lorbo::int16;
using piece_layout::piece;

struct end_case {
    const char *name;
    int16 size;
    std::vector<piece> pieces;
    const char *side;
    int16 code;           // of is_win
    const char *message;  // what game_finish prints for it
    char filler = '-';
};

void PrintTo(const end_case &c, std::ostream *os) { *os << c.name; }

const end_case end_cases[] = {
    {"BothSidesCanMove", 8, {{2, 2, 'w'}, {5, 5, 'b'}}, "w", 0, ""},
    // The white man on (0,0) can neither step onto (1,1) nor jump to (2,2).
    {"WhiteToMoveAndBlocked", 8, {{0, 0, 'w'}, {1, 1, 'b'}, {2, 2, 'b'}}, "w", -1, "Game patted"},
    {"BlackToMoveInTheSamePositionCanMove", 8, {{0, 0, 'w'}, {1, 1, 'b'}, {2, 2, 'b'}}, "b", 0, ""},
    {"NoBlackPieceLeftBlackToMove", 8, {{3, 3, 'W'}, {0, 0, 'w'}}, "b", 1, "White won"},
    {"NoBlackPieceLeftWhiteToMove", 8, {{3, 3, 'W'}, {0, 0, 'w'}}, "w", 1, "White won"},
    {"NoWhitePieceLeftWhiteToMove", 8, {{4, 4, 'b'}, {6, 6, 'B'}}, "w", 2, "Black won"},
    {"NoWhitePieceLeftBlackToMove", 8, {{4, 4, 'b'}}, "b", 2, "Black won"},
    {"NoPieceOfEitherColour", 8, {}, "w", 1, "White won"},
    // Pieces are counted on every square: a filler letter counts as a piece.
    {"FillerLettersCountAsPieces", 8, {{2, 2, 'w'}}, "w", 0, "", 'b'},
    {"SevenByBlockedBlack", 7, {{6, 6, 'b'}, {5, 5, 'w'}, {4, 4, 'w'}}, "b", -1, "Game patted"},
};

class GameEnd : public ::testing::TestWithParam<end_case> {
protected:
    void SetUp() override {
        recording_console::reset();
        scripted_front::reset();
        const end_case &c = GetParam();
        position::set(piece_layout::picture(c.size, c.pieces, c.filler), c.side);
    }
    void TearDown() override { position::clear(); }
};

TEST_P(GameEnd, EndTestGivesTheCodeAndLeavesTheBoard) {
    const std::vector<std::string> before = position::picture();
    EXPECT_EQ(lorbo::is_win(), GetParam().code);
    EXPECT_EQ(position::picture(), before);
}

class FinishedGame : public GameEnd {};

std::vector<end_case> finished_cases() {
    std::vector<end_case> finished;
    for (const end_case &c : end_cases)
        if (c.code != 0) finished.push_back(c);
    return finished;
}

// What the child has drawn and read by the time it exits, and whether the
// game's memory was released.
std::string finish_report() {
    std::string text;
    for (const auto &s : scripted_front::screens)
        text += "redraw " + std::to_string(s.ci) + " " + std::to_string(s.cj) + " " + std::to_string(s.vi) + " " +
                std::to_string(s.vj) + "; ";
    text += recording_console::joined_calls();
    text += "keys left " + std::to_string(recording_console::keys.size()) + "; ";
    text += lorbo::p == nullptr && lorbo::step_matrix == nullptr ? "released" : "not released";
    return text;
}

std::string expected_finish_report(const end_case &c) {
    const std::string mid = std::to_string(c.size / 2);
    return "report: redraw " + mid + " " + mid + " -1 -1; " + recording_console::result_cursor(c.size) + "; text " + c.message +
           "; read_key; finish; keys left 1; released; asked 0";
}

// Runs `ending` with two keys typed ahead, reporting at exit what it did
// and how often the front end was asked for a move.
template <class Ending>
void with_two_keys_waiting(Ending ending) {
    recording_console::keys = {'x', 'y'};
    exit_report::at_exit([] { return finish_report() + "; asked " + std::to_string(scripted_front::next_turn_calls); });
    ending();
}

// The board is redrawn with the cursor in the middle, the message stands
// on the message line below the board, one key is read, and the run ends
// with 1.
TEST_P(FinishedGame, ShowsItsMessageWaitsForAKeyAndExitsWithOne) {
    const end_case &c = GetParam();
    EXPECT_EXIT(with_two_keys_waiting(lorbo::game_finish), ::testing::ExitedWithCode(lorbo::exit_over_or_quit),
                expected_finish_report(c));
}

// The turn ends the game before anything is played or asked.
TEST_P(FinishedGame, TurnEndsItBeforeAnythingIsAsked) {
    const end_case &c = GetParam();
    EXPECT_EXIT(with_two_keys_waiting([] { lorbo::do_step(); }), ::testing::ExitedWithCode(lorbo::exit_over_or_quit),
                expected_finish_report(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, GameEnd, ::testing::ValuesIn(end_cases), test_support::case_name);
INSTANTIATE_TEST_SUITE_P(Cases, FinishedGame, ::testing::ValuesIn(finished_cases()), test_support::case_name);

// The way out the front ends take on Escape: memory released, terminal
// restored, exit status 1, nothing drawn or written.
TEST(ExitGame, ReleasesTheGameRestoresTheTerminalAndExitsWithOne) {
    recording_console::reset();
    position::set(piece_layout::picture(8, {{2, 2, 'w'}, {5, 5, 'b'}}), "w");
    EXPECT_EXIT(
        {
            exit_report::at_exit([] { return recording_console::joined_calls() + (lorbo::p == nullptr ? "released" : "kept"); });
            lorbo::exit_game();
        },
        ::testing::ExitedWithCode(lorbo::exit_over_or_quit), "report: finish; released");
    position::clear();
}

}  // namespace
