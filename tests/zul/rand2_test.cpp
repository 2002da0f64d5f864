/// @file The per-file generator's single-precision fraction.
#include "zul/Rand2.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(Rand2, FloatFractionIsTheDrawScaledAndNeverReachesOne) {
  EXPECT_EQ(zul::Rand2::fractionOf(0u), 0.0f);
  EXPECT_EQ(zul::Rand2::fractionOf(2147483648u), 0.5f);
  EXPECT_LT(zul::Rand2::fractionOf(4294967295u), 1.0f);
  // This draw lies 96 below 2^32, where floats are 256 apart, so a plain conversion rounds it up
  // to 2^32 and the scaled result would be exactly 1.
  EXPECT_LT(zul::Rand2::fractionOf(4294967200u), 1.0f);

  zul::Rand2 rand;
  rand.seed(42u);
  std::mt19937 reference(42u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(rand.fractionF(), static_cast<float>(reference()) * (1.0f / 4294967296.0f));
}

}  // namespace
