/// @file The real game booted into its station (a new game, the tutorial skipped, Japanese) on a
/// view without a screen, with touches put through the view as a finger would, and the
/// developer panels found on the UI node.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/NullView.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/three/MeshCache.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/scene/StationScene.h"
#include "game/scene/StationSceneStart.h"
#include "game/ui/uiBase.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "zul/MessageSender.h"

namespace devtest {

class StationRun : public stationtest::ZulTest {
 protected:
  static constexpr float kWidth = 1920.0f, kHeight = 1080.0f;

  void SetUp() override {
    ZulTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    game::LanguageSelectScene::setPreAnswer("ja");
    game::StationSceneStart::setTutorialSkip(true);
    director().setView(engine::NullView::create(kWidth, kHeight));
    app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(app->onLaunchFinished());
    for (int i = 0; i < 600 && !shown(); ++i) frame();
    ASSERT_TRUE(shown());
    send(game::msgTimeStop());
  }
  void TearDown() override {
    director().reset();
    engine::MainThreadQueue::instance().clear();
    app.reset();
    game::LanguageSelectScene::setPreAnswer("");
    game::StationSceneStart::setTutorialSkip(false);
    // Meshes and textures made without a screen must not serve a later test that draws.
    engine::ProgramCache::instance().clear();
    engine::MeshCache::instance().removeAll();
    engine::TextureCache::instance().removeAllTextures();
    engine::FontAtlasCache::instance().purgeCachedData();
    engine::FileUtils::instance().setAssetRoots({});
    engine::setLogLevel(engine::LogLevel::Info);
    ZulTest::TearDown();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void frame() { director().mainLoop(1.0f / 60.0f); }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  static bool shown() {
    auto* station = dynamic_cast<game::StationScene*>(director().getRunningScene());
    return station && station->isRunning();
  }
  static game::StationScene* station() {
    return dynamic_cast<game::StationScene*>(director().getRunningScene());
  }
  static game::GameStatus& status() { return *game::DataManager::getReference()->gameData(); }
  static game::DataManager& data() { return *game::DataManager::getReference(); }
  static engine::Node* ui() { return game::GameManager::getReference()->getUINode(); }
  template <class Msg>
  static void send(Msg msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }

  /// The panels of class T on the UI node.
  template <class T>
  static std::vector<T*> panels() {
    std::vector<T*> found;
    for (engine::Node* child : ui()->getChildren())
      if (auto* p = dynamic_cast<T*>(child)) found.push_back(p);
    return found;
  }
  /// The only panel of class T on the UI node (a failure when there is not exactly one).
  template <class T>
  static T* only() {
    std::vector<T*> found = panels<T>();
    EXPECT_EQ(found.size(), 1u);
    return found.size() == 1 ? found.front() : nullptr;
  }

  /// The button of that title among the node's children.
  static engine::ui::Button* button(engine::Node* parent, const std::string& title) {
    if (parent)
      for (engine::Node* child : parent->getChildren())
        if (auto* b = dynamic_cast<engine::ui::Button*>(child); b && b->getTitleText() == title)
          return b;
    ADD_FAILURE() << "no button " << title;
    return nullptr;
  }

  enum class Finger { Tap, SlideOff, Hold };
  /// A finger on the node's middle: lifted there, slid far off and lifted, or left down.
  void touch(engine::Node* node, Finger how = Finger::Tap) {
    ASSERT_NE(node, nullptr);
    const engine::Size s = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    const intptr_t id = ++m_finger;
    float x = at.x, y = kHeight - at.y;  // the view counts from the top
    engine::View* view = director().getView();
    view->handleTouchesBegin(1, &id, &x, &y);
    if (how == Finger::Hold) {
      view->handleTouchesCancel(1, &id, &x, &y);
      return;
    }
    if (how == Finger::SlideOff) {
      x = x < kWidth / 2 ? kWidth - 5.0f : 5.0f;
      y = y < kHeight / 2 ? kHeight - 5.0f : 5.0f;
      view->handleTouchesMove(1, &id, &x, &y);
    }
    view->handleTouchesEnd(1, &id, &x, &y);
  }

  std::unique_ptr<game::GameApplication> app;

 private:
  intptr_t m_finger = 100;
};

}  // namespace devtest
