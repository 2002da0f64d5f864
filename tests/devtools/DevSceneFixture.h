/// @file Fixtures for the developer scenes: the game's own launch on real assets, then a
/// developer scene opened after the boot as `--scene` opens it, with the scene the boot would
/// have opened beneath it. One draws nothing (a null view), one draws for real.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/NullView.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/scene/GameApplication.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/scene/StartScene.h"
#include "game/scene/StationSceneStart.h"
#include "support/StationTest.h"
#include "zul/CoreInit.h"
#include "zul/Singleton.h"

namespace devtest {

constexpr float kDt = 1.0f / 60.0f;

inline engine::Director& director() { return engine::Director::instance(); }

inline void frames(int n) {
  for (int i = 0; i < n; ++i) director().mainLoop(kDt);
}

/// The running scene as a T once no transition shows; null before, or for another scene.
template <class T>
T* running() {
  engine::Scene* scene = director().getRunningScene();
  if (dynamic_cast<engine::TransitionScene*>(scene)) return nullptr;
  return dynamic_cast<T*>(scene);
}

/// Frames until a T runs (at most limit); that scene, or null.
template <class T>
T* waitFor(int limit = 300) {
  for (int i = 0; i < limit && !running<T>(); ++i) frames(1);
  return running<T>();
}

/// A finger on the widget's middle: began, a small move, then lifted there; or, sliding off,
/// moved far to the side first, so the release falls outside.
inline void touch(engine::ui::Widget* widget, bool slideOff = false) {
  engine::View* view = director().getView();
  const engine::Size size = widget->getContentSize();
  const engine::Vec2 world =
      widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  // The view counts frame pixels from the top; the design size is scaled evenly into it.
  const float scale = view->getFrameSize().width / view->getVisibleSize().width;
  const intptr_t id = 1;
  float x = world.x * scale, y = view->getFrameSize().height - world.y * scale;
  view->handleTouchesBegin(1, &id, &x, &y);
  x += slideOff ? view->getFrameSize().width * 0.45f : 1.0f;
  view->handleTouchesMove(1, &id, &x, &y);
  view->handleTouchesEnd(1, &id, &x, &y);
}

/// The list's button of that title, or null.
inline engine::ui::Button* button(engine::ui::ListView* list, const std::string& title) {
  for (engine::ui::Widget* item : list->getItems())
    if (auto* b = dynamic_cast<engine::ui::Button*>(item))
      if (b->getTitleText() == title) return b;
  return nullptr;
}

/// Touches the list's button of that title; a failure when there is none.
inline void tap(engine::ui::ListView* list, const std::string& title, bool slideOff = false) {
  engine::ui::Button* b = button(list, title);
  ASSERT_NE(b, nullptr) << "no button " << title;
  touch(b, slideOff);
}

/// The launch and the end of the process, around a test. A first start: the scene beneath
/// the one asked for is the language choice, which picks English by itself when shown.
class Boot {
 public:
  void start(const std::string& scene) {
    zul::DestroyAllSingletons();
    zul::CoreInit();
    engine::setLogLevel(engine::LogLevel::Error);
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    game::LanguageSelectScene::setPreAnswer("en");
    game::StationSceneStart::setTutorialSkip(true);
    game::StartScene::setSceneAfterBoot(scene);
    m_app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(m_app->onLaunchFinished());
  }
  void stop() {
    director().reset();
    engine::MainThreadQueue::instance().clear();
    m_app.reset();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    // Programs, meshes and pictures made for one backend must not serve the next test's.
    engine::ProgramCache::instance().clear();
    engine::MeshCache::instance().removeAll();
    engine::TextureCache::instance().removeAllTextures();
    engine::FontAtlasCache::instance().purgeCachedData();
    game::StartScene::setSceneAfterBoot("");
    game::LanguageSelectScene::setPreAnswer("");
    game::StationSceneStart::setTutorialSkip(false);
    engine::FileUtils::instance().setAssetRoots({});
    engine::FileUtils::instance().setSearchPaths({});
    engine::setLogLevel(engine::LogLevel::Info);
  }

 private:
  std::unique_ptr<game::GameApplication> m_app;
};

/// Nothing drawn: a null view of 1920 x 1080 unless a test launches on another.
class DevSceneTest : public ::testing::Test {
 protected:
  void TearDown() override { m_boot.stop(); }
  void launch(const std::string& scene, float width = 1920.0f, float height = 1080.0f) {
    director().reset();
    director().setView(engine::NullView::create(width, height));
    m_boot.start(scene);
  }

 private:
  Boot m_boot;
};

/// Drawn for real on an off-screen surface of 960 x 540.
class DevSceneGoldenTest : public enginetest::Gles2Test {
 protected:
  int surfaceWidth() const override { return 960; }
  int surfaceHeight() const override { return 540; }
  void TearDown() override {
    m_boot.stop();
    Gles2Test::TearDown();
  }
  void launch(const std::string& scene) { m_boot.start(scene); }

 private:
  Boot m_boot;
};

}  // namespace devtest
