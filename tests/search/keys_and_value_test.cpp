// Position keys follow the turns, and the evaluation favours neither colour.
#include <gtest/gtest.h>

#include <random>

#include "composed.h"
#include "evaluate.h"
#include "zobrist.h"

namespace {

using lorbo::board_position;
using lorbo::turn_list;
using namespace lorbo::search;

TEST(PositionKeys, TheKeyAfterATurnIsTheKeyOfThePositionAfterIt) {
    std::mt19937_64 random(5);
    for (const int size : {6, 8, 10, 13}) {
        const zobrist_keys keys(static_cast<lorbo::int16>(size));
        board_position pos = composed::random_game_position(size, 0, random);
        turn_list turns;
        for (int ply = 0; ply < 200; ++ply) {
            lorbo::legal_turns(pos, turns);
            if (turns.empty()) break;
            const lorbo::turn_view t = turns[std::uniform_int_distribution<std::size_t>(0, turns.size() - 1)(random)];
            const std::uint64_t key = keys.after(keys.of(pos), pos, t);
            lorbo::play_in_place(pos, t);
            ASSERT_EQ(key, keys.of(pos)) << "size " << size << ", turn " << ply;
        }
    }
}

TEST(Evaluation, SeesBothColoursAlike) {
    std::mt19937_64 random(9);
    for (int k = 0; k < 100; ++k) {
        const board_position pos = composed::random_game_position(1 + k % 12, k % 40, random);
        EXPECT_EQ(evaluate(pos), evaluate(composed::mirrored(pos))) << "position " << k;
    }
}

TEST(Evaluation, AnExtraPieceCountsAndAKingCountsMore) {
    using composed::board;
    const int level = evaluate(board(8, 'w', {{2, 2, 'w'}, {5, 5, 'b'}}));
    const int man_up = evaluate(board(8, 'w', {{2, 2, 'w'}, {2, 4, 'w'}, {5, 5, 'b'}}));
    const int king_up = evaluate(board(8, 'w', {{2, 2, 'w'}, {2, 4, 'W'}, {5, 5, 'b'}}));
    EXPECT_GT(man_up, level + man_value / 2);
    EXPECT_GT(king_up, man_up + 2 * man_value);
}

}  // namespace
