/*
 * Checks Base64 both ways: known pairs, a round trip over all byte values, and texts the decoder
 * must refuse. The output string starts with old content in places, to show that decoding replaces
 * it on success and empties it on failure.
 */
#include "engine/base/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xfb\xff\x00", 3), "+/8A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::base64Encode(c.bytes.data(), c.bytes.size()), c.text);
    std::string back = "stale";
    EXPECT_TRUE(engine::base64Decode(c.text, back)) << c.text;
    EXPECT_EQ(back, c.bytes);
  }
  std::string all;
  // 256 bytes are 85 groups of three and one byte over, so the round trip also passes through
  // padding.
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  std::string back;
  ASSERT_TRUE(engine::base64Decode(engine::base64Encode(all.data(), all.size()), back));
  EXPECT_EQ(back, all);
}

TEST(Base64, DecoderRefusesWhatIsNotBase64) {
  std::string out;
  EXPECT_TRUE(engine::base64Decode("Zm8", out)) << "padding may be left out";
  EXPECT_EQ(out, "fo");
  // Among these are a lone character, which carries only 6 bits, padding that doesn't fit its
  // group, white space, and the URL alphabet's '-' and '_'.
  for (const char* bad : {"Z", "Zm9v=", "Zg=a", "Z===", "Zm 9v", "Zm9v\n", "Zm-_", "=Zm9"}) {
    out = "stale";
    EXPECT_FALSE(engine::base64Decode(bad, out)) << bad;
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
