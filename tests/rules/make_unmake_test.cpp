// make then unmake gives the position back, and make plays what after()
// plays, on every turn of the positions of random games of each set.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>

#include "generator.h"
#include "geometry.h"
#include "start.h"

namespace lorbo::rules {
namespace {

template <class R, class G>
std::size_t round_trips_on_random_games(int men_rows, side first, std::size_t wanted) {
    std::mt19937 random(31122026);
    move_list<G> moves;
    std::size_t tried = 0;
    while (tried < wanted) {
        position<G> pos = starting_position<G>(men_rows, first);
        for (int ply = 0; ply < 200; ++ply) {
            generate<R>(pos, moves);
            if (moves.empty()) break;
            for (const move<G> &m : moves) {
                position<G> played = pos;
                const undo<G> u = make(played, m);
                EXPECT_TRUE(played.valid());
                EXPECT_EQ(played, after(pos, m));
                EXPECT_EQ(bit_count(played.pieces(pos.to_move)), bit_count(pos.pieces(pos.to_move)));
                EXPECT_EQ(bit_count(played.pieces(~pos.to_move)) + bit_count(m.taken), bit_count(pos.pieces(~pos.to_move)));
                unmake(played, m, u);
                EXPECT_EQ(played, pos);
                ++tried;
            }
            make(pos, moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)]);
        }
    }
    return tried;
}

TEST(MakeUnmake, RoundTripsUnderEachSet) {
    EXPECT_GE((round_trips_on_random_games<house_traits, board8>(3, side::white, 20000)), 20000u);
    EXPECT_GE((round_trips_on_random_games<english_traits, board8>(3, side::black, 20000)), 20000u);
    EXPECT_GE((round_trips_on_random_games<russian_traits, board8>(3, side::white, 20000)), 20000u);
    EXPECT_GE((round_trips_on_random_games<international_traits, board8>(3, side::white, 20000)), 20000u);
    EXPECT_GE((round_trips_on_random_games<international_traits, board10>(4, side::white, 20000)), 20000u);
    EXPECT_GE((round_trips_on_random_games<international_traits, board12>(5, side::white, 20000)), 20000u);
}

TEST(PositionInvariant, RefusesWhatNoGameReaches) {
    struct board_case {
        const char *what;
        position<board8> pos;
    };
    const board_case cases[] = {
        {"two pieces on a square", {.white = 1, .black = 1}},
        {"a king with no piece", {.white = 1, .kings = 2}},
        {"a piece on padding", {.white = bit_at<std::uint64_t>(board8::index(1, -1))}},
    };
    for (const board_case &c : cases) EXPECT_FALSE(c.pos.valid()) << c.what;
    EXPECT_TRUE((starting_position<board8>(3, side::white).valid()));
}

}  // namespace
}  // namespace lorbo::rules
