/// @file Limits set for the GL driver before it starts: how many threads the software
/// rasteriser may draw with, and how much freed heap the allocator may keep.
#pragma once

#include <string>

namespace engine {

/// Past this many threads the software rasteriser draws a frame little sooner but spends much
/// more CPU on it: each thread walks its share of every draw, and the threads contend for the
/// same caches.
inline constexpr unsigned kMostRasterThreads = 8;

/// The thread count to ask of the software rasteriser on a machine with that many cores, given
/// the count the user set (null when none): "" to leave the driver's own choice.
std::string rasterThreadsFor(unsigned cores, const char* userSetting);

/// Asks the software rasteriser for at most kMostRasterThreads threads, unless the user set a
/// count. Must run before the first GL display or context is made: the driver reads it then.
void limitRasterThreads();

/// The software rasteriser allocates and frees large blocks every frame. The allocator's own
/// thresholds then grow with them, and it keeps tens of MiB of freed heap resident. Fixed
/// thresholds (large blocks mapped on their own, free heap above 1 MiB given back) keep only
/// what is in use. Not where the user set the allocator's thresholds themselves.
void limitHeldHeap();

}  // namespace engine
