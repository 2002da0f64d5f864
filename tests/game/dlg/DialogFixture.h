/// @file Fixture for the dialog tests: a running scene prepared by the game manager at the
/// game's design size, the game's own layouts and pictures, a data manager whose texts and
/// icon map the test sets, a recorder of click sounds, and fingers in design coordinates.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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
#include "platform/SystemManager.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/System.h"

namespace stationtest {

/// The data manager of the tests, with an icon map, rank titles and trophies they can fill; it
/// notes the automatic-save switch and the reloads.
class DialogData : public FakeDataManager {
 public:
  game::MojiMap moji;
  std::vector<game::SYS_RANKING> ranks;
  std::vector<game::TROPHY_DATA> trophies;
  bool autoSave = true;
  int loads = 0;

  const game::MojiMap& getSysMojiMap() override { return moji; }
  const std::vector<game::SYS_RANKING>& getSysRanking() override { return ranks; }
  std::vector<game::TROPHY_DATA>& getTrophyList() override { return trophies; }
  void setAutoSave(bool on) override { autoSave = on; }
  void load() override { ++loads; }
};

/// Counts the sounds asked for. Each sound gets an id of its own and plays until the test
/// ends it (finish) or the code stops it; the mute switch is kept.
class ClickCounter : public zul::SingletonImplement<gc::AudioManager> {
 public:
  std::vector<std::string> played;
  std::vector<float> volumes;
  std::vector<unsigned int> stopped;
  std::set<unsigned int> playing;
  bool muted = false;
  unsigned int nextId = 1;

  void finish(unsigned int id) { playing.erase(id); }
  int count(const std::string& file) const {
    return static_cast<int>(std::count(played.begin(), played.end(), file));
  }

  unsigned int playSound(const std::string& file, bool, float volume) override {
    played.push_back(file);
    volumes.push_back(volume);
    playing.insert(nextId);
    return nextId++;
  }
  unsigned int playSound(const std::string& file, int, bool loop, float volume) override {
    return playSound(file, loop, volume);
  }
  void statusUpdate() override {}
  void setMute(bool mute) override { muted = mute; }
  bool isMute() override { return muted; }
  void setMusicVolume(float) override {}
  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  bool isPlayMusic() override { return false; }
  void setSoundVolume(float) override {}
  void preloadSound(const std::string&) override {}
  void stopSound(unsigned int id) override {
    stopped.push_back(id);
    playing.erase(id);
  }
  void stopAllSound() override {}
  bool isPlaySound(unsigned int id) override { return playing.count(id) != 0; }
  void pause() override {}
  void resume() override {}
};

/// A system manager that knows a display language and notes the languages it is given.
class DialogSystem : public zul::SingletonImplement<gc::SystemManager> {
 public:
  std::string language = "ja";
  std::vector<std::string> setCodes;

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
  void setLanguageCode(const std::string& code) override {
    setCodes.push_back(code);
    language = code;
  }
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
