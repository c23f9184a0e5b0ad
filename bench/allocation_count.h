// Counts the heap allocations the program makes, so that a benchmark can
// report how many a turn costs.
#pragma once

#include <cstdint>

namespace allocation_count {

// Allocations through operator new since the program started.
std::uint64_t so_far();

}  // namespace allocation_count
