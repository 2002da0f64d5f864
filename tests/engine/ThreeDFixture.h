/// @file Fixture for tests of the 3D side: asset files written by the test, the recording GL
/// device and the program cache emptied around each test.
#pragma once

#include <stb_image_write.h>

#include <fstream>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLDevice.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/null/RecordingGLDevice.h"
#include "engine/three/MeshCache.h"
#include "support/StationTest.h"

namespace enginetest {

class ThreeDTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GLDevice::setCurrent(nullptr);
    gl().reset();
    engine::FileUtils::instance().setSearchPaths({});
    engine::FileUtils::instance().setAssetRoot(stationtest::writableDir());
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::ProgramCache::instance().clear();
    engine::MeshCache::instance().removeAll();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileUtils::instance().setAssetRoot("");
    gl().reset();
  }

  static engine::RecordingGLDevice& gl() { return engine::RecordingGLDevice::fallback(); }

  /// Writes a file under the asset folder; returns its name.
  static std::string writeAsset(const std::string& name, const std::string& bytes) {
    std::string full = stationtest::writableDir() + name;
    EXPECT_TRUE(engine::FileUtils::instance().createDirectory(full.substr(0, full.rfind('/'))));
    std::ofstream(full, std::ios::binary) << bytes;
    return name;
  }

  /// A 2 x 2 white picture under the asset folder; returns its name.
  static std::string writePng(const std::string& name) {
    const unsigned char px[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                  255, 255, 255, 255, 255, 255, 255, 255};
    std::string full = stationtest::writableDir() + name;
    EXPECT_TRUE(engine::FileUtils::instance().createDirectory(full.substr(0, full.rfind('/'))));
    stbi_write_png(full.c_str(), 2, 2, 4, px, 8);
    return name;
  }

  static constexpr const char* kVertex = "void main() { gl_Position = vec4(0.0); }";
  static constexpr const char* kFragment = "void main() { gl_FragColor = vec4(1.0); }";
};

}  // namespace enginetest
