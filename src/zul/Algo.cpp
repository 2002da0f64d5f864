/// @file Checksums and the MD5 digest.
#include "zul/Algo.h"

#include <md5.h>

namespace zul {
namespace math {
namespace {

// Going through signed char gives the same result whether plain char is signed or not: 0x7F stays
// 0x0000007F, 0x80 becomes 0xFFFFFF80.
std::uint32_t widened(char byte) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(byte)));
}

}  // namespace

std::uint32_t Algo::Crc32(const char* data, std::uint32_t length) {
  std::uint32_t reg = 0xFFFFFFFFu;
  for (std::uint32_t i = 0; i < length; ++i) {
    // The shift drops the extension bits: 0xFFFFFF80 becomes 0x80000000.
    reg ^= widened(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit)
      reg = (reg & 0x80000000u) ? (reg << 1) ^ 0x04C11DB7u : reg << 1;
  }
  return ~reg;
}

std::uint32_t Algo::Crc32R(const char* data, std::uint32_t length) {
  std::uint32_t reg = 0xFFFFFFFFu;
  for (std::uint32_t i = 0; i < length; ++i) {
    // For a byte of 0x80 or above, the extension also flips the register's upper 24 bits.
    reg ^= widened(data[i]);
    for (int bit = 0; bit < 8; ++bit) reg = (reg & 1u) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
  }
  return ~reg;
}

std::uint16_t Algo::Crc16(const char* data, std::uint32_t length) {
  std::uint32_t reg = 0x0000FFFFu;
  for (std::uint32_t i = 0; i < length; ++i) {
    // The extension lands at bit 16 and up, and left shifts never bring it back down to the tested
    // bit 15.
    reg ^= widened(data[i]) << 8;
    for (int bit = 0; bit < 8; ++bit) reg = (reg & 0x8000u) ? (reg << 1) ^ 0x1021u : reg << 1;
  }
  return static_cast<std::uint16_t>(~reg);
}

std::uint16_t Algo::Crc16R(const char* data, std::uint32_t length) {
  std::uint32_t reg = 0x0000FFFFu;
  for (std::uint32_t i = 0; i < length; ++i) {
    // Extension bits 16 to 23 reach the low half within this byte's eight right shifts, so the
    // final cast cannot remove their effect.
    reg ^= widened(data[i]);
    for (int bit = 0; bit < 8; ++bit) reg = (reg & 1u) ? (reg >> 1) ^ 0x8408u : reg >> 1;
  }
  return static_cast<std::uint16_t>(~reg);
}

}  // namespace math
}  // namespace zul

std::string md5_get(const unsigned char* data, std::uint32_t length) {
  MD5_CTX context;
  MD5Init(&context);
  // With length 0, data is never read, so it may be null.
  if (length > 0) MD5Update(&context, data, length);
  unsigned char digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * MD5_DIGEST_LENGTH);
  for (unsigned char byte : digest) {
    // High half first: 0xA5 becomes "a5".
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 15]);
  }
  return text;
}
