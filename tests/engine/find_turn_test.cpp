// A written turn matched against the legal turns of a position: every legal
// turn reads back as itself, and a turn that is not legal is refused with
// the rule that refuses it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "notation.h"
#include "position.h"

namespace {

using lorbo::int16;

const std::vector<std::string> start_8 = {
    "-b-b-b-b", "b-b-b-b-", "-b-b-b-b", ".-.-.-.-", "-.-.-.-.", "w-w-w-w-", "-w-w-w-w", "w-w-w-w-",
};

// A white man on c3 with black men on d4 and f6 to take, a white man on g3
// free to move, a black king on h8.
const std::vector<std::string> man_chain = {
    "-.-.-.-B", ".-.-.-.-", "-.-.-b-.", ".-.-.-.-", "-.-b-.-.", ".-w-.-w-", "-.-.-.-.", ".-.-.-.-",
};

// The white king on a1 takes c3 and may land on d4 to take b6 next, or on
// f6 to take g5 next; e5, g7 and h8 take nothing further.
const std::vector<std::string> king_landings = {
    "-.-.-.-.", ".-.-.-.-", "-b-.-.-.", ".-.-.-b-", "-.-.-.-.", ".-b-.-.-", "-.-.-.-.", "W-.-.-.-",
};

// The same king, and a white man on e1 that could take f2: the king's
// continuing landings go first for the whole side.
const std::vector<std::string> king_and_man = {
    "-.-.-.-.", ".-.-.-.-", "-b-.-.-.", ".-.-.-b-", "-.-.-.-.", ".-b-.-.-", "-.-.-b-.", "W-.-w-.-",
};

// A letter that is no piece on a playing square, d4.
const std::vector<std::string> odd_letter = {
    "-b-b-b-b", "b-b-b-b-", "-b-b-b-b", ".-.-.-.-", "-.-x-.-.", "w-w-w-w-", "-w-w-w-w", "w-w-w-w-",
};

struct written_case {
    const char *name;
    const std::vector<std::string> *rows;
    const char *text;
    const char *why;  // empty when the turn is legal
};

void PrintTo(const written_case &c, std::ostream *os) { *os << c.name << ": " << c.text; }

class FindTurn : public testing::TestWithParam<written_case> {};

TEST_P(FindTurn, FindsTheLegalTurnOrGivesTheRuleThatRefusesIt) {
    const written_case &c = GetParam();
    const lorbo::board_position pos = position::value(*c.rows, 'w');
    lorbo::turn_list turns;
    lorbo::legal_turns(pos, turns);
    lorbo::written_turn w;
    std::string why;
    ASSERT_TRUE(lorbo::parse_turn(c.text, pos.size, w, why)) << why;
    std::size_t index = turns.size();
    const bool found = lorbo::find_turn(pos, turns, w, index, why);
    if (std::string(c.why).empty()) {
        ASSERT_TRUE(found) << why;
        ASSERT_LT(index, turns.size());
        EXPECT_EQ(lorbo::turn_notation(turns[index]), c.text);
    } else {
        EXPECT_FALSE(found);
        EXPECT_EQ(why, c.why);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTurn,
    testing::Values(
        written_case{"plain_move", &start_8, "c3-d4", ""},
        written_case{"not_your_piece_black", &start_8, "d6-c5",
                     "not your piece: d6 holds a black man, white is to move"},
        written_case{"not_your_piece_empty", &start_8, "d4-e5", "not your piece: d4 is empty"},
        written_case{"not_your_piece_unplayed", &start_8, "c4-d5", "not your piece: c4 is never played on"},
        written_case{"no_piece", &odd_letter, "d4-e5", "not your piece: d4 holds no piece"},
        written_case{"black_king", &man_chain, "h8-g7", "not your piece: h8 holds a black king, white is to move"},
        written_case{"piece_hemmed_in", &start_8, "a1-b2", "no such move: the piece on a1 cannot move"},
        written_case{"wrong_square", &start_8, "c3-e5", "no such move: c3 can go to b4 or d4"},
        written_case{"unplayed_target", &start_8, "c3-c4", "no such move: c4 is never played on"},
        written_case{"capture_with_none_open", &start_8, "c3:e5", "no such move: c3 can go to b4 or d4"},
        written_case{"whole_chain", &man_chain, "c3:e5:g7", ""},
        written_case{"capture_compulsory", &man_chain, "g3-h4", "a capture is compulsory: c3 can capture"},
        written_case{"capturing_piece_moving", &man_chain, "c3-b4", "a capture is compulsory: c3 can capture"},
        written_case{"capture_written_as_move", &man_chain, "c3-e5", "c3-e5 is a capture: write it c3:e5:g7"},
        written_case{"chain_cut_short", &man_chain, "c3:e5", "no such move: the capture goes on from e5 to g7"},
        written_case{"chain_past_its_end", &man_chain, "c3:e5:g7:h8", "no such move: the capture ends on g7"},
        written_case{"chain_turns_wrong", &man_chain, "c3:e5:c7",
                     "no such move: after c3:e5 the capture goes on to g7"},
        written_case{"other_piece_capturing", &man_chain, "g3:e5", "a capture is compulsory: c3 can capture"},
        written_case{"continuing_landing", &king_landings, "a1:d4:a7", ""},
        written_case{"landing_beaten", &king_landings, "a1:e5",
                     "landing on e5 is not allowed: another landing goes on capturing (a1:d4 or a1:f6)"},
        written_case{"far_landing_beaten", &king_landings, "a1:h8",
                     "landing on h8 is not allowed: another landing goes on capturing (a1:d4 or a1:f6)"},
        written_case{"man_beaten_by_the_king", &king_and_man, "e1:g3",
                     "landing on g3 is not allowed: another landing goes on capturing (a1:d4 or a1:f6)"}),
    test_support::case_name);

// Random positions of every kind of piece, with empty squares, on boards of
// 1 to 12 squares a side.
lorbo::board_position random_position(std::mt19937 &random) {
    const auto size = static_cast<int16>(std::uniform_int_distribution<int>(1, 12)(random));
    std::discrete_distribution<int> kind{10, 3, 3, 1, 1};
    const char kinds[] = {'.', 'w', 'b', 'W', 'B'};
    lorbo::board_position pos;
    pos.size = size;
    pos.side = random() % 2 == 0 ? 'w' : 'b';
    for (int16 i = 0; i < size; ++i)
        for (int16 j = 0; j < size; ++j) pos.squares += (i + j) % 2 == 0 ? kinds[kind(random)] : '-';
    return pos;
}

void expect_every_turn_reads_back(const lorbo::board_position &pos, lorbo::turn_list &turns) {
    lorbo::legal_turns(pos, turns);
    for (std::size_t k = 0; k < turns.size(); ++k) {
        const std::string text = lorbo::turn_notation(turns[k]);
        lorbo::written_turn w;
        std::string why;
        std::size_t index = turns.size();
        ASSERT_TRUE(lorbo::parse_turn(text, pos.size, w, why)) << text << ": " << why;
        ASSERT_TRUE(lorbo::find_turn(pos, turns, w, index, why)) << text << ": " << why << "\nin " << pos.squares;
        ASSERT_EQ(index, k) << text << " in " << pos.squares;
    }
}

TEST(NotationRoundTrip, EveryLegalTurnOfRandomPositionsReadsBackAsItself) {
    std::mt19937 random(20261222);
    lorbo::turn_list turns;
    for (int k = 0; k < 3000; ++k) expect_every_turn_reads_back(random_position(random), turns);
}

TEST(NotationRoundTrip, EveryLegalTurnAlongRandomGamesReadsBackAsItself) {
    std::mt19937 random(7);
    lorbo::turn_list turns;
    for (const auto &rows : {start_8, king_landings, man_chain}) {
        for (int game = 0; game < 20; ++game) {
            lorbo::board_position pos = position::value(rows, 'w');
            for (int turn = 0; turn < 150; ++turn) {
                expect_every_turn_reads_back(pos, turns);
                if (turns.empty()) break;
                lorbo::play_in_place(pos, turns[random() % turns.size()]);
            }
        }
    }
}

}  // namespace
