/// @file Fixture for the dialog tests: a running scene prepared by the game manager at the
/// game's design size, the game's own layouts and pictures, a data manager whose texts and
/// icon map the test sets, a recorder of click sounds, and fingers in design coordinates.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/NullView.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/FakeDataManager.h"
#include "game/dlg/dlgBase.h"
#include "game/scene/GameManagerImplement.h"
#include "gc/AudioManager.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/System.h"

namespace stationtest {

/// The data manager of the tests, with an icon map they can fill.
class DialogData : public FakeDataManager {
 public:
  game::MojiMap moji;
  const game::MojiMap& getSysMojiMap() override { return moji; }
};

/// Counts the sounds asked for.
class ClickCounter : public zul::SingletonImplement<gc::AudioManager> {
 public:
  std::vector<std::string> played;

  unsigned int playSound(const std::string& file, bool, float) override {
    played.push_back(file);
    return 1;
  }
  unsigned int playSound(const std::string& file, int, bool loop, float volume) override {
    return playSound(file, loop, volume);
  }
  void statusUpdate() override {}
  void setMute(bool) override {}
  bool isMute() override { return false; }
  void setMusicVolume(float) override {}
  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  bool isPlayMusic() override { return false; }
  void setSoundVolume(float) override {}
  void preloadSound(const std::string&) override {}
  void stopSound(unsigned int) override {}
  void stopAllSound() override {}
  bool isPlaySound(unsigned int) override { return false; }
  void pause() override {}
  void resume() override {}
};

class DialogTest : public ZulTest {
 protected:
  static constexpr float kWidth = 1920.0f;
  static constexpr float kHeight = 1080.0f;
  static constexpr float kStep = 1.0f / 60.0f;

  void SetUp() override {
    ZulTest::SetUp();
    director().reset();
    engine::FileUtils::instance().setAssetRoots(
        {sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    director().setView(engine::NullView::create(kWidth, kHeight));
    zul::System::setRenderSize(kWidth, kHeight);
    data = new DialogData();
    audio = new ClickCounter();
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    manager = static_cast<game::GameManagerImplement*>(game::GameManager::getReference());
    ASSERT_NE(manager, nullptr);
    scene = engine::Scene::create();
    director().runWithScene(scene);
    frame(0.0f);
    manager->initScene(scene);
    frame(0.0f);
  }
  void TearDown() override {
    engine::MainThreadQueue::instance().clear();
    director().reset();
    engine::FileUtils::instance().setAssetRoots({});
    ZulTest::TearDown();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void frame(float dt = kStep) { director().mainLoop(dt); }
  /// Frames of a 60th of a second covering that long.
  static void run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) frame();
  }

  template <class T = game::dlgBase>
  T* open(const std::string& name, float x = kWidth / 2, float y = kHeight / 2) {
    return dynamic_cast<T*>(
        zul::NewArgClass<game::dlgBase>(name, static_cast<void*>(nullptr), x, y));
  }

  /// A finger (id) in design coordinates, y up.
  void touch(engine::EventTouch::Code code, engine::Vec2 at, int id = 0) {
    fingers[id].setTouchInfo(id, at, engine::Vec2(at.x, kHeight - at.y));
    engine::EventTouch event(code, {&fingers[id]});
    director().getEventDispatcher().dispatchTouchEvent(event);
  }
  void tap(engine::Vec2 at) {
    touch(engine::EventTouch::Code::Began, at);
    touch(engine::EventTouch::Code::Ended, at);
  }
  /// The middle of a named widget on the screen.
  static engine::Vec2 middleOf(engine::Node* parent, const std::string& name) {
    engine::Node* node = util::findChildByName(parent, name, true);
    EXPECT_NE(node, nullptr) << name;
    if (!node) return {};
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }
  void tapNamed(engine::Node* parent, const std::string& name) { tap(middleOf(parent, name)); }

  DialogData* data = nullptr;  // the singletons' teardown deletes these
  ClickCounter* audio = nullptr;
  game::GameManagerImplement* manager = nullptr;
  engine::Scene* scene = nullptr;
  engine::Touch fingers[2];
};

}  // namespace stationtest
