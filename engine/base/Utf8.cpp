/// @file UTF-8 text split into characters.
#include "engine/base/Utf8.h"

namespace engine {
namespace {

// Cuts a byte string into characters in one forward pass: splitUtf8 asks sequenceLength whether a
// well-formed multi-byte sequence starts at the current byte, and the length and prefix functions
// work from the list it returns. Each byte lands in exactly one entry, so offsets rise without
// gaps.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// Length of the well-formed sequence at s[i], or 0.
unsigned sequenceLength(const unsigned char* s, size_t n, size_t i) {
  unsigned char lead = s[i];
  // Reads past the end yield 0, which is no continuation byte, so a truncated sequence fails the
  // checks below.
  auto at = [&](size_t k) -> unsigned { return i + k < n ? s[i + k] : 0u; };
  if (lead >= 0xC2 && lead <= 0xDF) return isContinuation(at(1)) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
    unsigned high = lead == 0xED ? 0x9F : 0xBF;
    if (at(1) < low || at(1) > high) return 0;
    return isContinuation(at(2)) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    unsigned low = lead == 0xF0 ? 0x90 : 0x80;
    unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
    if (at(1) < low || at(1) > high || !isContinuation(at(2))) return 0;
    return isContinuation(at(3)) ? 4 : 0;
  }
  return 0;
}

}  // namespace

std::vector<Utf8Char> splitUtf8(const std::string& text) {
  std::vector<Utf8Char> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  out.reserve(n);
  for (size_t i = 0; i < n;) {
    Utf8Char c;
    c.offset = static_cast<uint32_t>(i);
    if (s[i] < 0x80) {
      c.code = s[i];
    } else if (unsigned len = sequenceLength(s, n, i)) {
      // The mask keeps the payload bits of the lead: for length 3 it is 0x0F, so E2 82 AC builds
      // 0x2, 0x82, then 0x20AC.
      char32_t code = s[i] & (0xFF >> (len + 1));
      for (unsigned k = 1; k < len; ++k) code = (code << 6) | (s[i + k] & 0x3F);
      c.code = code;
      c.length = static_cast<uint8_t>(len);
    } else {
      // length keeps its default of 1, so decoding resumes at the very next byte.
      c.code = 0xFFFD;
    }
    i += c.length;
    out.push_back(c);
  }
  return out;
}

size_t utf8Length(const std::string& text) { return splitUtf8(text).size(); }

std::string utf8Prefix(const std::string& text, size_t maxChars) {
  std::vector<Utf8Char> chars = splitUtf8(text);
  if (chars.size() <= maxChars) return text;
  // The cut falls on the first byte of a character, so no sequence is split.
  return text.substr(0, chars[maxChars].offset);
}

}  // namespace engine
