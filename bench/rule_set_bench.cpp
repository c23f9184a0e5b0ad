// The listing under each rule set: the move count from each set's start
// (what `lorbo-moves count` runs), checked against the published counts,
// and the outlook and turn list of the positions a search meets, beside
// the house rules' own listing; and the time a listing takes to reach the
// end of the work it may do, on a board of kings.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "listing_budget.h"
#include "path_count.h"
#include "rule_set.h"

namespace {

struct published {
    const char *set;
    std::vector<std::uint64_t> counts;  // depth 1, 2 ...
};

// The counts from each start, as draughts programmers publish them.
const published counts[] = {
    {"house", {7, 49, 302, 1469, 7482, 37986, 190146, 929902, 4570615}},
    {"russian", {7, 49, 302, 1469, 7482, 37986, 190146, 929899}},
    {"brazilian", {7, 49, 302, 1469, 7473, 37628, 187302}},
    {"international", {9, 81, 658, 4265, 27117, 167140, 1049442, 6483961, 41022423}},
    {"english", {7, 49, 302, 1469, 7361, 36768, 179740, 845931, 3963680, 18391564}},
};

const lorbo::rule_set &set_of(const published &p) { return *lorbo::find_rule_set(p.set); }

void BM_count_from_start(benchmark::State &state) {
    const published &p = counts[static_cast<std::size_t>(state.range(0))];
    const auto depth = static_cast<std::size_t>(state.range(1));
    const lorbo::rule_set &rules = set_of(p);
    state.SetLabel(p.set);
    const lorbo::board_position start = lorbo::starting_position(rules);
    lorbo::path_counter counter;
    std::uint64_t paths = 0;
    for (auto _ : state) {
        paths = counter.count(start, static_cast<int>(depth), rules);
        benchmark::DoNotOptimize(paths);
    }
    if (depth <= p.counts.size() && paths != p.counts[depth - 1])
        state.SkipWithError(("found " + std::to_string(paths) + ", published " + std::to_string(p.counts[depth - 1])).c_str());
    state.counters["turns"] = static_cast<double>(paths);
    state.counters["turns_per_second"] =
        benchmark::Counter(static_cast<double>(paths), benchmark::Counter::kIsIterationInvariantRate);
}
// Set (index in `counts`) and depth: the goals' depths, the deeper counts
// of docs/performance.md, and the short ones of the smoke run.
BENCHMARK(BM_count_from_start)
    ->Apply([](benchmark::internal::Benchmark *b) {
        const int runs[][2] = {{0, 9}, {1, 9}, {2, 9}, {4, 9}, {3, 7}, {1, 8}, {4, 10}, {3, 8}, {3, 9}, {3, 10},
                               {0, 5}, {1, 5}, {2, 5}, {3, 4}, {4, 5}};
        for (const auto &run : runs) b->Args({run[0], run[1]});
    })
    ->Unit(benchmark::kMillisecond);

// Every position `depth` turns from the start of a set, in the order the
// listing reaches them.
std::vector<lorbo::board_position> positions_from_start(const lorbo::rule_set &rules, int depth) {
    std::vector<lorbo::board_position> level{lorbo::starting_position(rules)};
    lorbo::turn_list turns;
    for (int d = 0; d < depth; ++d) {
        std::vector<lorbo::board_position> next;
        for (const lorbo::board_position &pos : level) {
            lorbo::legal_turns(pos, rules, turns);
            for (std::size_t k = 0; k < turns.size(); ++k) next.push_back(lorbo::after(pos, turns[k]));
        }
        level = std::move(next);
    }
    return level;
}

// What a search asks of each node: its outlook, then its turns.
void BM_node_listing(benchmark::State &state) {
    const published &p = counts[static_cast<std::size_t>(state.range(0))];
    const lorbo::rule_set &rules = set_of(p);
    state.SetLabel(p.set);
    const std::vector<lorbo::board_position> nodes = positions_from_start(rules, static_cast<int>(state.range(1)));
    lorbo::turn_list turns;
    for (auto _ : state) {
        for (const lorbo::board_position &pos : nodes) {
            benchmark::DoNotOptimize(lorbo::outlook(pos, rules));
            lorbo::legal_turns(pos, rules, turns);
            benchmark::DoNotOptimize(turns.size());
        }
    }
    state.counters["nodes"] = static_cast<double>(nodes.size());
    state.counters["nodes_per_second"] =
        benchmark::Counter(static_cast<double>(nodes.size()), benchmark::Counter::kIsIterationInvariantRate);
}
// Set, depth of the nodes (depth 6: the 8 x 8 sets' 37,000 positions, past
// the first captures).
BENCHMARK(BM_node_listing)->Args({0, 6})->Args({1, 6})->Args({2, 6})->Args({4, 6})->Args({3, 4})->Unit(
    benchmark::kMillisecond);

// 50 x 50 with 40 kings a side spread evenly (tests/fixtures/kings-40.sav):
// under every set but English more capture sequences than a listing walks.
lorbo::board_position kings_board() {
    lorbo::board_position pos{50, 'w', ""};
    std::vector<std::size_t> playing;
    for (std::size_t k = 0; k < 2500; ++k) {
        const bool on = (k / 50 + k % 50) % 2 == 0;
        pos.squares.push_back(on ? '.' : '-');
        if (on) playing.push_back(k);
    }
    for (std::size_t k = 0; k < 40; ++k) {
        pos.squares[playing[3 + 31 * k]] = 'W';
        pos.squares[playing[17 + 31 * k]] = 'B';
    }
    return pos;
}

// The whole listing, as lorbo-moves asks for it: it ends cut short at the
// work allowed (or the memory bound), in a bounded time.
void BM_kings_board(benchmark::State &state) {
    const lorbo::rule_set &rules = lorbo::all_rule_sets()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(rules.name));
    const lorbo::board_position pos = kings_board();
    lorbo::turn_list turns;
    for (auto _ : state) {
        lorbo::legal_turns(pos, rules, turns, lorbo::turns_that_fit(pos.size));
        benchmark::DoNotOptimize(turns.size());
    }
    state.counters["turns"] = static_cast<double>(turns.size());
    state.counters["cut_short"] = turns.cut_short() ? 1 : 0;
}
BENCHMARK(BM_kings_board)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
