// Square names and turn notation: printing, reading back, and the messages
// for text that is not a turn.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "notation.h"

namespace {

using lorbo::int16;
using lorbo::square;

TEST(SquareNames, ColumnsGoOnWithTwoLettersPastZ) {
    EXPECT_EQ(lorbo::column_name(0), "a");
    EXPECT_EQ(lorbo::column_name(25), "z");
    EXPECT_EQ(lorbo::column_name(26), "aa");
    EXPECT_EQ(lorbo::column_name(49), "ax");
    EXPECT_EQ(lorbo::square_name(square{0, 0}), "a1");
    EXPECT_EQ(lorbo::square_name(square{2, 2}), "c3");
    EXPECT_EQ(lorbo::square_name(square{49, 27}), "ab50");
}

TEST(SquareNames, EverySquareOfEveryBoardSizeReadsBackAsItself) {
    for (int16 size = 1; size <= lorbo::max_board_size; ++size)
        for (int16 row = 0; row < size; ++row)
            for (int16 col = 0; col < size; ++col) {
                const square s{row, col};
                square read;
                std::string why;
                ASSERT_TRUE(lorbo::parse_square(lorbo::square_name(s), size, read, why)) << why;
                ASSERT_EQ(read, s) << lorbo::square_name(s) << " on " << size;
            }
}

TEST(SquareNames, CapitalLettersAndSurroundingBlanksAreRead) {
    square read;
    std::string why;
    ASSERT_TRUE(lorbo::parse_square(" C3\n", 8, read, why)) << why;
    EXPECT_EQ(read, (square{2, 2}));
}

struct refused_text {
    const char *text;
    int16 size;
    const char *message;  // a part of the message
};

void PrintTo(const refused_text &c, std::ostream *os) { *os << "'" << c.text << "' on " << c.size; }

void expect_refused(bool read, const std::string &why, const refused_text &c) {
    EXPECT_FALSE(read);
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
}

class RefusedSquare : public testing::TestWithParam<refused_text> {};

TEST_P(RefusedSquare, SaysWhatIsWrong) {
    square read{7, 7};
    std::string why;
    expect_refused(lorbo::parse_square(GetParam().text, GetParam().size, read, why), why, GetParam());
    EXPECT_EQ(read, (square{7, 7})) << "a refused square leaves the result alone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSquare,
    testing::Values(refused_text{"", 8, "no square given"},
                    refused_text{"3c", 8, "'3' is not a square: a square is a column letter and a row number"},
                    refused_text{"c", 8, "'c' is not a square: the row number is missing"},
                    refused_text{"abc3", 50, "a column has one or two letters"},
                    refused_text{"i1", 8, "'i1' is off the board: the 8 x 8 board has columns a to h and rows 1 to 8"},
                    refused_text{"a9", 8, "'a9' is off the board"}, refused_text{"a0", 8, "'a0' is off the board"},
                    refused_text{"a99999999999", 8, "is off the board"},
                    refused_text{"ay1", 50, "'ay1' is off the board: the 50 x 50 board has columns a to ax"},
                    refused_text{"c3d", 8, "'c3d' is not a square: unexpected 'd'"}));

struct read_turn {
    const char *text;
    std::vector<square> squares;  // from, then the landings
    bool capture;
};

void PrintTo(const read_turn &c, std::ostream *os) { *os << "'" << c.text << "'"; }

class ReadTurn : public testing::TestWithParam<read_turn> {};

TEST_P(ReadTurn, GivesTheSquaresAndTheKind) {
    lorbo::written_turn w;
    std::string why;
    ASSERT_TRUE(lorbo::parse_turn(GetParam().text, 10, w, why)) << why;
    std::vector<square> squares{w.from};
    squares.insert(squares.end(), w.landings.begin(), w.landings.end());
    EXPECT_EQ(squares, GetParam().squares);
    EXPECT_EQ(w.capture, GetParam().capture);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadTurn,
                         testing::Values(read_turn{"c3-d4", {{2, 2}, {3, 3}}, false},
                                         read_turn{"c3:e5:g3", {{2, 2}, {4, 4}, {2, 6}}, true},
                                         read_turn{"c3xe5", {{2, 2}, {4, 4}}, true},
                                         read_turn{" j10 : h8 ", {{9, 9}, {7, 7}}, true},
                                         read_turn{"a1:c3:a1", {{0, 0}, {2, 2}, {0, 0}}, true}));

class RefusedTurn : public testing::TestWithParam<refused_text> {};

TEST_P(RefusedTurn, SaysWhatIsWrong) {
    lorbo::written_turn w;
    std::string why;
    expect_refused(lorbo::parse_turn(GetParam().text, GetParam().size, w, why), why, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTurn,
                         testing::Values(refused_text{"  ", 8, "no turn given"},
                                         refused_text{"c3", 8, "names the square moved to as well"},
                                         refused_text{"c3-", 8, "a square is missing after the last '-'"},
                                         refused_text{"c3:e5:", 8, "a square is missing after the last ':'"},
                                         refused_text{"c3d4", 8, "unexpected 'd': squares are joined by '-' or ':'"},
                                         refused_text{"c3/d4", 8, "unexpected '/'"},
                                         refused_text{"c3-i4", 8, "'i4' is off the board"},
                                         refused_text{"c3:e5-g3", 8, "'-' and ':' mixed"},
                                         refused_text{"c3-d4-e5", 8, "a move goes to one square"},
                                         refused_text{"-d4", 8, "'-' is not a square"}));

// Text made of pieces of squares and signs, now and then with a stray
// character: it is read or refused with a reason, and what is read, written
// again from its squares' names, reads back as the same turn.
std::string random_text(std::mt19937 &random) {
    const std::string letters = "abhzAXy", digits = "0123459", stray = " \t/;";
    const std::vector<std::string> signs = {"-", ":", "x", " : ", ""};
    auto pick = [&](const std::string &from) { return from[random() % from.size()]; };
    std::string text;
    const int squares = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < squares; ++k) {
        if (k > 0) text += signs[random() % signs.size()];
        for (int n = static_cast<int>(random() % 3); n > 0; --n) text += pick(letters);
        for (int n = static_cast<int>(random() % 3); n > 0; --n) text += pick(digits);
        if (random() % 8 == 0) text += pick(stray);
    }
    return text;
}

TEST(TurnNotation, AnyTextIsReadOrRefusedAndWhatIsReadReadsBackTheSame) {
    std::mt19937 random(13);
    int read = 0;
    for (int k = 0; k < 100000; ++k) {
        const std::string text = random_text(random);
        const auto size = static_cast<int16>(1 + random() % lorbo::max_board_size);
        lorbo::written_turn w;
        std::string why;
        if (!lorbo::parse_turn(text, size, w, why)) {
            ASSERT_FALSE(why.empty()) << text;
            continue;
        }
        ++read;
        std::string again = lorbo::square_name(w.from);
        for (const square s : w.landings) again.append(w.capture ? ":" : "-").append(lorbo::square_name(s));
        lorbo::written_turn w2;
        ASSERT_TRUE(lorbo::parse_turn(again, size, w2, why)) << text << " as " << again << ": " << why;
        EXPECT_EQ(w2.from, w.from);
        EXPECT_EQ(w2.landings, w.landings);
        EXPECT_EQ(w2.capture, w.capture);
    }
    EXPECT_GT(read, 100);  // the text makes turns often enough to test the reading back
}

TEST(TurnNotation, NamesEveryLandingOfACapture) {
    const std::vector<square> landings{{4, 4}, {2, 6}};
    const std::vector<square> captured{{3, 3}, {3, 5}};
    const std::vector<square> step{{3, 3}};
    lorbo::turn_view capture{{2, 2}, landings, captured, false, {}};
    lorbo::turn_view move{{2, 2}, step, {}, false, {}};
    EXPECT_EQ(lorbo::turn_notation(capture), "c3:e5:g3");
    EXPECT_EQ(lorbo::turn_notation(move), "c3-d4");
}

}  // namespace
