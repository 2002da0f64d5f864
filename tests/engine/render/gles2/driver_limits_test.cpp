/*
 * Checks the raster thread count requested for a number of cores and a user's setting.
 */
#include "engine/render/gles2/DriverLimits.h"

#include <gtest/gtest.h>

namespace {

TEST(RasterThreadsTest, ManyCoresAreCappedUnlessTheUserChose) {
  // An empty answer requests nothing, as for 15 cores once the user chose 2.
  struct Case {
    unsigned cores;
    const char* user;
    const char* asked;
  } cases[] = {
      {15, nullptr, "8"}, {64, nullptr, "8"}, {8, nullptr, ""},
      {4, nullptr, ""},   {15, "2", ""},      {0, nullptr, ""},  // cores unknown
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::rasterThreadsFor(c.cores, c.user), c.asked)
        << c.cores << " cores, user " << (c.user ? c.user : "unset");
}

}  // namespace
