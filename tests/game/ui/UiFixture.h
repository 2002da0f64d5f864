/// @file Fixture for the panel tests: a running scene prepared by the game manager at the game's
/// design size, the game's own layouts and pictures, a player state with one station, a system
/// manager whose language the test picks, a scene manager that names the running scene, a
/// recorder of click sounds, fingers in design coordinates, and stand-ins for what buttons
/// create by name.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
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
#include "game/FakeDataManager.h"
#include "game/scene/GameManagerImplement.h"
#include "gc/AudioManager.h"
#include "gc/SceneManager.h"
#include "platform/SystemManager.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/System.h"

namespace stationtest {

/// The language is the test's; everything else answers nothing.
class FakeSystem : public zul::SingletonImplement<gc::SystemManager> {
 public:
  std::string language = "ja";

  void purgeCachedData() override {}
  bool isStartComplete() override { return true; }
  void sendPost(const std::string&, const std::vector<std::string>&) override {}
  void sendPost(const std::string&, const std::vector<std::string>&, const zul::OneHandle&,
                PostCallBack) override {}
  void sendPlayStatus(bool, const std::string&) override {}
  void sendtTimeCheck() override {}
  bool isTimeCheckClear() override { return true; }
  void sendtVersionCheck() override {}
  bool isNewVersion(float) override { return false; }
  bool isJapanCode() override { return language == "ja"; }
  std::string getLanguageCode() override { return language; }
  void setLanguageCode(const std::string& code) override { language = code; }
};

/// Names the scene the test runs and notes the changes asked for ("scene transition seconds").
class FakeScenes : public zul::SingletonImplement<gc::SceneManager> {
 public:
  engine::Scene* scene = nullptr;
  std::vector<std::string> changes;

  void startScene(std::string) override {}
  bool changeScene(std::string name, std::string transition, float seconds) override {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    changes.push_back(name + " " + transition + " " + text);
    return true;
  }
  bool nextScene(std::string, std::string, float) override { return false; }
  bool nextAddScene(std::string, std::string, float) override { return false; }
  bool backScene() override { return false; }
  engine::Scene* nowScene() override { return scene; }
};

/// Counts the sounds asked for.
class SoundLog : public zul::SingletonImplement<gc::AudioManager> {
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

/// What one creation by name was given.
struct Made {
  std::string name;
  std::vector<double> numbers;  // the floats, in order
  const void* pointer = nullptr;
  std::string text;
};

/// Stands in for the class registered under a name of Base's family for the test's length: it
/// records the arguments as read by `read` and makes nothing. The class registered before (if
/// any) is back afterwards.
template <class Base>
class NameStandIn : public zul::ClassArgEntryBase<Base> {
 public:
  using Reader = std::function<void(va_list, Made&)>;

  NameStandIn(std::string name, Reader read, std::vector<Made>& log)
      : m_name(std::move(name)), m_read(std::move(read)), m_log(log) {
    auto& slot = zul::ClassArgEntryMap<Base>::instance().byName(m_name);
    m_before = slot;
    slot = this;
  }
  ~NameStandIn() override { zul::ClassArgEntryMap<Base>::instance().byName(m_name) = m_before; }

  Base* getClass(int anchor, ...) override {
    Made made;
    made.name = m_name;
    va_list args;
    va_start(args, anchor);
    m_read(args, made);
    va_end(args);
    m_log.push_back(made);
    return nullptr;
  }

 private:
  std::string m_name;
  Reader m_read;
  std::vector<Made>& m_log;
  zul::ClassArgEntryBase<Base>* m_before = nullptr;
};

/// Makes the name unknown to Base's family for the test's length.
template <class Base>
class NameCleared {
 public:
  explicit NameCleared(const std::string& name)
      : m_slot(zul::ClassArgEntryMap<Base>::instance().byName(name)), m_before(m_slot) {
    m_slot = nullptr;
  }
  ~NameCleared() { m_slot = m_before; }

 private:
  zul::ClassArgEntryBase<Base>*& m_slot;
  zul::ClassArgEntryBase<Base>* m_before;
};

/// Readers of the argument lists the panels pass.
inline void readNothing(va_list, Made&) {}
inline void readPoint(va_list args, Made& m) {
  m.numbers.push_back(va_arg(args, double));
  m.numbers.push_back(va_arg(args, double));
}
inline void readCallerPoint(va_list args, Made& m) {
  m.pointer = va_arg(args, void*);
  readPoint(args, m);
}
inline void readText(va_list args, Made& m) { m.text = va_arg(args, const char*); }
inline void readPointer(va_list args, Made& m) { m.pointer = va_arg(args, void*); }

class UiTest : public ZulTest {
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
    data = new FakeDataManager();
    status = &data->status;
    game::STATION station;
    station.name = "はじまり駅";
    station.homeNum = 7;
    status->stationList.push_back(station);
    status->time = 720.0f;
    system = new FakeSystem();
    scenes = new FakeScenes();
    audio = new SoundLog();
    zul::NewClass<zul::ManagerImp>("game::GameManager");
    manager = static_cast<game::GameManagerImplement*>(game::GameManager::getReference());
    ASSERT_NE(manager, nullptr);
    scene = engine::Scene::create();
    scenes->scene = scene;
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
    for (float t = 0; t < seconds - 1e-4f; t += kStep) frame();
  }

  /// A finger in design coordinates, y up.
  void touch(engine::EventTouch::Code code, engine::Vec2 at) {
    finger.setTouchInfo(0, at, engine::Vec2(at.x, kHeight - at.y));
    engine::EventTouch event(code, {&finger});
    director().getEventDispatcher().dispatchTouchEvent(event);
  }
  void tap(engine::Vec2 at) {
    touch(engine::EventTouch::Code::Began, at);
    touch(engine::EventTouch::Code::Ended, at);
  }
  /// The middle of a node on the screen.
  static engine::Vec2 middleOf(engine::Node* node) {
    if (!node) return {};
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }
  static engine::Node* named(engine::Node* parent, const std::string& name) {
    engine::Node* node = util::findChildByName(parent, name, true);
    EXPECT_NE(node, nullptr) << name;
    return node;
  }
  void tapNamed(engine::Node* parent, const std::string& name) {
    tap(middleOf(named(parent, name)));
  }

  FakeDataManager* data = nullptr;  // the singletons' teardown deletes these
  game::GameStatus* status = nullptr;
  FakeSystem* system = nullptr;
  FakeScenes* scenes = nullptr;
  SoundLog* audio = nullptr;
  game::GameManagerImplement* manager = nullptr;
  engine::Scene* scene = nullptr;
  engine::Touch finger;
};

}  // namespace stationtest
