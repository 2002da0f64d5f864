/// @file The scrambled save-file layout: key drawing and the check and undo applied on reading.
#include "core/ScrambledLayout.h"

#include <cstring>
#include <random>

namespace core::scrambled {

std::uint8_t makeKey(std::uint32_t seed, std::uint8_t (&key)[kMaxKeyLength]) {
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> lengths(kMinKeyLength, kMaxKeyLength);
  std::uniform_int_distribution<int> bytes(0, 255);
  const int length = lengths(engine);
  std::memset(key, 0, sizeof key);
  for (int i = 0; i < length; ++i) key[i] = static_cast<std::uint8_t>(bytes(engine));
  return static_cast<std::uint8_t>(length);
}

bool hasHeader(const std::uint8_t* bytes, int size) {
  return bytes && size >= kMinFileSize && bytes[0] >= kMinKeyLength && bytes[1] == bytes[14] &&
         bytes[2] == bytes[24] && bytes[3] == bytes[34];
}

int unscramble(std::uint8_t* bytes, int size) {
  if (!hasHeader(bytes, size)) return -1;
  const int length = bytes[0];
  if (size < kLeadBytes + length) return -1;
  std::uint8_t key[kMaxKeyLength];
  std::memcpy(key, bytes + kLeadBytes, length);  // the plain data overwrites the key as it moves
  const int plain = size - kLeadBytes - length;
  const std::uint8_t* data = bytes + kLeadBytes + length;
  for (int i = 0; i < plain; ++i) bytes[i] = static_cast<std::uint8_t>(data[i] - key[i % length]);
  std::memset(bytes + plain, 0, static_cast<std::size_t>(size - plain));
  return plain;
}

}  // namespace core::scrambled
