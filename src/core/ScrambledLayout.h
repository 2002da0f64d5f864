/// @file The scrambled save-file layout: key drawing and the check and undo applied on reading.
#pragma once

#include <cstdint>

// A scrambled file is: L (50..255), key[10], key[20], key[30], the L key bytes, then the data,
// each byte raised by key[i mod L] (mod 256) with i counting data bytes from 0. Bytes 1..3 repeat
// the key bytes at offsets 14, 24 and 34, which is how a reader tells such a file from a plain one.

namespace core::scrambled {

inline constexpr int kMinKeyLength = 50;
inline constexpr int kMaxKeyLength = 255;
/// Bytes before the key: its length and the three check copies.
inline constexpr int kLeadBytes = 4;
/// Files shorter than this are never taken for scrambled ones.
inline constexpr int kMinFileSize = 50;

/// Draws a key from an MT19937 seeded with seed: its length from [50, 255], then that many
/// bytes from [0, 255]; the entries past the length are zero. Returns the length.
std::uint8_t makeKey(std::uint32_t seed, std::uint8_t (&key)[kMaxKeyLength]);

/// Whether bytes carry the scramble header: at least 50 bytes, byte 0 at least 50, and bytes
/// 1..3 equal to bytes 14, 24 and 34.
bool hasHeader(const std::uint8_t* bytes, int size);

/// Undoes the scramble in place when bytes carry the header: the plain data moves to the front
/// and the L + 4 bytes after it become zero. Returns the plain length, or -1 when the bytes are
/// left as they are (no header, or a damaged file shorter than its own header).
int unscramble(std::uint8_t* bytes, int size);

}  // namespace core::scrambled
