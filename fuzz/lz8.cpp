/// @file Fuzz target: the LZ expander on arbitrary streams, and compression round trips.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "zul/Lz8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const auto n = static_cast<std::uint32_t>(size);
  // Any stream, into an output whose capacity the first byte chooses (exactly sized for ASan).
  const std::uint32_t capacity = size > 0 ? data[0] * 16u : 0u;
  auto out = std::make_unique<unsigned char[]>(capacity);
  zul::Lz8Expand(out.get(), capacity, data, n);

  std::vector<unsigned char> packed(size + (size + 7) / 8);
  const std::uint32_t packedSize = zul::Lz8Press(packed.data(), data, n);
  if (packedSize > packed.size()) std::abort();
  auto back = std::make_unique<unsigned char[]>(size);
  unsigned char* end = zul::Lz8Expand(back.get(), n, packed.data(), packedSize);
  if (end != back.get() + size || std::memcmp(back.get(), data, size) != 0) {
    std::abort();
  }
  return 0;
}
