/*
 * Checks the UTF-8 and UTF-16 converters in both directions, on valid text of every encoded length
 * and on malformed input. Both report success as a bool and write to an output argument.
 */
#include "engine/base/UtfConvert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UtfConvert, RoundTripsEveryLength) {
  // One, two, three and four bytes: A, é, あ, an emoji (a surrogate pair).
  const std::string text = "A\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80";
  std::u16string wide;
  ASSERT_TRUE(engine::utf8ToUtf16(text, wide));
  EXPECT_EQ(wide, (std::u16string{u'A', u'\u00e9', u'\u3042', char16_t(0xD83D), char16_t(0xDE00)}));
  std::string back;
  ASSERT_TRUE(engine::utf16ToUtf8(wide, back));
  EXPECT_EQ(back, text);
}

TEST(UtfConvert, RefusesIllFormedInput) {
  // Stray and missing continuation bytes, overlong forms, an encoded surrogate (ED A0 80), and F4
  // 90 80 80, which would be U+110000, just past the last code point.
  for (const char* bad : {"\x80", "\xc0\x80", "\xc3", "\xe3\x81", "\xe0\x80\x80", "\xed\xa0\x80",
                          "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xff", "a\xc3(b"}) {
    // Prefilled so that the check proves a failed conversion clears the output.
    std::u16string out = u"stale";
    EXPECT_FALSE(engine::utf8ToUtf16(bad, out)) << testing::PrintToString(std::string(bad));
    EXPECT_TRUE(out.empty());
  }
  // A lone high surrogate, a lone low one, and a high one followed by an ordinary letter.
  for (const std::u16string& bad :
       {std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)),
        std::u16string{char16_t(0xD800), u'a'}}) {
    std::string out = "stale";
    EXPECT_FALSE(engine::utf16ToUtf8(bad, out));
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
