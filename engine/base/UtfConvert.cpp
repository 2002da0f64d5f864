/// @file UTF-8 and UTF-16 conversion.
#include "engine/base/UtfConvert.h"

#include <cstdint>

namespace engine {
namespace {

// Converts strictly in both directions, one code point at a time: each is decoded to a 32-bit
// value, checked, then written in the other encoding. The first ill-formed sequence ends the
// conversion through fail, which also discards what was already written.
bool fail(std::u16string& out) {
  out.clear();
  return false;
}

bool fail(std::string& out) {
  out.clear();
  return false;
}

}  // namespace

bool utf8ToUtf16(const std::string& text, std::u16string& out) {
  out.clear();
  // Enough for the whole result, since no sequence gives more UTF-16 units than it has bytes.
  out.reserve(text.size());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::uint32_t code;
    std::size_t extra;
    std::uint32_t minimum;
    if (lead < 0x80) {
      code = lead;
      extra = 0;
      minimum = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      code = lead & 0x1F;
      extra = 1;
      minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      code = lead & 0x0F;
      extra = 2;
      minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      code = lead & 0x07;
      extra = 3;
      minimum = 0x10000;
    } else {
      return fail(out);
    }
    // i < n holds here, so the subtraction cannot wrap; the test must precede the reads of text[i
    // + k].
    if (n - i - 1 < extra) return fail(out);
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return fail(out);
      code = code << 6 | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below its minimum of
    // 0x800, and ED A0 80 decodes to the surrogate 0xD800.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return fail(out);
    if (code >= 0x10000) {
      // U+1F600 leaves 0xF600: the upper bits, 0x3D, give D83D and the lower ten, 0x200, give
      // DE00.
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += extra + 1;
  }
  return true;
}

bool utf16ToUtf8(const std::u16string& text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return fail(out);
      // The increment consumes the low surrogate, so the loop's own step moves past the pair.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return fail(out);
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return true;
}

}  // namespace engine
