/// @file A small LZ77 codec: flag bytes, literals and two-byte matches into a 1,024-byte window.
///
/// Stream: groups of one flag byte (bit 7 first; 1 = literal, 0 = match) and up to eight items.
/// A match b0 b1 copies (b1 >> 2) + 2 bytes (2 to 65) from 1024 - (b0 + 256 * (b1 & 3)) bytes back,
/// one byte at a time, so it may overlap what it produces. There is no header: the caller keeps
/// the uncompressed size.
#pragma once

#include <cstdint>

namespace zul {

/// Output side of the compressor: the flag byte being filled and where item bytes go.
class FlagBuff {
 public:
  void init(unsigned char* buffer);
  void put(unsigned char byte) { *writePos++ = byte; }
  /// Describes the item just written: true for a literal, false for a match.
  void putFlag(bool bit);
  /// Closes a partly filled flag byte; the result is the end of the stream.
  unsigned char* flush();

  unsigned char* flagPos = nullptr;
  unsigned char* writePos = nullptr;
  std::uint32_t bitCount = 0;
};

/// Input side of the compressor: the 1,024 bytes before the current position, chained by their
/// first two bytes so earlier occurrences are found newest first.
class PressCue {
 public:
  static constexpr std::uint16_t kNone = 0xFFFF;
  static constexpr std::uint32_t kWindow = 1024;
  static constexpr std::uint32_t kMaxLength = 65;

  void init(const unsigned char* input, std::uint32_t size);
  /// One more input byte enters the look-ahead.
  void add() { ++count; }
  /// Length of the longest earlier match for the bytes at pos (0 when none, or with fewer than two
  /// bytes left); the match position minus pos goes to `*offset`.
  std::uint32_t search(int* offset) const;
  std::uint32_t getLength(std::uint32_t p) const;
  /// Moves pos forward by n, chaining every position passed, then drops what leaves the window.
  void shift(std::uint32_t n);

  const unsigned char* window = nullptr;
  std::uint32_t pos = 0;
  std::uint32_t count = 0;
  std::uint16_t heads[65536];
  std::uint16_t older[2048];
  std::uint16_t newer[2048];
  std::uint32_t base = 0;
  const unsigned char* end = nullptr;  // just past the input

 private:
  std::uint16_t keyAt(std::uint32_t p) const;
  std::uint16_t nodeOf(std::uint32_t p) const {
    return static_cast<std::uint16_t>((base + p) % 2048);
  }
};

/// Compresses `size` bytes of `in` into `out` and returns the bytes written. `out` must hold
/// size + (size + 7) / 8 bytes, the all-literal worst case.
std::uint32_t Lz8Press(unsigned char* out, const unsigned char* in, std::uint32_t size);

/// Expands `size` compressed bytes into `out` (not null), which holds `capacity` bytes. Returns
/// the pointer just past the last byte written (`out` itself for an empty stream), or null when
/// the stream is damaged: it ends inside an item, a match reaches before the start of the output,
/// or the output would exceed `capacity`. Never reads or writes outside the two buffers.
unsigned char* Lz8Expand(unsigned char* out, std::uint32_t capacity, const unsigned char* in,
                         std::uint32_t size);

}  // namespace zul
