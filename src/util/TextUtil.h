/// @file Text and number helpers for what panels, dialogs and services show or send: number
/// formatting, search and replace, UTF-8 classification, box wrapping, URL encoding and Base64.
///
/// Text is UTF-8 held in bytes; only isHalfCharacter and convertBoxString look at UTF-16 units.
/// Everything is stateless and returns new strings.
#pragma once

#include <string>
#include <vector>

namespace util {

// Number formatting: printf forms ("%lld", "%d", "%llu", "%u", "%f").
std::string toString(long value);
std::string toString(int value);
std::string toString(unsigned long value);
std::string toString(unsigned int value);
/// Six decimals: 1.94 gives "1.940000". Any magnitude gives its full text.
std::string toString(double value);

/// Thousands separators: "1234567" gives "1,234,567"; a leading "-" stays in front of the groups.
std::string toCommaFormat(const std::string& digits);
std::string toCommaFormat(long value);
std::string toCommaFormat(int value);
std::string toCommaFormat(unsigned long value);
std::string toCommaFormat(unsigned int value);

/// n copies of "★"; empty for n <= 0.
std::string toStarString(int n);
/// The decimal digits in their full-width forms "０" to "９".
std::string convertFullNumber(unsigned int value);

/// Every occurrence of `from` replaced by `to`, scanning on after each inserted `to` (so 'aaa'
/// with 'a' -> 'aa' gives six letters). An empty `from` changes nothing.
std::string replaceString(const std::string& text, const std::string& from, const std::string& to);
std::string replaceString(const std::string& text, const std::string& from, long value);

/// Pieces cut at any delimiter byte, as zul::util::split: empty inner and leading pieces are
/// kept, an empty last piece is dropped, an empty text gives none.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiters);

/// Codes of getUtf8ByteType.
enum Utf8ByteType {
  kUtf8End = 0,        // the terminating zero byte
  kUtf8LineBreak = 1,  // a carriage return here, or a line feed right after this byte
  kUtf8Single = 2,
  kUtf8Two = 3,
  kUtf8Three = 4,
  kUtf8Four = 5,
  kUtf8Invalid = 6,  // not the start of a well-formed sequence
};

/// Classifies the character starting at p in a zero-terminated text; never reads past the zero.
int getUtf8ByteType(const char* p);
/// 2, 3 or 4 for a well-formed multi-byte character at p, else 1.
int getUtf8ByteSize(const char* p);
/// Half-width for layout: U+0000 to U+007E, U+00A5, U+203E and U+FF61 to U+FF9F.
bool isHalfCharacter(char16_t c);
/// Breaks `text` into lines of at most `width` half-width columns (other units count two) and
/// stops after `lines` line breaks; a text that does not fit ends with the break that closed its
/// last line. Text that is not UTF-8 is returned unchanged.
std::string convertBoxString(const std::string& text, int width, int lines);

/// ASCII letters and digits, "*", "-", "." and "_".
bool isSafeChar(char c);
/// Writes the two upper-case hex digits of c to buf[1] and buf[2] (buf[0] is the caller's "%").
void encodeCharToHex(char* buf, char c);
/// Percent-encoding for URL query values, the form to use: letters, digits and "-._~" stay,
/// every other byte becomes "%" and two lower-case hex digits (a blank gives "%20").
std::string urlEncode(const std::string& text);
/// Form encoding (note: a string literal picks this overload): isSafeChar bytes stay, a blank
/// becomes "+", others "%" and two upper-case hex digits ("~" gives "%7E").
std::string urlEncode(const char* text);
/// The byte coded by the two hex digits after the "%" at p; a non-hex digit counts 0.
char decodeHexToChar(const char* p);
/// Undoes both encodings: "%xy" gives its byte, "+" a blank. A "%" without two bytes after it
/// is kept as it stands.
std::string urlDecode(const char* text);
/// Standard Base64 with padding and no line breaks.
std::string base64Encode(const char* data, int length);
/// The bytes coded by a Base64 text; empty when the text is not Base64.
std::string base64Decode(const char* text);

}  // namespace util
