// Counts the distinct ways to play `depth` turns from the engine's current
// position, every turn played by the engine's own turn execution with every
// choice walked (forced captures are played by the engine, not counted as
// choices).  The position is left as it was.
#pragma once

#include <cstdint>

namespace move_paths {

std::uint64_t count(int depth);

}  // namespace move_paths
