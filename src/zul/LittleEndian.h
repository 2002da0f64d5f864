/// @file Reading and writing fixed-width numbers as little-endian bytes, whatever the host's order.
#pragma once

#include <cstdint>
#include <cstring>

namespace zul {
namespace le {

// Stores and loads 16-bit and 32-bit values one byte at a time through shifts, so neither host
// byte order nor buffer alignment matters. Callers must supply 2 or 4 accessible bytes.
inline void putU16(std::uint8_t* out, std::uint16_t v) {
  out[0] = static_cast<std::uint8_t>(v);
  out[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void putU32(std::uint8_t* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void putF32(std::uint8_t* out, float v) {
  std::uint32_t bits;
  // Copying the bit pattern avoids the aliasing violation of reading a float through an integer
  // pointer.
  std::memcpy(&bits, &v, sizeof bits);
  putU32(out, bits);
}

inline std::uint16_t getU16(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

inline std::uint32_t getU32(const std::uint8_t* in) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | in[i];
  return v;
}

inline float getF32(const std::uint8_t* in) {
  const std::uint32_t bits = getU32(in);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace le
}  // namespace zul
