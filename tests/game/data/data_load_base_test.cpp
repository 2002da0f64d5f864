/*
 * Checks the helpers that turn attribute text into values and a name/value array into a map. Text
 * that holds no number reads as 0 and trailing junk is ignored, so the callers get a value for
 * malformed data instead of an error.
 */
#include "game/data/DataLoadBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using game::DataLoadBase;

TEST(DataLoadBase, IntegersAreReadLenientlyAndStopAtTheirLimits) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"42", 42},
      {"  -7px", -7},
      {"+3", 3},
      {"\t\n12", 12},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"2.9", 2},
      {"2147483647", kMax},
      {"2147483648", kMax},
      {"-2147483648", kMin},
      {"-2147483649", kMin},
      {"99999999999999999999999999", kMax},
      {"-99999999999999999999999999", kMin},
  };
  for (const auto& c : cases) EXPECT_EQ(DataLoadBase::toInt(c.text), c.value) << c.text;
}

TEST(DataLoadBase, RealsTakeOnlyThePlainDecimalForm) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"2.5", 2.5f}, {" -1.5e2x", -150.0f}, {".5", 0.5f},   {"3.", 3.0f},
      {"1e", 1.0f},  {"7e+", 7.0f},         {"abc", 0.0f},  {"", 0.0f},
      {"inf", 0.0f}, {"nan", 0.0f},         {"0x10", 0.0f}, {"-.", 0.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(DataLoadBase::toFloat(c.text), c.value) << c.text;
  // Overflow differs between the two parsers: toFloat goes to infinity, while toInt stops at the
  // int limits. An exponent far too small falls to 0.
  EXPECT_TRUE(std::isinf(DataLoadBase::toFloat("1e999")));
  EXPECT_EQ(DataLoadBase::toFloat("1e-999"), 0.0f);
  EXPECT_EQ(DataLoadBase::toFloat(std::string(5000, '9')), std::numeric_limits<float>::infinity());
}

TEST(DataLoadBase, AttributeListBecomesAMapWhereTheLaterValueWins) {
  // Names and values alternate up to the nullptr, so the second "a" replaces 1 with 3 and two
  // entries remain.
  const char* atts[] = {"a", "1", "b", "2", "a", "3", nullptr};
  const DataLoadBase::AttrMap map = DataLoadBase::getVal(atts);
  EXPECT_EQ(map, (DataLoadBase::AttrMap{{"a", "3"}, {"b", "2"}}));
  EXPECT_TRUE(DataLoadBase::getVal(nullptr).empty());
  // A missing attribute reads as "" or 0.
  EXPECT_EQ(DataLoadBase::text(map, "none"), "");
  EXPECT_EQ(DataLoadBase::number(map, "none"), 0);
}

}  // namespace
