// The move-path count from the 8 x 8 starting position: every turn of every
// path is played by the engine's own turn execution (each generation with
// its full clear of the move lists), with every choice walked.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "allocation_count.h"
#include "lorbo.h"
#include "move_paths.h"
#include "position.h"
#include "positions.h"

namespace {

using lorbo::int16;

using move_paths::path_count;
using move_paths::path_counter;

// Paths from the 8 x 8 starting position, white to move, by depth.
constexpr std::uint64_t expected_paths[] = {1, 7, 49, 302, 1469, 7482, 37986, 190146};

void BM_move_paths_from_start(benchmark::State &state) {
    const int depth = static_cast<int>(state.range(0));
    position::set(positions::starting(8), "w");
    path_counter counter(depth);
    path_count last = counter.count(depth);  // sizes the saved positions once
    const std::uint64_t allocations_before = allocation_count::so_far();
    for (auto _ : state) {
        last = counter.count(depth);
        benchmark::DoNotOptimize(last);
    }
    if (last.paths != expected_paths[depth])
        state.SkipWithError(("found " + std::to_string(last.paths) + " paths, expected " +
                             std::to_string(expected_paths[depth])).c_str());
    state.counters["allocations_per_turn"] =
        static_cast<double>(allocation_count::so_far() - allocations_before) /
        static_cast<double>(last.turns_played * state.iterations());
    state.counters["paths"] = static_cast<double>(last.paths);
    state.counters["turns"] = static_cast<double>(last.turns_played);
    state.counters["turns_per_second"] =
        benchmark::Counter(static_cast<double>(last.turns_played), benchmark::Counter::kIsIterationInvariantRate);
    position::clear();
}
BENCHMARK(BM_move_paths_from_start)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
