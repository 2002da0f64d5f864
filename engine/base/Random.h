/// @file The engine's shared random generator: one MT19937 for the callers that keep none of their
/// own. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

/// Restarts the stream from a seed, so that a run (or a test) can be repeated draw for draw.
/// Until the first call the generator is seeded from the system's random source.
void randomSeed(std::uint32_t seed);

/// The next 32-bit output.
std::uint32_t randomNext();

/// A uniform integer from low to high, both included, taken from exactly one draw, so that the
/// number of draws a caller makes never depends on the values drawn. low <= high.
int randomInt(int low, int high);

}  // namespace engine
