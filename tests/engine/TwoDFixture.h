/// @file Fixture for tests of 2D nodes: an asset folder of pictures written by the test, caches
/// emptied around each test, and a look at what the null backend recorded.
#pragma once

#include <stb_image_write.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrianglesCommand.h"
#include "support/StationTest.h"

namespace enginetest {

class TwoDTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::FileUtils::instance().setSearchPaths({});
    engine::FileUtils::instance().setAssetRoot(stationtest::writableDir());
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileUtils::instance().setSearchPaths({});
    engine::FileUtils::instance().setAssetRoot("");
  }

  /// A picture of one colour under the asset folder; returns its name.
  static std::string writePng(const std::string& name, int w, int h, unsigned char r = 255,
                              unsigned char g = 255, unsigned char b = 255, unsigned char a = 255) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = r;
      px[i + 1] = g;
      px[i + 2] = b;
      px[i + 3] = a;
    }
    std::string full = stationtest::writableDir() + name;
    auto slash = full.rfind('/');
    EXPECT_TRUE(engine::FileUtils::instance().createDirectory(full.substr(0, slash)));
    stbi_write_png(full.c_str(), w, h, 4, px.data(), w * 4);
    return name;
  }

  /// The triangle commands of the last frame, in the order the backend drew them.
  static std::vector<const engine::TrianglesCommand*> drawnTriangles() {
    std::vector<const engine::TrianglesCommand*> out;
    for (const auto& r : backend().getRecords())
      if (r.kind == engine::NullRenderBackend::Record::Kind::Triangles)
        out.push_back(static_cast<const engine::TrianglesCommand*>(r.command));
    return out;
  }
};

}  // namespace enginetest
