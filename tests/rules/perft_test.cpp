// perft from each set's start against the counts draughts programmers
// publish, to the depths that run in a moment.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine_bridge.h"
#include "geometry.h"
#include "path_count.h"
#include "perft.h"
#include "rule_set.h"
#include "start.h"

namespace lorbo::rules {
namespace {

template <class R, class G>
std::vector<std::uint64_t> counts_from_start(int men_rows, side first, int deepest) {
    perft_counter<R, G> counter;
    const position<G> start = starting_position<G>(men_rows, first);
    std::vector<std::uint64_t> counts;
    for (int depth = 1; depth <= deepest; ++depth) counts.push_back(counter.count(start, depth));
    return counts;
}

TEST(PerftFromStart, HouseCountsEveryCapturePath) {
    EXPECT_EQ((counts_from_start<house_traits, board8>(3, side::white, 8)),
              (std::vector<std::uint64_t>{7, 49, 302, 1469, 7482, 37986, 190146, 929902}));
}

TEST(PerftFromStart, EnglishCountsEveryCapturePath) {
    EXPECT_EQ((counts_from_start<english_traits, board8>(3, side::black, 8)),
              (std::vector<std::uint64_t>{7, 49, 302, 1469, 7361, 36768, 179740, 845931}));
}

TEST(PerftFromStart, RussianMergesEqualCaptures) {
    // Depth 8 is the first where merging matters: 929905 paths, 929899 moves.
    EXPECT_EQ((counts_from_start<russian_traits, board8>(3, side::white, 8)),
              (std::vector<std::uint64_t>{7, 49, 302, 1469, 7482, 37986, 190146, 929899}));
}

TEST(PerftFromStart, BrazilianTakesTheMost) {
    EXPECT_EQ((counts_from_start<international_traits, board8>(3, side::white, 7)),
              (std::vector<std::uint64_t>{7, 49, 302, 1469, 7473, 37628, 187302}));
}

TEST(PerftFromStart, International) {
    EXPECT_EQ((counts_from_start<international_traits, board10>(4, side::white, 7)),
              (std::vector<std::uint64_t>{9, 81, 658, 4265, 27117, 167140, 1049442}));
}

// No counts are published for 12 x 12: the engine's are the reference.
TEST(PerftFromStart, CanadianAsTheEngineCounts) {
    const rule_set &canadian = *find_rule_set("canadian");
    path_counter engine;
    std::vector<std::uint64_t> expected;
    for (int depth = 1; depth <= 5; ++depth)
        expected.push_back(engine.count(lorbo::starting_position(canadian), depth, canadian));
    EXPECT_EQ((counts_from_start<international_traits, board12>(5, side::white, 5)), expected);
}

}  // namespace
}  // namespace lorbo::rules
