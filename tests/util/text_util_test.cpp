/*
 * Checks free text functions against literal inputs and outputs: number formatting, replacing and
 * splitting, UTF-8 classification, box wrapping, and URL and Base64 coding. Larger tests loop over
 * a local Case array and attach the input to a failure, so a broken row names itself. Expected
 * texts are compared byte by byte, so the non-ASCII literals here must be compiled as UTF-8. The
 * tests share no state and may run in any order.
 */
#include "util/TextUtil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

namespace {

TEST(TextUtil, NumberFormatting) {
  // Needs a 64-bit long: the expected texts are -2^63 here and 2^64 - 1 for ULONG_MAX below.
  EXPECT_EQ(util::toString(LONG_MIN), "-9223372036854775808");
  EXPECT_EQ(util::toString(-42), "-42");
  EXPECT_EQ(util::toString(ULONG_MAX), "18446744073709551615");
  EXPECT_EQ(util::toString(4000000000u), "4000000000");
  EXPECT_EQ(util::toString(1.94), "1.940000");
  // "%f" of the largest doubles is far longer than 31 characters; the text stays whole.
  const std::string huge = util::toString(-DBL_MAX);
  // One minus sign, 309 digits before the point (DBL_MAX is about 1.797e308), then the point and
  // six decimals: 317 characters.
  EXPECT_EQ(huge.size(), 1u + 309u + 7u);
  EXPECT_EQ(huge.substr(0, 4), "-179");
  EXPECT_EQ(huge.substr(huge.size() - 7), ".000000");
}

TEST(TextUtil, CommaFormat) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"0", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"123", "123"},
      {"1234567", "1,234,567"},
      {"-1234", "-1,234"},
      {"-123", "-123"},
  };
  // The sign is not counted as a digit: "-123" has four characters but gets no comma, while
  // "-1234" becomes "-1,234".
  for (const Case& c : cases) EXPECT_EQ(util::toCommaFormat(c.in), c.out) << c.in;
  EXPECT_EQ(util::toCommaFormat(1000000), "1,000,000");
  EXPECT_EQ(util::toCommaFormat(0u), "0");
  EXPECT_EQ(util::toCommaFormat(-1234567890123L), "-1,234,567,890,123");
  EXPECT_EQ(util::toCommaFormat(ULONG_MAX), "18,446,744,073,709,551,615");
}

TEST(TextUtil, StarsAndFullWidthDigits) {
  EXPECT_EQ(util::toStarString(3), "★★★");
  EXPECT_EQ(util::toStarString(0), "");
  EXPECT_EQ(util::toStarString(-1), "");
  EXPECT_EQ(util::convertFullNumber(2024), "２０２４");
  // Each full-width digit takes three bytes in UTF-8, so four digits give 12.
  EXPECT_EQ(util::convertFullNumber(2024).size(), 12u);
  EXPECT_EQ(util::convertFullNumber(0), "０");
  EXPECT_EQ(util::convertFullNumber(UINT_MAX), "４２９４９６７２９５");
}

TEST(TextUtil, ReplaceString) {
  struct Case {
    std::string text, from, to, out;
  } cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
      {"aaaa", "aa", "b", "bb"},     // matches do not overlap
      {"[p] of [p]", "[p]", "7", "7 of 7"},
      {"ab", "abc", "x", "ab"},
      {"abc", "", "x", "abc"},
      {"駅前駅", "駅", "station", "station前station"},
  };
  // An empty search string leaves the text as it is, and "[p]" is matched literally, not as a
  // pattern.
  for (const Case& c : cases) EXPECT_EQ(util::replaceString(c.text, c.from, c.to), c.out) << c.text;
  EXPECT_EQ(util::replaceString("gold [p]", "[p]", -9000000000L), "gold -9000000000");
}

TEST(TextUtil, SplitStringKeepsInnerEmptyPieces) {
  using Pieces = std::vector<std::string>;
  // A separator at the very end adds no empty piece, so this gives three pieces and not four,
  // while a leading one does. Empty text gives no pieces at all.
  EXPECT_EQ(util::splitString("a,,b,", ","), (Pieces{"a", "", "b"}));
  EXPECT_EQ(util::splitString(",a", ","), (Pieces{"", "a"}));
  EXPECT_EQ(util::splitString("", ","), Pieces{});
}

TEST(TextUtil, Utf8ByteTypes) {
  struct Case {
    std::string text;
    // Types: 0 is the end of the text, 1 a carriage return or a byte followed by a line feed, 2
    // another single byte, 3 to 5 a sequence of two to four bytes, 6 an invalid one. The size is 1
    // for types 0 and 6 too, never 0.
    int type, size;
  } cases[] = {
      {"", 0, 1},
      {"ab", 2, 1},
      {"a\n", 1, 1},
      {"\r", 1, 1},
      {"\n", 2, 1},  // a line feed itself is a single byte; the byte before it reports the break
      {"\xc3\xa9", 3, 2},
      {"\xe3\x81\x82", 4, 3},
      {"\xf0\x9f\x98\x80", 5, 4},
      {"\x80", 6, 1},
      {"\xc0\x80", 6, 1},
      {"\xc1\xbf", 6, 1},
      {"\xf5\x80\x80\x80", 6, 1},
      {"\xe0\x9f\x80", 6, 1},      // overlong
      {"\xed\xa0\x80", 6, 1},      // surrogate
      {"\xf4\x90\x80\x80", 6, 1},  // above U+10FFFF
      {"\xe3\x81", 6, 1},          // cut short by the end of the text
      {"\xf0\x9f\x98", 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    // An exactly sized copy with its zero byte, so a read past the terminator is caught.
    std::vector<char> bytes(c.text.begin(), c.text.end());
    bytes.push_back('\0');
    EXPECT_EQ(util::getUtf8ByteType(bytes.data()), c.type);
    EXPECT_EQ(util::getUtf8ByteSize(bytes.data()), c.size);
  }
}

TEST(TextUtil, HalfWidthCharacters) {
  for (char16_t c : {u'A', u' ', u'~', u'\u00a5', u'\u203e', u'\uff61', u'\uff71', u'\uff9f'}) {
    EXPECT_TRUE(util::isHalfCharacter(c)) << int(c);
  }
  // These sit mostly just outside the accepted ranges: U+007F follows '~', U+FF60 precedes U+FF61
  // and U+FFA0 follows U+FF9F.
  for (char16_t c : {u'\u007f', u'\u00a4', u'\u3042', u'\uff10', u'\uff60', u'\uffa0'}) {
    EXPECT_FALSE(util::isHalfCharacter(c)) << int(c);
  }
}

TEST(TextUtil, BoxWrapping) {
  struct Case {
    std::string text;
    // Width counts columns: hiragana take two, ASCII and half-width katakana one. With width 2,
    // "aあb" breaks after "a" because 1 + 2 exceeds 2. Text beyond the line limit is dropped, but
    // the break that ended the last allowed line stays.
    int width, lines;
    std::string out;
  } cases[] = {
      {"abcdefghij", 4, 2, "abcd\nefgh\n"},
      {"abcdefghij", 4, 5, "abcd\nefgh\nij"},
      {"あいう", 4, 5, "あい\nう"},
      {"aあb", 2, 5, "a\nあ\nb"},
      {"ab\ncd", 4, 5, "ab\ncd"},
      {"ab\ncd", 4, 1, "ab\n"},
      {"ｱｲｳｴ", 4, 1, "ｱｲｳｴ"},  // half-width katakana count one column
      {"あ", 1, 5, "\nあ"},    // wider than the box: alone on a line after an empty one
      {"", 4, 2, ""},
      {"bad \xff text", 2, 2, "bad \xff text"},  // not UTF-8: unchanged
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util::convertBoxString(c.text, c.width, c.lines), c.out)
        << c.text << " " << c.width << "x" << c.lines;
  }
}

TEST(TextUtil, UrlEncodingForms) {
  struct Case {
    std::string text, query, form;
  } cases[] = {
      {"a b", "a%20b", "a+b"},
      {"~*", "~%2a", "%7E*"},
      {"AZaz09-._", "AZaz09-._", "AZaz09-._"},
      {"あ", "%e3%81%82", "%E3%81%82"},
      {"k=v&x", "k%3dv%26x", "k%3Dv%26x"},
  };
  for (const Case& c : cases) {
    // The argument type picks the encoding: std::string gives lower-case hex and "%20", const
    // char* gives upper-case hex and "+". Adding or dropping c_str() at a call therefore changes
    // the output.
    EXPECT_EQ(util::urlEncode(c.text), c.query) << c.text;
    EXPECT_EQ(util::urlEncode(c.text.c_str()), c.form) << c.text;
    EXPECT_EQ(util::urlDecode(c.form.c_str()), c.text) << c.form;
  }
  char buf[3] = {'%', 0, 0};
  util::encodeCharToHex(buf, '\xfe');
  // The buffer has no room for a terminator, so the length is passed explicitly.
  EXPECT_EQ(std::string(buf, 3), "%FE");
}

TEST(TextUtil, UrlDecoding) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a+b%41", "a bA"},  {"%4g", "\x40"},   // a non-hex digit counts 0
      {"%e3%81%82", "あ"}, {"100%", "100%"},  // too short for a pair: kept as it stands
      {"%4", "%4"},        {"%", "%"},       {"", ""},
  };
  for (const Case& c : cases) {
    // The copy ends right after its zero byte: "%" gives two bytes, and a decoder that took two
    // digits blindly would read a third.
    std::vector<char> bytes(c.in.begin(), c.in.end());
    bytes.push_back('\0');
    EXPECT_EQ(util::urlDecode(bytes.data()), c.out) << c.in;
  }
  EXPECT_EQ(util::decodeHexToChar("%2a"), '*');
  EXPECT_TRUE(util::isSafeChar('*'));
  EXPECT_FALSE(util::isSafeChar('~'));
}

TEST(TextUtil, Base64) {
  // The explicit length is needed because the first byte is zero; without it the string would be
  // empty.
  const std::string bytes("\x00\xff\x10 hmac", 8);
  EXPECT_EQ(util::base64Encode(bytes.data(), 8), "AP8QIGhtYWM=");
  EXPECT_EQ(util::base64Encode("foobar", 6), "Zm9vYmFy");
  EXPECT_EQ(util::base64Encode("foobar", 0), "");
  EXPECT_EQ(util::base64Encode("foobar", -1), "");
  EXPECT_EQ(util::base64Decode("AP8QIGhtYWM="), bytes);
  // Text that is not Base64 decodes to an empty string.
  EXPECT_EQ(util::base64Decode("not base64!"), "");
}

}  // namespace
