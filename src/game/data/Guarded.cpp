/// @file The keys of the protected numbers and the report of a failed check.
#include "game/data/Guarded.h"

#include <chrono>
#include <random>

#include "engine/base/Log.h"

namespace game {
namespace guarded_detail {
namespace {

// Each step can be undone (a shift folded in by xor, a product with an odd constant modulo 2^64),
// so different inputs give different results.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t startValue() {
  std::random_device device;
  const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return seed ^ static_cast<std::uint64_t>(now);
}

// Being local to the function, the counter is seeded on first use, so even a Guarded built during
// static initialisation gets a key from a seeded counter.
std::atomic<std::uint64_t>& counter() {
  static std::atomic<std::uint64_t> value{startValue()};
  return value;
}

}  // namespace

std::uint64_t nextKey() {
  return mix(counter().fetch_add(0x9E3779B97F4A7C15ULL, std::memory_order_relaxed));
}

std::uint64_t shadowMask() {
  // Must stay fixed once drawn: shadow words already stored can only be decoded with the same
  // mask.
  static const std::uint64_t mask = mix(startValue());
  return mask;
}

void reportTamper(double restored) {
  engine::log(engine::LogLevel::Warning,
              "a protected number of the player failed its check (changed from outside); its last "
              "good value %.17g is put back",
              restored);
}

}  // namespace guarded_detail
}  // namespace game
