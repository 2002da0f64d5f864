/// @file Per-file random generators.
#include "zul/Rand2.h"

#include <cstdio>

namespace zul {

// Seeds the engine with 5489 first, so a failed open or short read still leaves a working
// generator.
Rand2::Rand2() : m_engine(5489u) {
  std::uint32_t value = 0;
  if (std::FILE* device = std::fopen("/dev/urandom", "rb")) {
    if (std::fread(&value, sizeof value, 1, device) == 1) m_engine.seed(value);
    std::fclose(device);
  }
}

}  // namespace zul
