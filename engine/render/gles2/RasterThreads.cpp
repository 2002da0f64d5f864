/// @file How many threads the software rasteriser may draw with.
#include "engine/render/gles2/RasterThreads.h"

#include <cstdlib>
#include <thread>

namespace engine {
namespace {
// The software rasteriser's own setting.
constexpr const char* kSetting = "LP_NUM_THREADS";
}  // namespace

std::string rasterThreadsFor(unsigned cores, const char* userSetting) {
  if (userSetting || cores <= kMostRasterThreads) return "";
  return std::to_string(kMostRasterThreads);
}

void limitRasterThreads() {
  const std::string count =
      rasterThreadsFor(std::thread::hardware_concurrency(), std::getenv(kSetting));
  if (!count.empty()) setenv(kSetting, count.c_str(), 0);
}

}  // namespace engine
