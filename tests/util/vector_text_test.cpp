/*
 * Checks the text form of a three-component vector: writing through two overloads, lenient
 * reading, and a round trip.
 */
#include "util/VectorText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VectorText, WritesThreeNumbersInTheDefaultFloatForm) {
  struct Case {
    engine::Vec3 v;
    const char* text;
  };
  const Case cases[] = {
      {{0.1f, 2.0f, -3.0f}, "0.1,2,-3"},
      {{12.5f, 0.0f, 1234567.0f}, "12.5,0,1.23457e+06"},
      {{-0.25f, 100.0f, 3.14159265f}, "-0.25,100,3.14159"},
  };
  for (const Case& c : cases) {
    // Six significant digits are kept, so 1234567 becomes 1.23457e+06.
    EXPECT_EQ(util::vec3ToString(c.v), c.text);
    EXPECT_EQ(util::vec3ToString(c.v.x, c.v.y, c.v.z), c.text);
  }
}

TEST(VectorText, ReadsLeadingNumbersAndRepeatsTheLastWhenCommasAreMissing) {
  struct Case {
    const char* text;
    engine::Vec3 v;
  };
  const Case cases[] = {
      {"1.5,-2,0.25", {1.5f, -2.0f, 0.25f}},
      {"1,2", {1.0f, 2.0f, 2.0f}},
      {"5", {5.0f, 5.0f, 5.0f}},
      {"", {0.0f, 0.0f, 0.0f}},
      {"7px, 8 ,abc", {7.0f, 8.0f, 0.0f}},
      {"1,2,3,4", {1.0f, 2.0f, 3.0f}},
      {"1.23457e+06,0,-0", {1234570.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // "1,2" lacks a second comma, so 2 also fills z; a piece without a leading number, such as
    // "abc", reads as 0.
    EXPECT_EQ(util::stringToVec3(c.text), c.v);
  }
}

TEST(VectorText, TextReadsBackToTheSameVector) {
  const engine::Vec3 v(-120.5f, 0.0625f, 33.0f);
  // Exact equality holds because these components fit in six significant digits.
  EXPECT_EQ(util::stringToVec3(util::vec3ToString(v)), v);
}

}  // namespace
