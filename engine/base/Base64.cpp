/// @file Base64 encoding and decoding.
#include "engine/base/Base64.h"

#include <cstdint>

namespace engine {
namespace {

// Converts between bytes and text in groups of three bytes and four characters, six bits per
// character. The encoder indexes this table, and valueOf is its inverse for the decoder, so the
// two must agree. The decoder strips padding first, then shifts characters through a small bit
// buffer and emits a byte whenever eight bits are ready.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string base64Encode(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::string text;
  text.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    // The group holds 24 bits, so the top index needs no mask: bytes 77, 97, 110 give 19, 22, 5,
    // 46, which is "TWFu".
    const std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += kAlphabet[group & 63];
  }
  if (size - i == 1) {
    const std::uint32_t group = bytes[i] << 16;
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += "==";
  } else if (size - i == 2) {
    const std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8;
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += '=';
  }
  return text;
}

bool base64Decode(const std::string& text, std::string& out) {
  out.clear();
  std::size_t length = text.size();
  if (length % 4 == 0) {
    // Padding is only allowed to fill the last group.
    for (int pad = 0; pad < 2 && length > 0 && text[length - 1] == '='; ++pad) --length;
  }
  // One leftover character carries six bits, too few for a byte.
  if (length % 4 == 1) return false;
  out.reserve(length / 4 * 3 + 2);
  std::uint32_t bits = 0;
  int count = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const int value = valueOf(text[i]);
    if (value < 0) {
      out.clear();
      return false;
    }
    // Older bits fall off the top of the unsigned value; only the lowest count bits are still
    // pending.
    bits = bits << 6 | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return true;
}

}  // namespace engine
