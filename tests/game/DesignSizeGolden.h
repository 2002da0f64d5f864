/// @file The frame of the golden tests that draw game screens for real: a 1280 x 720 surface
/// showing the game's 1920 x 1080 design size, the shipped and the built assets, and singletons
/// made afresh before each test and destroyed after it.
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

class DesignSizeGoldenTest : public enginetest::Gles2Test {
 protected:
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  /// Fresh singletons, the asset roots and the design size; the test's own fakes come after.
  void SetUp() override {
    Gles2Test::SetUp();
    zul::DestroyAllSingletons();
    zul::CoreInit();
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
