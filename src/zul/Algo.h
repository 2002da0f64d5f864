/// @file Checksums (four bitwise CRCs) and the MD5 digest as text.
#pragma once

#include <cstdint>
#include <string>

namespace zul {
namespace math {

/// Bit-by-bit CRCs in a 32-bit register. Every byte enters the register sign-extended, as a
/// signed char widened to 32 bits. The left-shifting forms never see the extension bits; the
/// right-shifting ones do, so for bytes of 0x80 and above they differ from the usual reflected
/// CRCs. The game's API server checks Crc32R values made this way, so the quirk stays.
class Algo {
 public:
  /// CRC-32/BZIP2 for every input.
  static std::uint32_t Crc32(const char* data, std::uint32_t length);
  /// The zlib CRC-32 for bytes below 0x80 only (see above).
  static std::uint32_t Crc32R(const char* data, std::uint32_t length);
  /// CRC-16/GENIBUS for every input.
  static std::uint16_t Crc16(const char* data, std::uint32_t length);
  /// CRC-16/X-25 for bytes below 0x80 only (see above).
  static std::uint16_t Crc16R(const char* data, std::uint32_t length);
};

}  // namespace math
}  // namespace zul

/// The MD5 digest of `length` bytes as 32 lower-case hexadecimal digits.
std::string md5_get(const unsigned char* data, std::uint32_t length);
