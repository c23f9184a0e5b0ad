// The generator against the engine's listing (legal_turns under each rule
// set), on the positions of random games: the same turns, each from the
// same square to the same square leaving the same board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine_bridge.h"
#include "generator.h"
#include "rule_set.h"

namespace lorbo::rules {
namespace {

using turn_key = std::tuple<int, int, std::string>;  // from, to, board after

template <class G>
int bit_of(lorbo::square sq) {
    return G::index(sq.row, sq.col);
}

std::vector<turn_key> engine_turns(const turn_list &turns, auto geometry) {
    using G = typename decltype(geometry)::type;
    std::vector<turn_key> keys;
    for (std::size_t k = 0; k < turns.size(); ++k)
        keys.emplace_back(bit_of<G>(turns[k].from), bit_of<G>(turns[k].to()), std::string(turns[k].board));
    std::sort(keys.begin(), keys.end());
    return keys;
}

template <class R, class G>
std::vector<turn_key> generated_turns(const board_position &board) {
    const position<G> pos = from_board<G>(board);
    move_list<G> moves;
    generate<R>(pos, moves);
    EXPECT_FALSE(moves.overflowed());
    std::vector<turn_key> keys;
    for (const move<G> &m : moves) keys.emplace_back(m.from, m.to, to_board(after(pos, m)).squares);
    std::sort(keys.begin(), keys.end());
    return keys;
}

struct compared {
    std::size_t positions = 0;
    std::size_t turns = 0;
    std::size_t captures = 0;  // positions where a capture was due
    std::size_t with_kings = 0;
};

// Plays random games under `rules` until `wanted` positions are compared.
compared compare_on_random_games(const rule_set &rules, std::size_t wanted) {
    compared seen;
    std::mt19937 random(20261231);
    turn_list turns;
    const bool played = with_rule_set(rules, [&](auto traits, auto geometry) {
        using R = typename decltype(traits)::type;
        using G = typename decltype(geometry)::type;
        while (seen.positions < wanted) {
            board_position board = lorbo::starting_position(rules);
            for (int ply = 0; ply < 200 && seen.positions < wanted; ++ply) {
                legal_turns(board, rules, turns);
                const std::vector<turn_key> expected = engine_turns(turns, geometry);
                const std::vector<turn_key> generated = generated_turns<R, G>(board);
                ASSERT_EQ(generated, expected) << "side " << board.side << ", board " << board.squares;
                ++seen.positions;
                seen.turns += turns.size();
                if (!turns.empty() && turns[0].is_capture()) ++seen.captures;
                if (board.squares.find_first_of("WB") != std::string::npos) ++seen.with_kings;
                if (turns.empty()) break;
                play_in_place(board, turns[std::uniform_int_distribution<std::size_t>(0, turns.size() - 1)(random)]);
            }
        }
    });
    EXPECT_TRUE(played) << rules.name;
    return seen;
}

class GeneratorAgainstEngine : public testing::TestWithParam<std::string_view> {};

TEST_P(GeneratorAgainstEngine, ListsTheSameTurnsOnRandomGames) {
    const compared seen = compare_on_random_games(*find_rule_set(GetParam()), 10000);
    EXPECT_EQ(seen.positions, 10000u);
    EXPECT_GT(seen.captures, 1000u) << "too few captures to tell the capture rules apart";
    EXPECT_GT(seen.with_kings, 1000u) << "too few kings to tell the kings' rules apart";
    RecordProperty("turns", std::to_string(seen.turns));
    RecordProperty("capture_positions", std::to_string(seen.captures));
    RecordProperty("king_positions", std::to_string(seen.with_kings));
}

INSTANTIATE_TEST_SUITE_P(EachSet, GeneratorAgainstEngine,
                         testing::Values("house", "english", "russian", "brazilian", "international", "canadian"),
                         [](const auto &info) { return std::string(info.param); });

TEST(RuleSetTraits, AMixOfNoKnownSetIsNotPlayed) {
    rule_set flying_english = *find_rule_set("english");
    flying_english.kings_fly = true;
    EXPECT_FALSE(with_rule_set(flying_english, [](auto, auto) {}));
    rule_set russian_on_14 = *find_rule_set("russian");
    russian_on_14.board_size = 14;
    EXPECT_FALSE(with_rule_set(russian_on_14, [](auto, auto) {}));
}

}  // namespace
}  // namespace lorbo::rules
