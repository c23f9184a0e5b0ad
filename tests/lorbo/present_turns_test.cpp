// A position's turns followed a step at a time, as lorbo plays them where
// they do not fit in a list, against the same turns listed whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fixtures.h"
#include "present_turns.h"

namespace {

using namespace lorbo::game;
using lorbo::square;

std::vector<square> sorted(std::vector<square> squares) {
    std::sort(squares.begin(), squares.end(),
              [](square a, square b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    return squares;
}

// Every turn of `whole` entered landing by landing and typed in full into
// `stepped`, which lists one turn only.
void expect_the_same_turns(const present_turns &whole, const present_turns &stepped, const lorbo::rule_set &rules) {
    const lorbo::set_notation notation(rules, whole.position().size);
    ASSERT_EQ(sorted(stepped.starts()), sorted(whole.starts()));
    EXPECT_EQ(stepped.capture_due(), whole.capture_due());
    const lorbo::turn_list &all = whole.listed();
    for (std::size_t k = 0; k < all.size(); ++k) {
        const lorbo::turn_view t = all[k];
        const std::vector<square> path(t.landings.begin(), t.landings.end());
        for (std::size_t done = 0; done < path.size(); ++done) {
            const std::span<const square> so_far(path.data(), done);
            ASSERT_EQ(sorted(stepped.next_landings(t.from, so_far)), sorted(whole.next_landings(t.from, so_far)))
                << notation.full_turn(t, ':') << " after " << done;
            EXPECT_FALSE(stepped.completed(t.from, so_far)) << notation.full_turn(t, ':') << " after " << done;
        }
        const std::optional<turn_ref> made = stepped.completed(t.from, path);
        ASSERT_TRUE(made) << notation.full_turn(t, ':');
        EXPECT_EQ(made->view().board, t.board);
        EXPECT_TRUE(std::ranges::equal(made->view().captured, t.captured));
        const std::string text = stepped.written(notation, *made);
        EXPECT_EQ(text, notation.full_turn(t, t.is_capture() ? notation.capture_sign() : '-'));
        EXPECT_EQ(stepped.find_line(notation, text)->view().board, t.board) << text;
    }
}

TEST(PresentTurns, FollowedAStepAtATimeTheyAreTheTurnsListedWhole) {
    std::mt19937 random(20261231);
    int compared = 0;
    for (const lorbo::rule_set &rules : lorbo::all_rule_sets()) {
        SCOPED_TRACE(std::string(rules.name));
        lorbo::board_position pos = lorbo::starting_position(rules);
        present_turns whole, stepped;
        for (int turn = 0; turn < 60; ++turn) {
            whole.list(pos, rules);
            if (whole.empty()) break;
            ASSERT_TRUE(whole.whole());
            stepped.list(pos, rules, 1);
            if (whole.listed().size() > 1) {
                ASSERT_FALSE(stepped.whole());
                expect_the_same_turns(whole, stepped, rules);
                ++compared;
            }
            const lorbo::turn_list &all = whole.listed();
            lorbo::play_in_place(pos, all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)]);
        }
    }
    EXPECT_GT(compared, 200);  // most positions have more than one turn
}

TEST(PresentTurns, AStepNoTurnTakesIsRefusedWithWhereThePieceCanGo) {
    // c3 takes d4 and lands on e5 only; a1 and g3 could move but a capture is due.
    const lorbo::board_position pos =
        pictures::position({"-.-.-.-.", ".-.-.-.-", "-.-.-.-.", ".-.-.-.-", "-.-b-.-.", ".-w-.-w-", "-.-.-.-.",
                            "w-.-.-.-"},
                           'w');
    const lorbo::set_notation notation(lorbo::house_rules(), 8);
    present_turns stepped;
    stepped.list(pos, lorbo::house_rules(), 0);
    ASSERT_FALSE(stepped.whole());
    std::string why;
    lorbo::written_turn w;
    ASSERT_TRUE(notation.parse_turn("c3:a5", w, why));
    EXPECT_FALSE(stepped.find(notation, w, why));
    EXPECT_EQ(why, "no such move: c3 can go to e5");
    ASSERT_TRUE(notation.parse_turn("g3-h4", w, why));
    EXPECT_FALSE(stepped.find(notation, w, why));
    EXPECT_EQ(why, "a capture is compulsory: c3 can capture");
    ASSERT_TRUE(notation.parse_turn("c3:e5", w, why));
    ASSERT_TRUE(stepped.find(notation, w, why)) << why;
}

}  // namespace
