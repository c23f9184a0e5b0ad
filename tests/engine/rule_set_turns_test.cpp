// The turns of each rule set: the move counts from every start against the
// published ones, composed positions for each rule the sets differ on (the
// whole turn list compared), the result of a blocked side, and on random
// positions the agreement of the listing, its count and the outlook.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "path_count.h"
#include "rule_set.h"

namespace {

using lorbo::int16;
using lorbo::square;

const lorbo::rule_set &rules_named(std::string_view name) {
    const lorbo::rule_set *rules = lorbo::find_rule_set(name);
    if (rules == nullptr) throw std::invalid_argument("no rule set " + std::string(name));
    return *rules;
}

// ---- the move counts from the start ----

struct count_case {
    const char *name;
    const char *rules;
    std::vector<std::uint64_t> counts;  // depth 1, 2 ...
};

void PrintTo(const count_case &c, std::ostream *os) { *os << c.name; }

class CountFromTheStart : public testing::TestWithParam<count_case> {};

TEST_P(CountFromTheStart, MatchesThePublishedCounts) {
    const count_case &c = GetParam();
    const lorbo::rule_set &rules = rules_named(c.rules);
    const lorbo::board_position start = lorbo::starting_position(rules);
    lorbo::path_counter counter;
    for (std::size_t depth = 1; depth <= c.counts.size(); ++depth)
        EXPECT_EQ(counter.count(start, static_cast<int>(depth), rules), c.counts[depth - 1]) << "depth " << depth;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CountFromTheStart,
    testing::Values(
        // Russian counts as the house rules do this far.
        count_case{"russian", "russian", {7, 49, 302, 1469, 7482, 37986}},
        // The capture of the most pieces cuts the count from depth 5 on.
        count_case{"brazilian", "brazilian", {7, 49, 302, 1469, 7473, 37628, 187302}},
        // Men capture forward only and kings step: fewer turns from depth 5 on.
        count_case{"english", "english", {7, 49, 302, 1469, 7361, 36768, 179740}},
        count_case{"international", "international", {9, 81, 658, 4265, 27117}},
        // Six men on the front row, eleven steps for either side, and the
        // armies too far apart to meet within two turns.
        count_case{"canadian", "canadian", {11, 121}}),
    test_support::case_name);

TEST(StartingPosition, EnglishBlackMovesFirstAndTheOthersWhite) {
    for (const lorbo::rule_set &rules : lorbo::all_rule_sets())
        EXPECT_EQ(lorbo::starting_position(rules).side, rules.name == "english" ? 'b' : 'w') << rules.name;
}

// ---- composed positions ----

// A board of `size` from "Wc3 bd4 ...": a piece letter and its square.
lorbo::board_position board(int16 size, char side, const std::string &pieces) {
    lorbo::board_position pos;
    pos.size = size;
    pos.side = side;
    for (int16 row = 0; row < size; ++row)
        for (int16 col = 0; col < size; ++col) pos.squares += (row + col) % 2 == 0 ? '.' : '-';
    std::istringstream words(pieces);
    std::string word;
    while (words >> word) {
        const auto col = static_cast<std::size_t>(word[1] - 'a');
        const auto row = static_cast<std::size_t>(std::stoi(word.substr(2)) - 1);
        pos.squares[row * static_cast<std::size_t>(size) + col] = word[0];
    }
    return pos;
}

std::string name_of(square s) { return std::string(1, static_cast<char>('a' + s.col)) + std::to_string(s.row + 1); }

// "c3:e5:g7 x d4 f6 K": the landings, the pieces taken in order, crowned.
std::string written(const lorbo::turn_view &t) {
    std::string text = name_of(t.from);
    for (const square s : t.landings) text += (t.is_capture() ? ":" : "-") + name_of(s);
    if (t.is_capture()) text += " x";
    for (const square s : t.captured) text += " " + name_of(s);
    if (t.crowned) text += " K";
    return text;
}

std::vector<std::string> written_turns(const lorbo::turn_list &turns) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < turns.size(); ++k) out.push_back(written(turns[k]));
    std::sort(out.begin(), out.end());
    return out;
}

struct composed_case {
    const char *name;
    const char *rules;
    int16 size;
    char side;
    const char *pieces;
    std::vector<std::string> turns;  // sorted
    int16 result = lorbo::game_on;
};

void PrintTo(const composed_case &c, std::ostream *os) { *os << c.name; }

class ComposedPosition : public testing::TestWithParam<composed_case> {};

TEST_P(ComposedPosition, ListsExactlyTheTurnsOfItsRules) {
    const composed_case &c = GetParam();
    const lorbo::rule_set &rules = rules_named(c.rules);
    const lorbo::board_position pos = board(c.size, c.side, c.pieces);
    lorbo::turn_list turns;
    lorbo::legal_turns(pos, rules, turns);
    EXPECT_EQ(written_turns(turns), c.turns);
    EXPECT_EQ(turns.game_result(), c.result);
    EXPECT_EQ(lorbo::game_result(pos, rules), c.result);
    const lorbo::position_outlook facing = lorbo::outlook(pos, rules);
    EXPECT_EQ(facing.result, c.result);
    EXPECT_EQ(facing.capture_due, !turns.empty() && turns[0].is_capture());
}

// White men move up the board (towards row 8), black men down.
INSTANTIATE_TEST_SUITE_P(
    Rules, ComposedPosition,
    testing::Values(
        // Two black kings for one white man, three black men for the other.
        composed_case{"free_choice_of_captures_russian", "russian", 8, 'w', "wa1 Bb2 Bb4 we1 bf2 bf4 bf6",
                      {"a1:c3:a5 x b2 b4", "e1:g3:e5:g7 x f2 f4 f6"}},
        // The most pieces must be taken, and a king counts as one of them.
        composed_case{"majority_counts_a_king_as_one_brazilian", "brazilian", 8, 'w', "wa1 Bb2 Bb4 we1 bf2 bf4 bf6",
                      {"e1:g3:e5:g7 x f2 f4 f6"}},
        // Taken pieces stay until the turn ends: the king cannot pass back
        // over d4 to take b2, nor over b2 to take d4.
        composed_case{"taken_piece_blocks_russian", "russian", 8, 'w', "Wc3 bd4 bb2",
                      {"c3:a1 x b2", "c3:e5 x d4", "c3:f6 x d4", "c3:g7 x d4", "c3:h8 x d4"}},
        composed_case{"taken_piece_blocks_brazilian", "brazilian", 8, 'w', "Wc3 bd4 bb2",
                      {"c3:a1 x b2", "c3:e5 x d4", "c3:f6 x d4", "c3:g7 x d4", "c3:h8 x d4"}},
        // Of the king's landings beyond c3 only d4 and f6 let it go on: it
        // must land on one of them.
        composed_case{"king_lands_where_it_goes_on_russian", "russian", 8, 'w', "Wa1 bc3 bb6 bg5",
                      {"a1:d4:a7 x c3 b6", "a1:f6:h4 x c3 g5"}},
        // A man reaching the far row in a capture: crowned at once and on as a
        // king (Russian), on as a man and not crowned (international rules),
        // crowned and stopped (English).
        composed_case{"crowned_in_capture_goes_on_as_king_russian", "russian", 8, 'w', "wb6 bc7 be7",
                      {"b6:d8:f6 x c7 e7 K", "b6:d8:g5 x c7 e7 K", "b6:d8:h4 x c7 e7 K"}},
        composed_case{"passes_the_far_row_as_a_man_brazilian", "brazilian", 8, 'w', "wb6 bc7 be7",
                      {"b6:d8:f6 x c7 e7"}},
        composed_case{"passes_the_far_row_as_a_man_international", "international", 10, 'w', "wd8 be9 bg9",
                      {"d8:f10:h8 x e9 g9"}},
        composed_case{"crowned_in_capture_ends_the_turn_english", "english", 8, 'w', "wb6 bc7 be7",
                      {"b6:d8 x c7 K"}},
        // Crowned only where the turn ends, with the flying king's capture
        // it would have had as a king not taken.
        composed_case{"crowned_where_the_capture_ends_brazilian", "brazilian", 8, 'w', "wb6 bc7 bf6",
                      {"b6:d8 x c7 K"}},
        composed_case{"crowned_king_flies_on_russian", "russian", 8, 'w', "wb6 bc7 bf6",
                      {"b6:d8:g5 x c7 f6 K", "b6:d8:h4 x c7 f6 K"}},
        // A man captures backwards in Russian, never in English.
        composed_case{"man_captures_backwards_russian", "russian", 8, 'w', "wd4 bc3", {"d4:b2 x c3"}},
        composed_case{"man_never_captures_backwards_english", "english", 8, 'w', "wd4 bc3", {"d4-c5", "d4-e5"}},
        // A flying king takes from afar; an English king only what stands next to it.
        composed_case{"king_captures_from_afar_russian", "russian", 8, 'w', "Wd4 bf6", {"d4:g7 x f6", "d4:h8 x f6"}},
        composed_case{"king_steps_one_square_english", "english", 8, 'w', "Wd4 bf6",
                      {"d4-c3", "d4-c5", "d4-e3", "d4-e5"}},
        composed_case{"king_captures_next_to_it_english", "english", 8, 'w', "Wd4 be5", {"d4:f6 x e5"}},
        // Around four men and back: Russian lists the two ways round once,
        // English counts each way.
        composed_case{"two_ways_round_are_one_turn_russian", "russian", 8, 'w', "wc3 bd4 bd6 bb6 bb4",
                      {"c3:a5:c7:e5:c3 x b4 b6 d6 d4"}},
        composed_case{"two_ways_round_are_two_turns_english", "english", 8, 'w', "Wc3 bd4 bd6 bb6 bb4",
                      {"c3:a5:c7:e5:c3 x b4 b6 d6 d4", "c3:e5:c7:a5:c3 x d4 d6 b6 b4"}},
        // Every white man is hemmed in: a loss for white, a pat in the house rules.
        composed_case{"blocked_side_loses_russian", "russian", 8, 'w', "wa1 wc1 bb2 bd2 ba3 bc3 be3", {},
                      lorbo::black_won},
        composed_case{"blocked_side_loses_english", "english", 8, 'b', "bh8 bf8 wg7 we7 wh6 wf6 wd6", {},
                      lorbo::white_won},
        composed_case{"blocked_side_is_patted_house", "house", 8, 'w', "wa1 wc1 bb2 bd2 ba3 bc3 be3", {},
                      lorbo::game_patted},
        composed_case{"no_piece_left_loses_international", "international", 10, 'w', "bb2", {}, lorbo::black_won}),
    test_support::case_name);

// ---- the turns allowed ----

TEST(MostTurns, ALongerCaptureFoundLaterReplacesTheListedOnes) {
    const lorbo::board_position pos = board(8, 'w', "wa1 Bb2 Bb4 we1 bf2 bf4 bf6");
    lorbo::turn_list turns;
    lorbo::legal_turns(pos, rules_named("brazilian"), turns, 1);
    EXPECT_EQ(written_turns(turns), std::vector<std::string>{"e1:g3:e5:g7 x f2 f4 f6"});
    EXPECT_FALSE(turns.cut_short());
    lorbo::legal_turns(pos, rules_named("russian"), turns, 1);
    EXPECT_EQ(written_turns(turns), std::vector<std::string>{"a1:c3:a5 x b2 b4"});
    EXPECT_TRUE(turns.cut_short());
}

TEST(MostTurns, NoneAllowedStillTellsTheGameGoesOn) {
    lorbo::turn_list turns;
    lorbo::legal_turns(lorbo::starting_position(rules_named("english")), rules_named("english"), turns, 0);
    EXPECT_TRUE(turns.empty());
    EXPECT_TRUE(turns.cut_short());
    EXPECT_EQ(turns.game_result(), lorbo::game_on);
}

// ---- board shapes ----

TEST(BoardShape, BadShapesAreRefusedUnderEverySet) {
    lorbo::board_position too_big{51, 'w', std::string(std::size_t{51} * 51, '.')};
    lorbo::board_position short_of_squares{8, 'w', std::string(63, '.')};
    lorbo::turn_list turns;
    for (const lorbo::rule_set &rules : lorbo::all_rule_sets()) {
        EXPECT_THROW(lorbo::legal_turns(too_big, rules, turns), std::invalid_argument) << rules.name;
        EXPECT_THROW(lorbo::outlook(short_of_squares, rules), std::invalid_argument) << rules.name;
        EXPECT_THROW(lorbo::count_turns(short_of_squares, rules), std::invalid_argument) << rules.name;
    }
}

TEST(BoardShape, TheLargestAndSmallestBoardsAreListed) {
    lorbo::turn_list turns;
    // 25 men on the front row of 50 x 50, one of them on the edge.
    lorbo::rule_set wide = rules_named("international");
    wide.board_size = 50;
    wide.men_rows = 3;
    lorbo::legal_turns(lorbo::starting_position(wide), wide, turns);
    EXPECT_EQ(turns.size(), 49U);
    // A king alone on a 1 x 1 board: black has no piece, white has won.
    lorbo::legal_turns(lorbo::board_position{1, 'w', "W"}, rules_named("russian"), turns);
    EXPECT_TRUE(turns.empty());
    EXPECT_EQ(turns.game_result(), lorbo::white_won);
}

// ---- random positions ----

// A position of men and kings of both sides scattered on the playing squares.
lorbo::board_position random_position(std::mt19937 &random, int16 size) {
    lorbo::board_position pos = board(size, random() % 2 == 0 ? 'w' : 'b', "");
    const char pieces[] = {'w', 'b', 'W', 'B'};
    for (std::size_t k = 0; k < pos.squares.size(); ++k) {
        const auto row = static_cast<int16>(k / static_cast<std::size_t>(size));
        if (pos.squares[k] != '.' || random() % 3 != 0) continue;
        const char piece = pieces[random() % (random() % 4 == 0 ? 4 : 2)];
        const bool on_far_row = (piece == 'w' && row == size - 1) || (piece == 'b' && row == 0);
        if (!on_far_row) pos.squares[k] = piece;
    }
    return pos;
}

// The board a turn should leave: the piece moved (crowned if so), the
// pieces taken gone.
std::string board_after(const lorbo::board_position &pos, const lorbo::turn_view &t) {
    std::string squares = pos.squares;
    const auto flat = [&pos](square s) {
        return static_cast<std::size_t>(s.row) * static_cast<std::size_t>(pos.size) + static_cast<std::size_t>(s.col);
    };
    const char piece = squares[flat(t.from)];
    squares[flat(t.from)] = '.';
    for (const square s : t.captured) squares[flat(s)] = '.';
    squares[flat(t.to())] = t.crowned ? static_cast<char>(piece - 'a' + 'A') : piece;
    return squares;
}

TEST(RandomPositions, ListCountAndOutlookAgreeAndEveryTurnIsWhole) {
    std::mt19937 random(20261224);
    lorbo::turn_list turns;
    for (const lorbo::rule_set &rules : lorbo::all_rule_sets()) {
        for (int round = 0; round < 400; ++round) {
            const lorbo::board_position pos = random_position(random, rules.board_size);
            lorbo::legal_turns(pos, rules, turns);
            const std::string where = std::string(rules.name) + " " + pos.side + " " + pos.squares;
            ASSERT_EQ(lorbo::count_turns(pos, rules), turns.size()) << where;
            const lorbo::position_outlook facing = lorbo::outlook(pos, rules);
            ASSERT_EQ(facing.result, turns.game_result()) << where;
            std::set<std::string> seen;
            for (std::size_t k = 0; k < turns.size(); ++k) {
                const lorbo::turn_view t = turns[k];
                ASSERT_EQ(t.is_capture(), facing.capture_due) << where;
                ASSERT_EQ(std::string(t.board), board_after(pos, t)) << where << " " << written(t);
                if (rules.majority_capture) {
                    ASSERT_EQ(t.captured.size(), turns[0].captured.size()) << where;
                }
                std::vector<std::string> taken;
                for (const square s : t.captured) taken.push_back(name_of(s));
                std::sort(taken.begin(), taken.end());
                std::string same_turn = name_of(t.from) + name_of(t.to()) + (t.crowned ? "K" : "");
                for (const std::string &s : taken) same_turn += " " + s;
                if (rules.dedupe_equal_captures) {
                    ASSERT_TRUE(seen.insert(same_turn).second) << where << " " << same_turn;
                }
            }
        }
    }
}

// ---- a turn followed step by step ----

// A turn as the sets that count captures in any order as one tell it apart:
// its piece, its end, the pieces taken and the board it leaves.
std::string same_turn_key(const lorbo::turn_view &t) {
    std::vector<std::string> taken;
    for (const square s : t.captured) taken.push_back(name_of(s));
    std::sort(taken.begin(), taken.end());
    std::string key = name_of(t.from) + name_of(t.to()) + " " + std::string(t.board);
    for (const std::string &s : taken) key += " " + s;
    return key;
}

struct followed_turn {
    std::string written, key;
};

// Follows every way the turns of `pos` go under `rules`, step by step, and
// gives the turns met at the ends, in the order the walk meets them.
void follow_every_way(const lorbo::board_position &pos, const lorbo::rule_set &rules, square from,
                      std::vector<square> &landings, std::vector<followed_turn> &found) {
    lorbo::turn_course course;
    lorbo::follow_turn(pos, rules, from, landings, course);
    if (course.ended()) {
        ASSERT_TRUE(course.next.empty());
        ASSERT_EQ(course.whole.size(), 1u);
        const lorbo::turn_view t = course.whole[0];
        ASSERT_TRUE(std::equal(landings.begin(), landings.end(), t.landings.begin(), t.landings.end()));
        found.push_back({written(t), same_turn_key(t)});
        return;
    }
    ASSERT_FALSE(course.next.empty()) << "a course that neither ends nor goes on";
    for (const lorbo::turn_step step : course.next) {
        ASSERT_EQ(std::count(course.next.begin(), course.next.end(), step), 1) << "a step offered twice";
        if (!landings.empty()) {
            ASSERT_EQ(step.from, landings.back()) << "the same piece goes on";
        }
        landings.push_back(step.to);
        follow_every_way(pos, rules, landings.size() == 1 ? step.from : from, landings, found);
        landings.pop_back();
    }
}

// Followed one step at a time under each set, the turns are those
// legal_turns lists, in its order; where a set lists one order of the
// captures that take the same pieces, every order leads to that turn.
TEST(TurnCourse, FollowedStepByStepGivesTheListedTurnsUnderEverySet) {
    std::mt19937 random(20261231);
    lorbo::turn_list turns;
    for (const lorbo::rule_set &rules : lorbo::all_rule_sets()) {
        int other_orders = 0;
        for (int round = 0; round < 300 && !testing::Test::HasFailure(); ++round) {
            const lorbo::board_position pos = random_position(random, rules.board_size);
            const std::string where = std::string(rules.name) + " " + pos.side + " " + pos.squares;
            lorbo::legal_turns(pos, rules, turns);
            lorbo::turn_course start;
            lorbo::follow_turn(pos, rules, {}, {}, start);
            ASSERT_EQ(start.result, turns.game_result()) << where;
            ASSERT_EQ(start.capture_due, lorbo::outlook(pos, rules).capture_due) << where;
            std::vector<followed_turn> followed;
            if (start.result == lorbo::game_on) {
                std::vector<square> landings;
                follow_every_way(pos, rules, {}, landings, followed);
            }
            if (!turns.empty()) {
                // A step no turn takes leads nowhere.
                const std::vector<square> nowhere{{rules.board_size, 0}};
                lorbo::turn_course lost;
                lorbo::follow_turn(pos, rules, turns[0].from, nowhere, lost);
                ASSERT_FALSE(lost.ended()) << where;
                ASSERT_TRUE(lost.next.empty()) << where;
            }
            std::vector<std::string> listed_keys, followed_keys;
            for (std::size_t k = 0; k < turns.size(); ++k) listed_keys.push_back(same_turn_key(turns[k]));
            for (const followed_turn &t : followed) followed_keys.push_back(t.key);
            if (!rules.dedupe_equal_captures) {
                ASSERT_EQ(followed.size(), turns.size()) << where;
                for (std::size_t k = 0; k < turns.size(); ++k)
                    ASSERT_EQ(followed[k].written, written(turns[k])) << where << " turn " << k;
                continue;
            }
            other_orders += static_cast<int>(followed.size() - turns.size());
            std::sort(listed_keys.begin(), listed_keys.end());
            std::sort(followed_keys.begin(), followed_keys.end());
            followed_keys.erase(std::unique(followed_keys.begin(), followed_keys.end()), followed_keys.end());
            ASSERT_EQ(followed_keys, listed_keys) << where;
        }
        if (rules.dedupe_equal_captures) {
            EXPECT_GT(other_orders, 0) << rules.name << ": no capture in two orders met";
        }
    }
}

// ---- the work a listing may do ----

// Past the steps allowed a list is cut short: it holds the first turns of
// the whole list, or none where the largest capture is due, for the ones
// walked may not be the largest.
TEST(WorkAllowed, AListPastItsStepsHoldsTheFirstTurnsOrNoneUnderTheLargestCapture) {
    std::mt19937 random(20261230);
    lorbo::turn_list whole, cut;
    for (const lorbo::rule_set &rules : lorbo::all_rule_sets()) {
        int prefixes = 0, emptied = 0;
        for (int round = 0; round < 300; ++round) {
            const lorbo::board_position pos = random_position(random, rules.board_size);
            lorbo::legal_turns(pos, rules, whole);
            const std::string where = std::string(rules.name) + " " + pos.side + " " + pos.squares;
            for (const std::uint64_t steps : {1, 2, 5}) {
                lorbo::legal_turns(pos, rules, cut, SIZE_MAX, steps);
                if (!cut.cut_short()) {
                    ASSERT_EQ(written_turns(cut), written_turns(whole)) << where;
                    continue;
                }
                ASSERT_EQ(cut.game_result(), lorbo::game_on) << where;
                ASSERT_LT(cut.size(), whole.size()) << where;
                if (rules.majority_capture && whole[0].is_capture()) {
                    ASSERT_TRUE(cut.empty()) << where;
                    ++emptied;
                    continue;
                }
                for (std::size_t k = 0; k < cut.size(); ++k) ASSERT_EQ(written(cut[k]), written(whole[k])) << where;
                prefixes += cut.empty() ? 0 : 1;
            }
        }
        EXPECT_GT(prefixes + emptied, 0) << rules.name << ": no list was cut";
        if (rules.majority_capture) {
            EXPECT_GT(emptied, 0) << rules.name;
        } else {
            EXPECT_GT(prefixes, 0) << rules.name;
        }
    }
}

}  // namespace
