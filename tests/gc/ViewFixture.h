/// @file Fixture for the view tests: a clean base library and a running scene on a fresh
/// headless 960 x 640 director, stepped with a fixed frame time.
#pragma once

#include "engine/app/NullView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontAtlasCache.h"
#include "support/ZulFixture.h"

namespace stationtest {

class ViewTest : public ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    director().reset();
    director().setView(engine::NullView::create(960.0f, 640.0f));
    scene = engine::Scene::create();
    director().runWithScene(scene);
    frame(0.0f);
  }
  void TearDown() override {
    director().reset();
    engine::FontAtlasCache::instance().purgeCachedData();
    ZulTest::TearDown();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void frame(float dt) { director().mainLoop(dt); }

  engine::Scene* scene = nullptr;
};

}  // namespace stationtest
