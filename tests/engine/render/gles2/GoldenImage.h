/// @file Comparing drawn pixels with reference pictures under tests/engine/golden/.
///
/// With STATION_UPDATE_GOLDEN=1 in the environment the comparison writes the pixels as the new
/// reference instead (and passes); look at every picture so made before committing it. A
/// mismatch leaves the drawn picture in the build folder, under golden-failures/.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ImageWriter.h"
#include "support/StationTest.h"

namespace enginetest {

struct Pixels {
  std::vector<unsigned char> rgba;  // rows from the top
  int width = 0;
  int height = 0;

  const unsigned char* at(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
};

/// Every channel of every pixel within `tolerance`, except at most `allowedOff` pixels (edges
/// that a rasteriser may round either way).
inline ::testing::AssertionResult matchesGolden(const std::string& name, const Pixels& drawn,
                                                int tolerance = 6, int allowedOff = 0) {
  const std::string file = stationtest::sourceDir() + "/tests/engine/golden/" + name + ".png";
  const char* update = std::getenv("STATION_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::string why;
    if (!engine::writeImageFile(file, drawn.rgba.data(), drawn.width, drawn.height, &why))
      return ::testing::AssertionFailure() << "cannot write " << file << ": " << why;
    return ::testing::AssertionSuccess();
  }
  engine::Image reference;
  if (!reference.initWithFile(file))
    return ::testing::AssertionFailure()
           << "no reference picture " << file << " (STATION_UPDATE_GOLDEN=1 makes it)";
  auto keepFailure = [&] {
#ifdef STATION_BINARY_DIR
    std::string dir = std::string(STATION_BINARY_DIR) + "/golden-failures/";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(
        engine::writeImageFile(dir + name + ".png", drawn.rgba.data(), drawn.width, drawn.height));
    return dir + name + ".png";
#else
    return std::string("(not kept)");
#endif
  };
  if (reference.getWidth() != drawn.width || reference.getHeight() != drawn.height)
    return ::testing::AssertionFailure()
           << name << ": drawn " << drawn.width << "x" << drawn.height << ", reference "
           << reference.getWidth() << "x" << reference.getHeight() << "; drawn picture in "
           << keepFailure();
  int off = 0, worst = 0;
  const auto& ref = reference.getData();
  for (size_t i = 0; i < ref.size(); i += 4) {
    int d = 0;
    for (size_t c = 0; c < 4; ++c)
      d = std::max(d, std::abs(int(ref[i + c]) - int(drawn.rgba[i + c])));
    worst = std::max(worst, d);
    if (d > tolerance) ++off;
  }
  if (off > allowedOff)
    return ::testing::AssertionFailure() << name << ": " << off << " pixels differ (worst by "
                                         << worst << "); drawn picture in " << keepFailure();
  return ::testing::AssertionSuccess();
}

}  // namespace enginetest
