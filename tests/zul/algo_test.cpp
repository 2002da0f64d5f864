#include "zul/Algo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zul::math::Algo;

std::string allBytes() {
  std::string bytes(256, '\0');
  for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
  return bytes;
}

// References: Crc32 from zlib.crc32 over bit-reversed bytes, reversed back (CRC-32/BZIP2); Crc32R
// from zlib.crc32; Crc16 = binascii.crc_hqx(m, 0xFFFF) ^ 0xFFFF (CRC-16/GENIBUS); Crc16R the same
// by reflection. The reflected pair is only standard below 0x80, so rows with high bytes
// carry values of the sign-extending form instead.
TEST(Algo, CrcMatchesIndependentReferences) {
  struct Case {
    std::string input;
    std::uint32_t crc32, crc32r;
    std::uint16_t crc16, crc16r;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"123456789", 0xFC891918, 0xCBF43926, 0xD64E, 0x906E},
      {"abc", 0x648CBB73, 0x352441C2, 0xAEB5, 0x9E25},
      {"The quick brown fox jumps over the lazy dog", 0x459DEE61, 0x414FA339, 0x7022, 0x9358},
      {std::string("a\0b", 3), 0xA15A62A1, 0x15E87871, 0xD3DC, 0xD949},
      // zlib and X-25 give 0x8C8B4EE6 and 0x666D here; the server checks the Crc32R value.
      {"\x80\xff\x41", 0xDA358876, 0x1FAF4C94, 0x5323, 0x66AD},
      {allBytes(), 0xB6B5EE95, 0x8448ECB1, 0xC042, 0x6F09},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input.substr(0, 12)));
    const auto n = static_cast<std::uint32_t>(c.input.size());
    EXPECT_EQ(Algo::Crc32(c.input.data(), n), c.crc32);
    EXPECT_EQ(Algo::Crc32R(c.input.data(), n), c.crc32r);
    EXPECT_EQ(Algo::Crc16(c.input.data(), n), c.crc16);
    EXPECT_EQ(Algo::Crc16R(c.input.data(), n), c.crc16r);
  }
}

TEST(Algo, Md5AsLowerCaseHex) {
  struct Case {
    std::string input, digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
      {allBytes(), "e2c865db4162bed963bfaa9ef6ac18f0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(md5_get(reinterpret_cast<const unsigned char*>(c.input.data()),
                      static_cast<std::uint32_t>(c.input.size())),
              c.digest);
  }
}

}  // namespace
