/// @file The engine's shared random generator.
#include "engine/base/Random.h"

#include <cstdio>
#include <random>

#include "engine/base/Assert.h"

namespace engine {
namespace {

std::uint32_t systemSeed() {
  std::uint32_t value = 5489u;
  if (std::FILE* device = std::fopen("/dev/urandom", "rb")) {
    if (std::fread(&value, sizeof value, 1, device) != 1) value = 5489u;
    std::fclose(device);
  }
  return value;
}

std::mt19937& generator() {
  static std::mt19937 s_generator(systemSeed());
  return s_generator;
}

}  // namespace

void randomSeed(std::uint32_t seed) { generator().seed(seed); }

std::uint32_t randomNext() { return static_cast<std::uint32_t>(generator()()); }

int randomInt(int low, int high) {
  ENGINE_ASSERT(low <= high, "an empty range has nothing to draw");
  if (high < low) return low;
  // Scaling the draw by the span keeps it to one draw and the same answer on every standard
  // library, which a distribution object does not promise.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  const std::uint64_t offset = (static_cast<std::uint64_t>(randomNext()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(offset));
}

}  // namespace engine
