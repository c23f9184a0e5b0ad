// The move-path count from the 8 x 8 starting position: every turn of every
// path is played by the engine's own turn execution (each generation with
// its full clear of the move lists), with every choice walked.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "choice_odometer.h"
#include "lorbo.h"
#include "positions.h"

namespace {

using lorbo::int16;

struct path_count {
    std::uint64_t paths = 0;         // distinct ways to play all the turns
    std::uint64_t turns_played = 0;  // do_step calls, at every depth
};

// The position before a turn, kept to play the next choice from it.
struct saved_position {
    std::string squares;
    char side = 'w';

    void save() {
        squares.clear();
        for (int16 i = 0; i < lorbo::n; ++i) squares.append(lorbo::p[i], static_cast<std::size_t>(lorbo::n));
        side = lorbo::color[0];
    }
    void load() const {
        for (int16 i = 0; i < lorbo::n; ++i)
            squares.copy(lorbo::p[i], static_cast<std::size_t>(lorbo::n), static_cast<std::size_t>(i * lorbo::n));
        lorbo::color[0] = side;
    }
};

class path_counter {
public:
    explicit path_counter(int depth) : saved_(static_cast<std::size_t>(depth) + 1) {}

    path_count count(int depth) {
        result_ = {};
        walk(depth);
        return result_;
    }

private:
    void walk(int depth) {
        if (depth == 0) {
            ++result_.paths;
            return;
        }
        if (lorbo::is_win() != 0) return;  // a finished game has no further path
        saved_position &start = saved_[static_cast<std::size_t>(depth)];
        start.save();
        choice_odometer::odometer choices;
        do {
            start.load();
            choices.install();
            choices.rewind();
            lorbo::do_step();
            ++result_.turns_played;
            walk(depth - 1);
        } while (choices.next());
        start.load();
    }

    std::vector<saved_position> saved_;
    path_count result_;
};

// Paths from the 8 x 8 starting position, white to move, by depth.
constexpr std::uint64_t expected_paths[] = {1, 7, 49, 302, 1469, 7482, 37986, 190146};

void BM_move_paths_from_start(benchmark::State &state) {
    const int depth = static_cast<int>(state.range(0));
    positions::set(positions::starting(8), "w");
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
    positions::clear();
}
BENCHMARK(BM_move_paths_from_start)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
