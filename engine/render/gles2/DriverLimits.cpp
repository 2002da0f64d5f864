/// @file Limits set for the GL driver before it starts.
#include "engine/render/gles2/DriverLimits.h"

#include <cstdlib>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {
// The software rasteriser's own setting.
constexpr const char* kSetting = "LP_NUM_THREADS";
}  // namespace

// With no user setting, 16 cores give "8", while 8 or fewer give "". A core count of 0, which
// hardware_concurrency() returns when it cannot tell, also leaves the choice to the driver.
std::string rasterThreadsFor(unsigned cores, const char* userSetting) {
  if (userSetting || cores <= kMostRasterThreads) return "";
  return std::to_string(kMostRasterThreads);
}

void limitRasterThreads() {
  const std::string count =
      rasterThreadsFor(std::thread::hardware_concurrency(), std::getenv(kSetting));
  if (!count.empty()) setenv(kSetting, count.c_str(), 0);
}

void limitHeldHeap() {
#ifdef __GLIBC__
  static const bool once = [] {
    // GLIBC_TUNABLES may carry these thresholds among other settings, so its mere presence leaves
    // the allocator alone.
    if (std::getenv("MALLOC_MMAP_THRESHOLD_") || std::getenv("MALLOC_TRIM_THRESHOLD_") ||
        std::getenv("GLIBC_TUNABLES"))
      return false;
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    return true;
  }();
  (void)once;
#endif
}

}  // namespace engine
