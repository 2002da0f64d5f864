/// @file The frames of the tests that draw game screens for real on a 1280 x 720 surface: fresh
/// singletons for each test and, for the golden tests of single screens, the game's 1920 x 1080
/// design size and the shipped and the built assets.
#pragma once

#include <string>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameManager.h"
#include "support/StationTest.h"
#include "zul/CoreInit.h"
#include "zul/Singleton.h"
#include "zul/System.h"

namespace stationtest {

/// A 1280 x 720 surface, and singletons made afresh before each test.
class GameSurfaceTest : public enginetest::Gles2Test {
 protected:
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  void SetUp() override {
    Gles2Test::SetUp();
    zul::DestroyAllSingletons();
    zul::CoreInit();
  }
};

class DesignSizeGoldenTest : public GameSurfaceTest {
 protected:
  /// Fresh singletons, the asset roots and the design size; the test's own fakes come after.
  void SetUp() override {
    GameSurfaceTest::SetUp();
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    view->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FixedWidth);
    zul::System::setRenderSize(1920, 1080);
  }
  void TearDown() override {
    engine::MainThreadQueue::instance().clear();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    engine::FileUtils::instance().setAssetRoots({});
    Gles2Test::TearDown();
  }

  /// Runs a new scene and, after a first frame, starts the game manager on it.
  static engine::Scene* runGameScene(game::GameManager& manager) {
    engine::Scene* scene = runScene();
    frame(0.0f);
    manager.initScene(scene);
    return scene;
  }

  /// A sky over the whole design size, behind everything the test puts on the scene.
  static void addSky(engine::Scene* scene, engine::Color3B top = engine::Color3B(110, 180, 240),
                     engine::Color3B bottom = engine::Color3B(230, 245, 255)) {
    auto* sky = engine::ui::Layout::create();
    sky->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::GRADIENT);
    sky->setBackGroundColor(top, bottom);
    sky->setContentSize(engine::Size(1920, 1080));
    scene->addChild(sky, -10);
  }
};

}  // namespace stationtest
