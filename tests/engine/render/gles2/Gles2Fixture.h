/// @file Fixture for tests that draw for real: a fresh director on an off-screen OpenGL ES 2
/// surface, the caches emptied afterwards so that no GL name outlives its context.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/OffscreenView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles2/Gles2RenderBackend.h"
#include "engine/render/gles2/GoldenImage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/three/MeshCache.h"
#include "support/StationTest.h"

namespace enginetest {

class Gles2Test : public ::testing::Test {
 protected:
  /// The surface's size; tests keep pictures small.
  virtual int surfaceWidth() const { return 96; }
  virtual int surfaceHeight() const { return 64; }

  void SetUp() override {
    director().reset();
    engine::FileUtils::instance().setSearchPaths({});
    engine::FileUtils::instance().setAssetRoot(stationtest::writableDir());
    std::string why;
    view = engine::OffscreenView::create(surfaceWidth(), surfaceHeight(), &why);
    ASSERT_NE(view, nullptr) << why;
    director().setView(view);
  }
  void TearDown() override {
    director().reset();
    engine::ProgramCache::instance().clear();
    engine::MeshCache::instance().removeAll();
    engine::TextureCache::instance().removeAllTextures();
    engine::FontAtlasCache::instance().purgeCachedData();
    engine::FileUtils::instance().setAssetRoot("");
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static engine::Renderer& renderer() { return director().getRenderer(); }
  static engine::Gles2RenderBackend& backend() {
    return static_cast<engine::Gles2RenderBackend&>(renderer().getBackend());
  }
  static void frame(float dt = 1.0f / 60.0f) { director().mainLoop(dt); }

  /// A scene that runs from the next frame on.
  static engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    return scene;
  }
  /// One frame, then what it left on the screen.
  static Pixels drawFrame() {
    frame();
    Pixels p;
    EXPECT_TRUE(backend().readScreen(p.rgba, p.width, p.height));
    return p;
  }

  engine::OffscreenView* view = nullptr;
};

}  // namespace enginetest
