/*
 * Checks a byte compressor and its expander with known streams, round trips and damaged input. A
 * stream consists of groups: a flag byte read from the top bit down, then up to eight items, a set
 * bit meaning one literal byte and a clear bit a two-byte match. A match is stored low byte first;
 * its low ten bits hold 1024 minus the distance and its top six bits the length minus 2. The
 * helpers give both functions buffers without spare room, so writing too far can be noticed.
 */
#include "zul/Lz8.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes press(const Bytes& input) {
  // Data without any match costs one flag byte per eight literals: nine bytes need 9 + 2 = 11.
  Bytes out(input.size() + (input.size() + 7) / 8);  // exact worst case, so ASan sees overruns
  out.resize(zul::Lz8Press(out.data(), input.data(), static_cast<std::uint32_t>(input.size())));
  return out;
}

// Expands into a buffer of exactly `capacity` bytes; false when the expander refuses.
bool expand(const Bytes& stream, std::size_t capacity, Bytes& result) {
  auto out = std::make_unique<unsigned char[]>(capacity);
  unsigned char* end = zul::Lz8Expand(out.get(), static_cast<std::uint32_t>(capacity),
                                      stream.data(), static_cast<std::uint32_t>(stream.size()));
  // Null is the refusal; an accepted stream gives the end of the written bytes, even when nothing
  // was written.
  if (end == nullptr) return false;
  result.assign(out.get(), end);
  return true;
}

Bytes randomBytes(std::size_t n, unsigned seed, int alphabet) {
  // The fixed seed repeats the same data on each run. A small alphabet limits the bytes to a few
  // values and so produces many matches.
  std::mt19937 gen(seed);
  Bytes bytes(n);
  for (auto& b : bytes) b = static_cast<unsigned char>(gen() % alphabet);
  return bytes;
}

TEST(Lz8, CompressesToTheKnownStreams) {
  struct Case {
    const char* what;
    // In the eight zeros case 0x80 announces one literal, then the match reads 0x17FF: the low ten
    // bits are 1023, so distance 1, and 0x17 >> 2 is 5, so length 7. The match overlaps its own
    // output, so it must be copied forward byte by byte. Seventy equal bytes become 1 + 65 + 4.
    Bytes input, stream;
  } cases[] = {
      {"empty", {}, {}},
      {"eight different bytes", {1, 2, 3, 4, 5, 6, 7, 8}, {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"eight zeros", Bytes(8, 0), {0x80, 0x00, 0xFF, 0x17}},
      {"seventy equal bytes", Bytes(70, 'r'), {0x80, 'r', 0xFF, 0xFF, 0xFF, 0x0B}},
      {"nine literals start a second group",
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x80, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(press(c.input), c.stream);
    Bytes back;
    ASSERT_TRUE(expand(c.stream, c.input.size(), back));
    EXPECT_EQ(back, c.input);
  }
}

TEST(Lz8, RoundTripsRandomAndRepetitiveData) {
  Bytes block = randomBytes(1024, 7, 256);
  Bytes farRepeat = block;  // the same 1,024 bytes again: matches exactly the window length back
  farRepeat.insert(farRepeat.end(), block.begin(), block.end());
  Bytes tooFar = block;  // one byte more between the copies: out of reach
  tooFar.push_back(0);
  tooFar.insert(tooFar.end(), block.begin(), block.end());
  Bytes text;
  for (int i = 0; i < 400; ++i) {
    for (char c : std::string("station ") + std::to_string(i % 37) + ";") text.push_back(c);
  }
  struct Case {
    const char* what;
    Bytes input;
  } cases[] = {
      {"random", randomBytes(20000, 1, 256)},
      {"few symbols", randomBytes(20000, 2, 3)},
      {"one byte repeated", Bytes(5000, 0xAA)},
      {"text", text},
      {"copy 1024 back", farRepeat},
      {"copy 1025 back", tooFar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes stream = press(c.input);
    Bytes back;
    ASSERT_TRUE(expand(stream, c.input.size(), back));
    EXPECT_EQ(back, c.input);
  }
  // At exactly 1,024 back the second copy costs two bytes per 65; at 1,025 it is all literals.
  EXPECT_LT(press(farRepeat).size(), 1024u + 128u + 40u);
  EXPECT_GT(press(tooFar).size(), 2048u);
  // One literal and 77 matches take 155 bytes plus 10 flag bytes, 165 in all, under the limit of
  // 76 * 2 + 20 = 172.
  EXPECT_LT(press(Bytes(5000, 0xAA)).size(), 5000u / 65u * 2u + 20u);
}

TEST(Lz8, LongestMatchStoresItsLengthAndOffsetBits) {
  // 200 distinct bytes, then the first 65 again: one match of length 65, 200 back.
  Bytes input(200);
  for (int i = 0; i < 200; ++i) input[i] = static_cast<unsigned char>(i);
  input.insert(input.end(), input.begin(), input.begin() + 65);
  Bytes stream = press(input);
  // 25 groups of 8 literals (225 bytes), then the flag byte of the match and its two bytes.
  ASSERT_EQ(stream.size(), 225u + 3u);
  EXPECT_EQ(stream[225], 0x00);
  // This is 824, or 0x338: the low byte is 0x38, and the remaining 3 joins the length code 63 (65
  // - 2) in the top six bits to make 0xFF.
  const unsigned field = 1024 - 200;
  EXPECT_EQ(stream[226], field & 0xFF);
  EXPECT_EQ(stream[227], 0xFC | (field >> 8));
}

TEST(Lz8, ExpanderRefusesDamagedStreams) {
  struct Case {
    const char* what;
    // The match 0x03FE has distance 2 while only one byte has been written, so it would read
    // before the output. In the last case the literal and a match of 7 need 8 bytes, one more than
    // the capacity.
    Bytes stream;
    std::size_t capacity;
  } cases[] = {
      {"flag byte without items", {0xFF}, 16},
      {"group cut after a literal", {0xFF, 'a', 'b'}, 1},
      {"match cut after one byte", {0x80, 'a', 0xFF}, 16},
      {"match before the start", {0x00, 0xFF, 0x03}, 16},
      {"match reaching one byte too far", {0x80, 'a', 0xFE, 0x03}, 16},
      {"literal past the capacity", {0xC0, 'a', 'b'}, 1},
      {"match past the capacity", {0x80, 'a', 0xFF, 0x17}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes back;
    EXPECT_FALSE(expand(c.stream, c.capacity, back));
  }
  Bytes back;
  EXPECT_TRUE(expand({0x80, 'a', 0xFF, 0x17}, 8, back)) << "an exactly sized output is enough";
  EXPECT_TRUE(expand({}, 0, back));
  EXPECT_TRUE(back.empty());
}

}  // namespace
