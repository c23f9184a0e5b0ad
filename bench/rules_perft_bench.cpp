// perft from each set's start by the bit-set generator (rules/), beside
// the engine's own count (path_counter, counting the last level with
// count_turns), in one run so that their ratio is measured on one machine
// at one time.  The bit-set count is timed both ways of playing a turn:
// on a copy of the position and with make and unmake.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine_bridge.h"
#include "path_count.h"
#include "perft.h"
#include "rule_set.h"

namespace {

struct perft_case {
    const char *set;
    int depth;
    std::uint64_t published;  // 0 where none is: the engine's count is the reference
};

// The deep ones take the engine about a second; the depth-5 ones are the
// smoke run's.
const perft_case cases[] = {
    {"house", 9, 4570615},     {"english", 11, 85242128}, {"english", 10, 18391564}, {"russian", 8, 929899},
    {"brazilian", 7, 187302},  {"international", 9, 41022423}, {"international", 8, 6483961},
    {"house", 5, 7482},        {"english", 5, 7361},      {"russian", 5, 7482},          {"brazilian", 5, 7473},
    {"international", 5, 27117}, {"canadian", 8, 0}, {"canadian", 4, 0},
};

std::uint64_t engine_count(const perft_case &c) {
    const lorbo::rule_set &rules = *lorbo::find_rule_set(c.set);
    return lorbo::path_counter().count(lorbo::starting_position(rules), c.depth, rules);
}

void report(benchmark::State &state, const perft_case &c, std::uint64_t counted) {
    const std::uint64_t expected = c.published != 0 ? c.published : engine_count(c);
    if (counted != expected)
        state.SkipWithError(("found " + std::to_string(counted) + ", expected " + std::to_string(expected)).c_str());
    state.counters["turns_per_second"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kIsIterationInvariantRate);
}

void engine_perft(benchmark::State &state, const perft_case &c) {
    const lorbo::rule_set &rules = *lorbo::find_rule_set(c.set);
    const lorbo::board_position start = lorbo::starting_position(rules);
    lorbo::path_counter counter;
    std::uint64_t counted = 0;
    for (auto _ : state) benchmark::DoNotOptimize(counted = counter.count(start, c.depth, rules));
    report(state, c, counted);
}

template <bool InPlace>
void bit_set_perft(benchmark::State &state, const perft_case &c) {
    const lorbo::rule_set &rules = *lorbo::find_rule_set(c.set);
    const bool played = lorbo::rules::with_rule_set(rules, [&](auto traits, auto geometry) {
        using R = typename decltype(traits)::type;
        using G = typename decltype(geometry)::type;
        const auto start = lorbo::rules::from_board<G>(lorbo::starting_position(rules));
        lorbo::rules::perft_counter<R, G> counter;
        std::uint64_t counted = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(counted = InPlace ? counter.count_in_place(start, c.depth)
                                                       : counter.count(start, c.depth));
        report(state, c, counted);
    });
    if (!played) state.SkipWithError("the set is not played by the bit-set generator");
}

}  // namespace

int main(int argc, char **argv) {
    // Each case's three counts one after the other, so that their times
    // are taken side by side.
    for (const perft_case &c : cases) {
        const std::string name = std::string(c.set) + "/" + std::to_string(c.depth);
        benchmark::RegisterBenchmark(("engine/" + name).c_str(), engine_perft, c)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("bit_sets_copy/" + name).c_str(), bit_set_perft<false>, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("bit_sets_make_unmake/" + name).c_str(), bit_set_perft<true>, c)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
