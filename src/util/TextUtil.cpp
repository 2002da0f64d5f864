/// @file Text and number helpers.
#include "util/TextUtil.h"

#include <cstdio>

#include "engine/base/Base64.h"
#include "engine/base/UtfConvert.h"
#include "zul/StringSplit.h"

namespace util {
namespace {

// Long enough for "%f" of any double (DBL_MAX has 309 integer digits).
constexpr std::size_t kNumberBuffer = 400;

/// What snprintf wrote into a buffer of kNumberBuffer characters (n: its result).
std::string printed(const char* buffer, int n) {
  // snprintf reports an error with a negative count, which becomes an empty string here.
  if (n < 0) return std::string();
  // The count is the length the full text would have had, even if it was cut, so it is limited to
  // the 399 characters that can stand before the terminator.
  return std::string(buffer, static_cast<std::size_t>(n) < kNumberBuffer ? n : kNumberBuffer - 1);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

}  // namespace

// The width of long differs between platforms, so the value is widened to long long to make one
// format fit them all.
std::string toString(long value) {
  char buffer[kNumberBuffer];
  return printed(buffer,
                 std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value)));
}
std::string toString(int value) {
  char buffer[kNumberBuffer];
  return printed(buffer, std::snprintf(buffer, sizeof buffer, "%d", value));
}
std::string toString(unsigned long value) {
  char buffer[kNumberBuffer];
  return printed(
      buffer, std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(value)));
}
std::string toString(unsigned int value) {
  char buffer[kNumberBuffer];
  return printed(buffer, std::snprintf(buffer, sizeof buffer, "%u", value));
}
std::string toString(double value) {
  char buffer[kNumberBuffer];
  return printed(buffer, std::snprintf(buffer, sizeof buffer, "%f", value));
}

std::string toCommaFormat(const std::string& digits) {
  // The sign is taken off before the digits are grouped. Counted as a digit, it would turn
  // "-123456" into "-,123,456".
  if (!digits.empty() && digits[0] == '-') return "-" + toCommaFormat(digits.substr(1));
  if (digits.empty()) return digits;
  std::string out;
  const std::size_t n = digits.size();
  // The first group takes what is left over when the rest is cut into threes: 7 digits give 1,
  // then 3 and 3; 6 digits give 3 and 3. It is never 0, so no comma can lead.
  std::size_t group = (n - 1) % 3 + 1;
  for (std::size_t i = 0; i < n; i += group, group = 3) {
    if (i > 0) out += ',';
    out.append(digits, i, group);
  }
  return out;
}

std::string toCommaFormat(long value) { return toCommaFormat(toString(value)); }
std::string toCommaFormat(int value) { return toCommaFormat(toString(value)); }
std::string toCommaFormat(unsigned long value) { return toCommaFormat(toString(value)); }
std::string toCommaFormat(unsigned int value) { return toCommaFormat(toString(value)); }

std::string toStarString(int n) {
  std::string stars;
  for (int i = 0; i < n; ++i) stars += "\u2605";
  return stars;
}

// U+FF10 to U+FF19 share the UTF-8 bytes EF BC and differ in the third, 90 to 99 hex, so '7'
// becomes EF BC 97. The value is unsigned, so a minus sign never reaches the subtraction.
std::string convertFullNumber(unsigned int value) {
  std::string out;
  for (char digit : toString(value)) {
    out += "\xEF\xBC";
    out += static_cast<char>(0x90 + (digit - '0'));
  }
  return out;
}

std::string replaceString(const std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern matches at every position, so the loop below would never end.
  if (from.empty() || from.size() > text.size()) return text;
  std::string out = text;
  for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at)) {
    out.replace(at, from.size(), to);
    // Without this step a replacement that contains the pattern, such as "a" to "aa", would be
    // found again forever.
    at += to.size();
  }
  return out;
}

std::string replaceString(const std::string& text, const std::string& from, long value) {
  return replaceString(text, from, toString(value));
}

std::vector<std::string> splitString(const std::string& text, const std::string& delimiters) {
  return zul::util::split(text, delimiters);
}

int getUtf8ByteType(const char* p) {
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  // This has to come first: the next test reads s[1], which is inside the text only when s[0] is
  // not the terminator.
  if (s[0] == 0) return kUtf8End;
  if (s[0] == 13 || s[1] == 10) return kUtf8LineBreak;
  if (s[0] < 0x80) return kUtf8Single;
  // Each byte is looked at only after the one before it proved to be no terminator.
  const unsigned char lead = s[0];
  // C0 and C1 are not accepted as lead bytes, because they could only code values below 0x80,
  // which have a one-byte form.
  if (lead >= 0xC2 && lead <= 0xDF) return isContinuation(s[1]) ? kUtf8Two : kUtf8Invalid;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After E0 the second byte starts at A0, which rules out overlong forms of values below
    // U+0800. After ED it ends at 9F, which rules out the surrogates U+D800 to U+DFFF.
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    if (s[1] < low || s[1] > high) return kUtf8Invalid;
    return isContinuation(s[2]) ? kUtf8Three : kUtf8Invalid;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // After F0 the lower limit 90 rules out overlong forms of values below U+10000; after F4 the
    // upper limit 8F stops at U+10FFFF.
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    if (s[1] < low || s[1] > high || !isContinuation(s[2])) return kUtf8Invalid;
    return isContinuation(s[3]) ? kUtf8Four : kUtf8Invalid;
  }
  return kUtf8Invalid;
}

int getUtf8ByteSize(const char* p) {
  switch (getUtf8ByteType(p)) {
    case kUtf8Two:
      return 2;
    case kUtf8Three:
      return 3;
    case kUtf8Four:
      return 4;
    // The terminator also gives 1, so a loop that steps by this size must test for the end itself.
    default:
      return 1;
  }
}

bool isHalfCharacter(char16_t c) {
  return c <= 0x007E || c == 0x00A5 || c == 0x203E || (c >= 0xFF61 && c <= 0xFF9F);
}

std::string convertBoxString(const std::string& text, int width, int lines) {
  std::u16string units;
  if (!engine::utf8ToUtf16(text, units)) return text;
  std::u16string out;
  int line = 0;
  int sum = 0;
  for (char16_t unit : units) {
    const int columns = isHalfCharacter(unit) ? 1 : 2;
    if (width < sum + columns) {
      out += u'\n';
      if (++line >= lines) break;
      sum = 0;
    }
    out += unit;
    if (unit == u'\n') {
      if (++line >= lines) break;
      sum = 0;
    } else {
      sum += columns;
    }
  }
  std::string result;
  if (!engine::utf16ToUtf8(out, result)) return text;
  return result;
}

bool isSafeChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

void encodeCharToHex(char* buf, char c) {
  static const char kHex[] = "0123456789ABCDEF";
  // Where char is signed, a byte such as E3 is negative and would index outside the table; as
  // unsigned it gives 'E' and '3'.
  const auto byte = static_cast<unsigned char>(c);
  buf[1] = kHex[byte >> 4];
  buf[2] = kHex[byte & 15];
}

std::string urlEncode(const std::string& text) {
  std::string out;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      char buffer[4];
      // The cast keeps a negative char from being printed as eight digits. The result is three
      // characters, and the fourth place holds the terminator.
      std::snprintf(buffer, sizeof buffer, "%%%02x", static_cast<unsigned char>(c));
      out += buffer;
    }
  }
  return out;
}

std::string urlEncode(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (isSafeChar(*p)) {
      out += *p;
    } else if (*p == ' ') {
      out += '+';
    } else {
      char buffer[3] = {'%', 0, 0};
      encodeCharToHex(buffer, *p);
      // The buffer has no terminator, so the length is given explicitly.
      out.append(buffer, 3);
    }
  }
  return out;
}

char decodeHexToChar(const char* p) {
  // The digits "41" give 16 * 4 + 1 = 65, the letter A. Both p[1] and p[2] are read, so the caller
  // makes sure that they exist.
  return static_cast<char>(16 * hexDigit(p[1]) + hexDigit(p[2]));
}

std::string urlDecode(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != '\0'; ++p) {
    // p[2] is looked at only once p[1] is known not to be the terminator.
    if (*p == '%' && p[1] != '\0' && p[2] != '\0') {
      out += decodeHexToChar(p);
      // Together with the loop's own step this passes all three characters. Decoded bytes are not
      // scanned again, so "%2B" gives a plus sign and not a blank.
      p += 2;
    } else if (*p == '+') {
      out += ' ';
    } else {
      out += *p;
    }
  }
  return out;
}

std::string base64Encode(const char* data, int length) {
  // A negative length must stop here, since the cast below would turn it into a huge size.
  if (data == nullptr || length <= 0) return std::string();
  return engine::base64Encode(data, static_cast<std::size_t>(length));
}

std::string base64Decode(const char* text) {
  std::string bytes;
  if (text != nullptr) engine::base64Decode(text, bytes);
  return bytes;
}

}  // namespace util
