// Games as PDN: each set's game written, read back and replayed to the same
// position; games as other programs write them; the faults of a text named
// with the move they are in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdn_game.h"
#include "piece_layout.h"
#include "position.h"

namespace {

using lorbo::pdn_game;

const lorbo::rule_set &set_named(std::string_view name) { return *lorbo::find_rule_set(name); }

// A game of `turns` turns from `start`, each chosen by its number so that
// the game varies, captures included.
pdn_game played_game(const lorbo::rule_set &rules, const lorbo::board_position &start, std::size_t turns,
                     lorbo::board_position &end) {
    pdn_game game;
    game.rules = &rules;
    game.start = start;
    game.white = "White, W.";
    game.black = "Black \"the second\"";
    lorbo::turn_list list;
    end = start;
    for (std::size_t k = 0; k < turns; ++k) {
        lorbo::legal_turns(end, rules, list);
        if (list.empty()) break;
        const std::size_t pick = (k * 7 + 3) % list.size();
        game.moves.push_back({lorbo::pdn_turn(list, pick, rules, end.size), k == 4 ? "?!" : "",
                              k == 5 ? "a move with a comment" : "", lorbo::kept_turn::of(end, list[pick])});
        lorbo::play_in_place(end, list[pick]);
    }
    return game;
}

class EverySet : public testing::TestWithParam<const lorbo::rule_set *> {};

TEST_P(EverySet, AGameAndASetUpGameAreWrittenReadBackAndReplayedToTheSamePositions) {
    const lorbo::rule_set &rules = *GetParam();
    lorbo::board_position end;
    pdn_game whole = played_game(rules, lorbo::starting_position(rules), 30, end);
    whole.result = lorbo::game_outcome::drawn;
    lorbo::board_position set_up_end;
    pdn_game set_up = played_game(rules, end, 9, set_up_end);
    set_up.first_move_number = 16;
    set_up.comment = "from the end of the first";
    const std::string text = lorbo::pdn_text(whole) + "\n" + lorbo::pdn_text(set_up);

    std::vector<pdn_game> read;
    std::string why;
    ASSERT_TRUE(lorbo::read_pdn(text, lorbo::house_rules(), read, why)) << why << "\n" << text;
    ASSERT_EQ(read.size(), 2U);
    const pdn_game *written[] = {&whole, &set_up};
    const lorbo::board_position *ends[] = {&end, &set_up_end};
    for (std::size_t g = 0; g < 2; ++g) {
        EXPECT_EQ(read[g].rules, &rules);
        EXPECT_EQ(read[g].start, written[g]->start);
        EXPECT_EQ(read[g].moves, written[g]->moves) << text;
        EXPECT_EQ(read[g].black, written[g]->black);
        EXPECT_EQ(read[g].result, written[g]->result);
        EXPECT_EQ(read[g].first_move_number, written[g]->first_move_number);
        EXPECT_EQ(lorbo::pdn_positions(read[g]).back(), *ends[g]);
    }
    EXPECT_EQ(read[1].comment, set_up.comment);
    EXPECT_EQ(lorbo::pdn_text(read[0]), lorbo::pdn_text(whole)) << "read and written again, the text is the same";
    if (rules.pdn_game_type != 0) {
        EXPECT_NE(text.find("[GameType \"" + std::to_string(rules.pdn_game_type) + ","), std::string::npos);
    }
    EXPECT_NE(text.find("[SetUp \"1\"]\n[FEN \"" + lorbo::pdn_fen(end, rules) + "\"]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sets, EverySet,
                         testing::Values(lorbo::find_rule_set("house"), lorbo::find_rule_set("russian"),
                                         lorbo::find_rule_set("brazilian"), lorbo::find_rule_set("international"),
                                         lorbo::find_rule_set("canadian"), lorbo::find_rule_set("english")),
                         [](const auto &info) { return std::string(info.param->name); });

TEST(PdnTags, EachSetIsNamedAsTheStandardNumbersItAndTheHouseRulesByATagOfTheirOwn) {
    const std::pair<const char *, const char *> types[] = {
        {"international", "20,W,10,10,N2,0"}, {"english", "21,B,8,8,N1,0"}, {"russian", "25,W,8,8,A0,0"},
        {"brazilian", "26,W,8,8,A0,0"},       {"canadian", "27,W,12,12,N2,0"},
    };
    for (const auto &[name, type] : types) {
        const lorbo::rule_set &rules = set_named(name);
        EXPECT_EQ(lorbo::pdn_game_type(rules, rules.board_size), type);
    }
    pdn_game house;
    house.start = lorbo::starting_position(lorbo::house_rules());
    const std::string text = lorbo::pdn_text(house);
    EXPECT_NE(text.find("[Rules \"house\"]\n[BoardSize \"8\"]\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("GameType"), std::string::npos) << text;
    std::vector<pdn_game> read;
    std::string why;
    ASSERT_TRUE(lorbo::read_pdn(text, set_named("russian"), read, why)) << why;
    EXPECT_EQ(read[0].rules, &lorbo::house_rules());
}

TEST(PdnFen, IsWrittenInTheSetsSquaresKingsMarked) {
    const lorbo::board_position pos =
        position::value(piece_layout::picture(8, {{0, 0, 'W'}, {2, 2, 'w'}, {7, 1, 'b'}, {6, 6, 'B'}}, '-'), 'b');
    EXPECT_EQ(lorbo::pdn_fen(pos, set_named("russian")), "B:WKa1,c3:BKg7,b8");
    EXPECT_EQ(lorbo::pdn_fen(pos, set_named("english")), "B:W22,K29:B1,K8");
}

TEST(PdnMovetext, KeepsEachNumberWithItsMoveWithinTheWidth) {
    lorbo::board_position end;
    const lorbo::rule_set &canadian = set_named("canadian");
    pdn_game game = played_game(canadian, lorbo::starting_position(canadian), 80, end);
    game.moves[10].comment = std::string(150, 'c');  // a word longer than a line goes on a line of its own
    const std::string text = lorbo::pdn_text(game);
    std::size_t from = text.find("\n\n") + 2;
    int lines = 0;
    while (from < text.size()) {
        const std::size_t end_of_line = text.find('\n', from);
        const std::string line = text.substr(from, end_of_line - from);
        if (line.find("cccc") == std::string::npos) {
            EXPECT_LE(line.size(), 79U) << line;
        }
        EXPECT_NE(line.back(), '.') << "a move number ends a line: " << line;
        from = end_of_line + 1;
        ++lines;
    }
    EXPECT_GT(lines, 3);
    EXPECT_NE(text.find("\n1. "), std::string::npos);
}

const char *international_fixture =
    "[Event \"Club championship\"]\r\n"
    "[Site \"Utrecht NED\"]\r\n"
    "[Date \"2024.03.01\"]\r\n"
    "[Round \"3\"]\r\n"
    "[White \"Janssen, P.\"]\r\n"
    "[Black \"de Vries, K.\"]\r\n"
    "[Result \"2-0\"]\r\n"
    "[GameType \"20\"]\r\n"
    "[WhiteRating \"1850\"]\r\n"
    "\r\n"
    "1.32-28 19-23 2.28x19 14x23 {the usual exchange} 3.33-28 (3.37-32 10-14) 23x32 4.37x28 $2\r\n"
    "9-14 ; a comment to the end of the line\r\n"
    "5. 41-37 2-0\r\n";

TEST(PdnReader, ReadsAGameAsADraughtsProgramWritesIt) {
    std::vector<pdn_game> read;
    std::string why;
    ASSERT_TRUE(lorbo::read_pdn(international_fixture, lorbo::house_rules(), read, why)) << why;
    ASSERT_EQ(read.size(), 1U);
    const pdn_game &game = read[0];
    EXPECT_EQ(game.rules, lorbo::find_rule_set("international"));
    EXPECT_EQ(game.white, "Janssen, P.");
    EXPECT_EQ(game.round, "3");
    EXPECT_EQ(game.result, lorbo::game_outcome::white_won);
    EXPECT_EQ(game.other_tags, (std::vector<lorbo::pdn_tag>{{"WhiteRating", "1850"}}));
    std::vector<std::string> moves;
    for (const lorbo::pdn_move &m : game.moves) moves.push_back(m.text + m.mark);
    EXPECT_EQ(moves, (std::vector<std::string>{"32-28", "19-23", "28x19", "14x23", "33-28", "23x32", "37x28?",
                                               "9-14", "41-37"}));
    EXPECT_EQ(game.moves[3].comment, "the usual exchange");
    EXPECT_EQ(lorbo::pdn_positions(game).size(), 10U);
}

TEST(PdnReader, ReadsEnglishBlackFirstAndRussianInAlgebraicSquares) {
    const char *text =
        "[Event \"Casual\"]\n[Black \"Smith\"]\n[White \"Jones\"]\n[Result \"1/2-1/2\"]\n[GameType \"21\"]\n\n"
        "1. 9-14 22-18 2. 11-15 18x11 3. 8x15 24-19 4. 15x24 28x19 1/2-1/2\n\n"
        "[Event \"Russian\"]\n[GameType \"25,W,8,8,A0,0\"]\n[SetUp \"1\"]\n[FEN \"W:Wc3,Kh2:Bf6,e7,d8\"]\n\n"
        "1. c3-d4 f6-e5 2. d4:f6 e7xg5 *\n";
    std::vector<pdn_game> read;
    std::string why;
    ASSERT_TRUE(lorbo::read_pdn(text, lorbo::house_rules(), read, why)) << why;
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0].rules, lorbo::find_rule_set("english"));
    EXPECT_EQ(read[0].moves.size(), 8U);
    EXPECT_EQ(read[0].result, lorbo::game_outcome::drawn);
    EXPECT_EQ(read[1].rules, lorbo::find_rule_set("russian"));
    EXPECT_EQ(read[1].moves.back().text, "e7xg5");
    EXPECT_EQ(lorbo::pdn_fen(read[1].start, *read[1].rules), "W:WKh2,c3:Bf6,e7,d8");
}

TEST(PdnReader, ReadsAFenWithRangesKingsAndFieldsOfOtherPrograms) {
    const char *text = "[GameType \"20\"]\n[FEN \"W:W31-50:B1-20:H0:F1\"]\n*\n\n"
                       "[GameType \"20\"]\n[FEN \"B:WK46,K5-6:B20.\"]\n*\n";
    std::vector<pdn_game> read;
    std::string why;
    ASSERT_TRUE(lorbo::read_pdn(text, lorbo::house_rules(), read, why)) << why;
    ASSERT_EQ(read.size(), 2U);
    EXPECT_TRUE(lorbo::is_usual_start(read[0].start, set_named("international")));
    EXPECT_EQ(lorbo::pdn_fen(read[1].start, set_named("international")), "B:WK5,K6,K46:B20");
}

TEST(PdnReader, ReadsOddMovetextAsItWillBeWrittenAgain) {
    // A long NAG, a move number with no move after it, blanks and line ends in a comment.
    const char *text = "[GameType \"20\"]\n{a \t\n  b } 7. $123456789012 *";
    std::vector<pdn_game> read;
    std::string why;
    ASSERT_TRUE(lorbo::read_pdn(text, lorbo::house_rules(), read, why)) << why;
    EXPECT_EQ(read[0].comment, "a b");
    EXPECT_EQ(read[0].first_move_number, 1);
    EXPECT_TRUE(read[0].moves.empty());
}

struct faulty_text {
    const char *name;
    std::string text;
    const char *why;  // a part of the reason
};

void PrintTo(const faulty_text &c, std::ostream *os) { *os << c.name; }

class PdnFaults : public testing::TestWithParam<faulty_text> {};

TEST_P(PdnFaults, AreRefusedWithTheirPlace) {
    std::vector<pdn_game> read{pdn_game{}};
    std::string why;
    EXPECT_FALSE(lorbo::read_pdn(GetParam().text, lorbo::house_rules(), read, why));
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
    EXPECT_EQ(read.size(), 1U) << "a refused text leaves the games alone";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PdnFaults,
    testing::Values(
        faulty_text{"BadMove", "[GameType \"20\"]\n1. 32-28 19-23 2. 28-22 *",
                    "game 1 (line 1), move 2 of white (28-22, line 2): a capture is compulsory: 28 can capture"},
        faulty_text{"SecondGame", "[GameType \"20\"]\n1. 32-28 *\n\n[GameType \"20\"]\n\n1. 32-27 18-22 2. 27x16 *",
                    "game 2 (line 4), move 2 of white (27x16"},
        faulty_text{"UnknownGame", "[GameType \"22,W,8,8,N2,1\"]\n1. 22-18 *",
                    "GameType 22 is a game this program does not play"},
        faulty_text{"UnknownRules", "[Rules \"frisian\"]\n*", "the rules 'frisian' are none this program knows"},
        faulty_text{"OpenComment", "[GameType \"20\"]\n1. 32-28 {never closed\n", "the comment opened on line 2"},
        faulty_text{"OpenVariation", "1. c3-d4 (1. a3-b4 *", "the variation opened on line 1 is not closed"},
        faulty_text{"StrayParenthesis", "1. c3-d4 ) *", "line 1: a ')' closes no variation"},
        faulty_text{"UnclosedTag", "[Event \"x\n1. c3-d4 *", "line 1: the value of the tag Event is not closed"},
        faulty_text{"BadFen", "[GameType \"20\"]\n[FEN \"W:W31,31:B1\"]\n*",
                    "game 1 (line 1), the FEN (line 2): 31 is given twice"},
        faulty_text{"CrownedMan", "[Event \"e\"]\n[GameType \"20\"]\n[SetUp \"1\"]\n[FEN \"W:W3,31:B20\"]\n*",
                    "game 1 (line 1), the FEN (line 4): the white man on 3 stands on its crowning row"},
        faulty_text{"BackwardRange", "[GameType \"20\"]\n\n[FEN \"W:W20-11:B1\"]\n*",
                    "game 1 (line 1), the FEN (line 3): the range 20-11 runs backwards: write it 11-20"},
        faulty_text{"OpenRange", "[GameType \"20\"]\n[FEN \"W:W31-:B1\"]\n*",
                    "game 1 (line 1), the FEN (line 2): the range 31- has no last square"},
        faulty_text{"EmptyFen", "[GameType \"20\"]\n[FEN \"W:W:B1\"]\n*", "game 1 (line 1), the FEN (line 2): white has no piece"},
        faulty_text{"AfterRepetition",
                    "[Rules \"house\"]\n[SetUp \"1\"]\n[FEN \"W:WKa1:BKb8\"]\n1. a1-b2 b8-a7 2. b2-a1 a7-b8\n"
                    "3. a1-b2 b8-a7 4. b2-a1 a7-b8\n5. a1-b2 *",
                    "game 1 (line 1), move 5 of white (a1-b2, line 6): the game is over: Draw: the same position has "
                    "come 3 times with the same side to move"},
        faulty_text{"AfterTheLastPiece", "[Rules \"house\"]\n[FEN \"W:Wa1:Bb2\"]\n\n1. a1:c3\nb4-a5 *",
                    "game 1 (line 1), move 1 of black (b4-a5, line 5): the game is over: White won: black has no "
                    "piece left"},
        faulty_text{"FenOffBoard", "[GameType \"20\"]\n[FEN \"W:W51:B1\"]\n*", "'51' is off the board"},
        faulty_text{"HugeBoard", "[Rules \"house\"]\n[BoardSize \"60\"]\n*", "a board of 60 x 60 is not one"},
        faulty_text{"TooLong", std::string(lorbo::pdn_size_limit + 1, ' '), "larger than 1024 KB"},
        faulty_text{"NoGame", "  \n ", "it holds no game"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PdnReader, ABadGameIsKeptWithItsFaultAndTheGamesAfterItAreRead) {
    const std::string text = "[Event \"good\"]\n1. c3-d4 *\n\n"
                             "[Event \"bad move\"]\n1. c3-d4 f6-e5\n2. d4-c5 *\n\n"
                             "[Event \"bad text\"]\n1. c3-d4 ) *\n\n"
                             "[Event \"also good\"]\n1. c3-b4 *\n";
    std::vector<pdn_game> read;
    std::string why;
    ASSERT_TRUE(lorbo::read_pdn_games(text, lorbo::house_rules(), read, why)) << why;
    ASSERT_EQ(read.size(), 4U);
    EXPECT_EQ(read[0].fault, "");
    EXPECT_EQ(read[1].event, "bad move");
    EXPECT_NE(read[1].fault.find("game 2 (line 4), move 2 of white (d4-c5, line 6): a capture is compulsory"),
              std::string::npos)
        << read[1].fault;
    EXPECT_EQ(read[2].fault, "game 3 (line 8), line 9: a ')' closes no variation");
    EXPECT_EQ(read[3].fault, "");
    EXPECT_EQ(read[3].event, "also good");
    EXPECT_EQ(read[3].moves.size(), 1U);
    EXPECT_FALSE(lorbo::read_pdn(text, lorbo::house_rules(), read, why)) << "read whole, the first fault refuses it";
    EXPECT_EQ(why, read[1].fault);
}

TEST(PdnReader, PassesOnNoByteThatIsNotPrintable) {
    const std::string text = "[Event \"a\x1b[2Jb\"]\n[Site \"\xc3\xa9t\xe9\"]\n\n{\x07 bell} 1. c3-d4 *";
    std::vector<pdn_game> read;
    std::string why;
    ASSERT_TRUE(lorbo::read_pdn(text, lorbo::house_rules(), read, why)) << why;
    EXPECT_EQ(read[0].event, "a?[2Jb");
    EXPECT_EQ(read[0].site, "??t?");
    EXPECT_EQ(read[0].comment, "? bell");
    std::string refused_why;
    ASSERT_FALSE(lorbo::read_pdn("1. c3-d4\x1b[31m *", lorbo::house_rules(), read, refused_why));
    for (const char c : refused_why) EXPECT_TRUE(c >= ' ' && c <= '~') << refused_why;
}

}  // namespace
