// The end of a game: the position's own end, the repetition and move-count
// draw rules over a course of turns, the players' endings, and the words
// and PDN tokens of a result.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game_course.h"
#include "notation.h"
#include "piece_layout.h"
#include "position.h"

namespace {

using lorbo::end_reason;
using lorbo::game_course;
using lorbo::game_end;
using lorbo::game_outcome;
using lorbo::int16;
using lorbo::king_ending;
using piece_layout::piece;

const lorbo::rule_set &set_named(std::string_view name) {
    const lorbo::rule_set *rules = lorbo::find_rule_set(name);
    if (rules == nullptr) throw std::invalid_argument("no rule set " + std::string(name));
    return *rules;
}

lorbo::board_position layout(int16 size, const std::vector<piece> &pieces, char side) {
    return position::value(piece_layout::picture(size, pieces, '-'), side);
}

// The set with its repetition rule left out, so a shuffle of kings can run
// into the move-count rules.
lorbo::rule_set without_repetition(std::string_view name) {
    lorbo::rule_set rules = set_named(name);
    rules.draws.repetitions = 0;
    return rules;
}

void play(game_course &course, std::string_view text) {
    lorbo::turn_list turns;
    lorbo::legal_turns(course.position(), course.rules(), turns);
    lorbo::written_turn w;
    std::string why;
    std::size_t index = 0;
    ASSERT_TRUE(lorbo::parse_turn(text, course.position().size, w, why) &&
                lorbo::find_turn(course.position(), turns, w, index, why))
        << text << ": " << why;
    course.play(turns[index]);
}

// Plays the four turns a1-b2 b8-a7 b2-a1 a7-b8 of two kings `times` times,
// or until the game ends.
void shuffle_corner_kings(game_course &course, int times) {
    const char *cycle[] = {"a1-b2", "b8-a7", "b2-a1", "a7-b8"};
    for (int k = 0; k < times; ++k)
        for (const char *turn : cycle) {
            if (course.end().over()) return;
            play(course, turn);
        }
}

const std::vector<piece> corner_kings = {{0, 0, 'W'}, {7, 1, 'B'}};

TEST(GameCourse, TheThirdOccurrenceOfAPositionDrawsAndNotTheSecond) {
    game_course course(set_named("russian"), layout(8, corner_kings, 'w'));
    shuffle_corner_kings(course, 1);
    EXPECT_EQ(course.occurrences(), 2);
    EXPECT_FALSE(course.end().over());
    shuffle_corner_kings(course, 1);
    EXPECT_EQ(course.occurrences(), 3);
    EXPECT_EQ(course.end(), (game_end{game_outcome::drawn, end_reason::repetition, 0}));
    EXPECT_EQ(course.turns_played(), 8U);
}

TEST(GameCourse, TheSameBoardWithTheOtherSideToMoveIsAnotherPosition) {
    // The white king goes from a1 to b2 in one turn, then in two by c3: the
    // boards of the first round come back with the other side to move.
    game_course course(set_named("house"), layout(8, corner_kings, 'w'));
    shuffle_corner_kings(course, 1);
    ASSERT_EQ(course.occurrences(), 2);
    for (const char *turn : {"a1-c3", "b8-a7", "c3-b2", "a7-b8"}) play(course, turn);
    EXPECT_EQ(course.occurrences(), 1) << "white on b2, black on b8, white to move";
    play(course, "b2-a1");
    EXPECT_EQ(course.occurrences(), 1) << "the start's board with black to move";
}

TEST(GameCourse, AManMoveStartsTheRepetitionCountAfresh) {
    // The men on c3 and f6 can never come back, so no position before
    // their moves is counted again.
    game_course course(set_named("russian"), layout(8, {{0, 0, 'W'}, {7, 1, 'B'}, {2, 2, 'w'}, {5, 5, 'b'}}, 'w'));
    shuffle_corner_kings(course, 1);
    ASSERT_EQ(course.since_last_change().size(), 4U) << "the start and the three after it";
    EXPECT_EQ(course.since_last_change().front(), course.start());
    play(course, "c3-d4");
    play(course, "f6-e5");
    EXPECT_EQ(course.occurrences(), 1);
    EXPECT_EQ(course.clock().quiet_king_turns, 0);
    EXPECT_TRUE(course.since_last_change().empty()) << "no position before the men's moves can come again";
}

struct move_count_case {
    const char *set;
    end_reason reason;
    int moves_each;
};

void PrintTo(const move_count_case &c, std::ostream *os) { *os << c.set; }

class KingMoveCount : public testing::TestWithParam<move_count_case> {};

// Kings shuffle with the repetition rule left out: the game is drawn on the
// last turn of the count and not a turn before.  With a man on each side,
// two kings against two pieces is no small ending.
TEST_P(KingMoveCount, DrawsAfterItsMovesOfEachSide) {
    const move_count_case &c = GetParam();
    game_course course(without_repetition(c.set),
                       layout(8, {{0, 0, 'W'}, {7, 1, 'B'}, {1, 7, 'w'}, {7, 7, 'b'}}, 'w'));
    const int turns = 2 * c.moves_each;
    shuffle_corner_kings(course, turns / 4);
    const char *rest[] = {"a1-b2", "b8-a7"};
    for (int k = 0; k < turns % 4; ++k) play(course, rest[k]);
    ASSERT_EQ(course.turns_played(), static_cast<std::size_t>(turns));
    EXPECT_EQ(course.end(), (game_end{game_outcome::drawn, c.reason, 0}));
    course.take_back();
    EXPECT_FALSE(course.end().over()) << course.clock().quiet_king_turns;
}

INSTANTIATE_TEST_SUITE_P(Sets, KingMoveCount,
                         testing::Values(move_count_case{"russian", end_reason::kings_only, 15},
                                         move_count_case{"brazilian", end_reason::kings_only, 20},
                                         move_count_case{"international", end_reason::kings_only, 25},
                                         move_count_case{"house", end_reason::kings_only, 25},
                                         move_count_case{"english", end_reason::no_man_moved, 40}),
                         [](const auto &info) { return std::string(info.param.set); });

TEST(GameCourse, AManMoveOrACaptureSetsTheKingCountBack) {
    game_course course(without_repetition("russian"),
                       layout(8, {{0, 0, 'W'}, {7, 1, 'B'}, {0, 6, 'w'}, {7, 7, 'b'}}, 'w'));
    shuffle_corner_kings(course, 7);
    ASSERT_EQ(course.clock().quiet_king_turns, 28);
    play(course, "g1-h2");
    EXPECT_EQ(course.clock().quiet_king_turns, 0);
    for (const char *turn : {"b8-a7", "a1-b2", "a7-b8", "b2-a1", "b8-e5"}) play(course, turn);
    EXPECT_EQ(course.clock().quiet_king_turns, 5);
    play(course, "a1:f6");  // the white king takes the black one
    EXPECT_EQ(course.clock().quiet_king_turns, 0);
    EXPECT_FALSE(course.end().over());
}

struct ending_case {
    const char *name;
    std::vector<piece> pieces;
    king_ending ending;
};

void PrintTo(const ending_case &c, std::ostream *os) { *os << c.name; }

class KingEndings : public testing::TestWithParam<ending_case> {};

TEST_P(KingEndings, AreToldByTheMaterial) {
    EXPECT_EQ(lorbo::king_ending_of(layout(10, GetParam().pieces, 'w')), GetParam().ending);
}

INSTANTIATE_TEST_SUITE_P(
    Material, KingEndings,
    testing::Values(
        ending_case{"ThreeKingsAgainstAKing", {{0, 0, 'W'}, {0, 2, 'W'}, {0, 4, 'W'}, {9, 9, 'B'}},
                    king_ending::three_against_king},
        ending_case{"AKingAndTwoMenAgainstAKing", {{0, 0, 'w'}, {0, 2, 'w'}, {0, 4, 'W'}, {9, 9, 'B'}},
                    king_ending::three_against_king},
        ending_case{"BlackStrongerToo", {{0, 0, 'W'}, {9, 9, 'B'}, {9, 7, 'b'}}, king_ending::two_against_king},
        ending_case{"KingAgainstKing", {{0, 0, 'W'}, {9, 9, 'B'}}, king_ending::two_against_king},
        ending_case{"ThreeMenAgainstAKing", {{0, 0, 'w'}, {0, 2, 'w'}, {0, 4, 'w'}, {9, 9, 'B'}},
                    king_ending::none},
        ending_case{"FourAgainstAKing", {{0, 0, 'W'}, {0, 2, 'W'}, {0, 4, 'W'}, {0, 6, 'W'}, {9, 9, 'B'}},
                    king_ending::none},
        ending_case{"KingsAgainstAMan", {{0, 0, 'W'}, {0, 2, 'W'}, {9, 9, 'b'}}, king_ending::none},
        ending_case{"KingsAgainstTwo", {{0, 0, 'W'}, {0, 2, 'W'}, {9, 9, 'B'}, {9, 7, 'b'}}, king_ending::none}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GameCourse, TwoKingsAgainstAKingDrawAfterFiveMovesEachInInternational) {
    game_course course(without_repetition("international"), layout(10, {{0, 0, 'W'}, {0, 2, 'W'}, {9, 1, 'B'}}, 'w'));
    const char *cycle[] = {"a1-b2", "b10-a9", "b2-a1", "a9-b10"};
    for (int k = 0; k < 9; ++k) play(course, cycle[k % 4]);
    EXPECT_FALSE(course.end().over());
    play(course, cycle[9 % 4]);
    EXPECT_EQ(course.end(), (game_end{game_outcome::drawn, end_reason::two_against_king, 0}));
}

TEST(GameCourse, AManMoveDoesNotSetTheSmallEndingCountBack) {
    // A king and two men against a king: the men move and the count of
    // sixteen moves each goes on.
    game_course course(without_repetition("international"),
                       layout(10, {{0, 0, 'W'}, {2, 2, 'w'}, {2, 4, 'w'}, {9, 1, 'B'}}, 'w'));
    ASSERT_EQ(course.clock().ending, king_ending::three_against_king);
    for (const char *turn : {"c3-d4", "b10-c9", "e3-f4", "c9-b10"}) play(course, turn);
    EXPECT_EQ(course.clock().ending_turns, 4);
    EXPECT_EQ(course.clock().quiet_king_turns, 1);
    lorbo::rule_set rules = course.rules();
    rules.draws.three_against_king_moves = 2;
    EXPECT_EQ(course.clock().reached(rules), end_reason::three_against_king);
}

TEST(GameCourse, ACaptureIntoASmallEndingStartsItsCount) {
    // White takes the black man on d4 and is left two kings against a king.
    game_course course(without_repetition("international"),
                       layout(10, {{2, 2, 'W'}, {0, 8, 'W'}, {3, 3, 'b'}, {9, 9, 'B'}}, 'w'));
    EXPECT_EQ(course.clock().ending, king_ending::none);
    play(course, "c3:e5");
    EXPECT_EQ(course.clock().ending, king_ending::two_against_king);
    EXPECT_EQ(course.clock().ending_turns, 0);
}

TEST(PositionEnd, NoPieceLosesAndABlockedSideIsPattedUnderTheHouseRules) {
    const lorbo::rule_set &house = set_named("house");
    // The white man on a1 can neither step onto b2 nor jump to c3.
    const lorbo::board_position blocked = layout(8, {{0, 0, 'w'}, {1, 1, 'b'}, {2, 2, 'b'}}, 'w');
    EXPECT_EQ(lorbo::position_end(blocked, house), (game_end{game_outcome::drawn, end_reason::patted, 'w'}));
    EXPECT_EQ(lorbo::end_words(lorbo::position_end(blocked, house), house), "Game patted: white cannot move");

    const lorbo::board_position no_black = layout(8, {{3, 3, 'W'}}, 'b');
    for (const lorbo::rule_set &rules : lorbo::all_rule_sets())
        EXPECT_EQ(lorbo::position_end(no_black, rules), (game_end{game_outcome::white_won, end_reason::no_pieces, 'b'}))
            << rules.name;
    EXPECT_EQ(lorbo::end_words(lorbo::position_end(no_black, house), house), "White won: black has no piece left");
}

TEST(GameCourse, PlayersEndTheGameAndATakeBackLiftsIt) {
    game_course course(set_named("russian"), lorbo::starting_position(set_named("russian")));
    EXPECT_FALSE(course.take_back()) << "nothing played yet";
    play(course, "c3-d4");
    course.resign('b');
    EXPECT_EQ(course.end(), (game_end{game_outcome::white_won, end_reason::resigned, 'b'}));
    EXPECT_EQ(lorbo::end_words(course.end(), course.rules()), "White won: black resigned");
    ASSERT_TRUE(course.take_back());
    EXPECT_FALSE(course.end().over());
    EXPECT_EQ(course.turns_played(), 1U) << "lifting the resignation takes back no turn";
    course.lose_on_time('w');
    EXPECT_EQ(course.end(), (game_end{game_outcome::black_won, end_reason::time_forfeit, 'w'}));
    play(course, "f6-g5");
    EXPECT_FALSE(course.end().over()) << "a turn played after a lost time goes on with the game";
    course.agree_draw();
    EXPECT_EQ(course.end(), (game_end{game_outcome::drawn, end_reason::agreed, 0}));
    ASSERT_TRUE(course.take_back());
    ASSERT_TRUE(course.take_back());
    ASSERT_TRUE(course.take_back());
    EXPECT_EQ(course.position(), course.start());
}

// International and Canadian games score two points a game; the other
// federations' games are scored as in chess, and their readers expect that.
TEST(ResultTokens, AreWrittenAsEachSetScoresAndReadInEitherForm) {
    struct written_case {
        const char *set;
        const char *white_won, *black_won, *drawn;
    };
    const written_case written[] = {
        {"house", "2-0", "0-2", "1-1"},         {"international", "2-0", "0-2", "1-1"},
        {"canadian", "2-0", "0-2", "1-1"},      {"russian", "1-0", "0-1", "1/2-1/2"},
        {"brazilian", "1-0", "0-1", "1/2-1/2"}, {"english", "1-0", "0-1", "1/2-1/2"},
    };
    for (const written_case &w : written) {
        const lorbo::rule_set &rules = set_named(w.set);
        EXPECT_EQ(lorbo::pdn_result_token(game_outcome::white_won, rules), w.white_won) << w.set;
        EXPECT_EQ(lorbo::pdn_result_token(game_outcome::black_won, rules), w.black_won) << w.set;
        EXPECT_EQ(lorbo::pdn_result_token(game_outcome::drawn, rules), w.drawn) << w.set;
        EXPECT_EQ(lorbo::pdn_result_token(game_outcome::in_play, rules), "*") << w.set;
    }
    const std::pair<const char *, game_outcome> read[] = {
        {"2-0", game_outcome::white_won},  {"0-2", game_outcome::black_won}, {"1-1", game_outcome::drawn},
        {"*", game_outcome::in_play},      {"1-0", game_outcome::white_won}, {"0-1", game_outcome::black_won},
        {"1/2-1/2", game_outcome::drawn},
    };
    for (const auto &[token, outcome] : read) {
        game_outcome got = game_outcome::in_play;
        EXPECT_TRUE(lorbo::parse_pdn_result(token, got)) << token;
        EXPECT_EQ(got, outcome) << token;
    }
    game_outcome untouched = game_outcome::drawn;
    for (const char *bad : {"2-1", "", "1-0 ", "0-0"}) EXPECT_FALSE(lorbo::parse_pdn_result(bad, untouched)) << bad;
}

TEST(EndWords, NameTheRuleWithItsCount) {
    const lorbo::rule_set &international = set_named("international");
    EXPECT_EQ(lorbo::end_words({game_outcome::drawn, end_reason::kings_only, 0}, international),
              "Draw: 25 moves each with only kings moved and nothing taken");
    EXPECT_EQ(lorbo::end_words({game_outcome::drawn, end_reason::three_against_king, 0}, international),
              "Draw: 16 moves each of three pieces with a king against a lone king");
    EXPECT_EQ(lorbo::end_words({game_outcome::drawn, end_reason::no_man_moved, 0}, set_named("english")),
              "Draw: 40 moves each with no man moved and nothing taken");
    EXPECT_EQ(lorbo::end_words({game_outcome::black_won, end_reason::blocked, 'w'}, set_named("russian")),
              "Black won: white cannot move");
    EXPECT_EQ(lorbo::end_words({}, international), "");
}

}  // namespace

namespace {

TEST(PositionEnd, ABlockedSideLosesUnderTheNationalSets) {
    const lorbo::board_position blocked = layout(8, {{0, 0, 'w'}, {1, 1, 'b'}, {2, 2, 'b'}}, 'w');
    for (const char *name : {"russian", "brazilian", "english"})
        EXPECT_EQ(lorbo::position_end(blocked, set_named(name)),
                  (game_end{game_outcome::black_won, end_reason::blocked, 'w'}))
            << name;
}

}  // namespace
