/// @file Character splitting: well-formed sequences are one character, any other byte is one.
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, CountsCharactersTheWayLettersAreNumbered) {
  struct Case {
    const char* text;
    size_t count;
  } cases[] = {
      {"", 0},
      {"ab\r\nc", 5},                   // each byte of a line break counts
      {"\xE3\x81\x82\xE3\x81\x84", 2},  // あい
      {"a\xF0\x9F\x92\xB0"
       "b",
       3},                      // a💰b
      {"\xE3\x81", 2},          // cut short: two stray bytes
      {"\xC0\xAF", 2},          // overlong form
      {"\xED\xA0\x80", 3},      // surrogate
      {"\xF4\x90\x80\x80", 4},  // above U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(engine::utf8Length(c.text), c.count) << c.text;
}

TEST(Utf8, DecodesAndCuts) {
  auto chars = engine::splitUtf8("a\xF0\x9F\x92\xB0\xFF");
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[1].code, U'\U0001F4B0');
  EXPECT_EQ(chars[1].offset, 1u);
  EXPECT_EQ(chars[1].length, 4);
  EXPECT_EQ(chars[2].code, U'\uFFFD');
  EXPECT_EQ(engine::utf8Prefix("\xE3\x81\x82\xE3\x81\x84z", 2), "\xE3\x81\x82\xE3\x81\x84");
  EXPECT_EQ(engine::utf8Prefix("ab", 5), "ab");
}

}  // namespace
