/// @file The shared random generator: seeding repeats the stream, and a ranged draw takes one draw.
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

TEST(Random, SeedRepeatsTheTwisterStream) {
  engine::randomSeed(1234u);
  std::mt19937 reference(1234u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::randomNext(), reference());
}

TEST(Random, RangedDrawTakesOneDrawAndStaysInRange) {
  engine::randomSeed(7u);
  std::mt19937 reference(7u);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::uint32_t draw = reference();
    const int k = engine::randomInt(0, 10);
    // The top of the draw decides: the lowest draws give 0, the highest 10.
    EXPECT_EQ(k, static_cast<int>((static_cast<std::uint64_t>(draw) * 11u) >> 32));
    seen.insert(k);
  }
  EXPECT_EQ(seen.size(), 11u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 10);

  // The widest range maps the draw straight onto the ints, without overflow.
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t draw = reference();
    EXPECT_EQ(engine::randomInt(INT32_MIN, INT32_MAX),
              static_cast<int>(static_cast<std::int64_t>(draw) + INT32_MIN));
  }
  EXPECT_EQ(engine::randomInt(5, 5), 5);
}

}  // namespace
