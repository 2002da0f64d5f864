/// @file Fixture for the story tests: a running scene prepared by the game manager at the game's
/// design size, a data manager whose events, talk scenes, characters and trophies the test
/// sets, a recorder of music and sounds, a listener to the clock messages and fingers in design
/// coordinates.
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
#include "game/FakeDataManager.h"
#include "game/data/EventGuest.h"
#include "game/data/SysData.h"
#include "game/data/TalkScene.h"
#include "game/data/TrophyData.h"
#include "game/scene/GameManagerImplement.h"
#include "game/scene/GameMessage.h"
#include "gc/AudioManager.h"
#include "gc/SceneBase.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/System.h"

namespace stationtest {

/// Master data set by the test, and the auto-save switch it records.
class StoryData : public FakeDataManager {
 public:
  std::vector<game::EVENT_GUEST> guestEvents;
  std::vector<game::EVENT_GUEST> stationEvents;
  std::vector<game::TALK_SCE> talks;
  std::vector<game::SYS_CHARA> charas;
  std::vector<game::TROPHY_DATA> trophies;
  game::MojiMap moji;
  bool autoSave = true;
  std::vector<bool> autoSaveCalls;

  StoryData() {
    game::GameStatus::MasterData master;
    master.eventData = [this] { return getEventData(); };
    master.trophyList = [this] { return &trophies; };
    status.setMasterData(master);
  }

  game::EventLists getEventData() override { return {&guestEvents, &stationEvents}; }
  const game::TALK_SCE* getTalkScene(const std::string& name) override {
    for (const game::TALK_SCE& scene : talks)
      if (scene.name == name) return &scene;
    return nullptr;
  }
  const std::vector<game::TALK_SCE>& getTalkSceneList() override { return talks; }
  const game::SYS_CHARA* getSysChara(const std::string& id) override {
    for (const game::SYS_CHARA& chara : charas)
      if (chara.id == id) return &chara;
    return nullptr;
  }
  const std::vector<game::SYS_CHARA>& getSysChara() override { return charas; }
  std::vector<game::TROPHY_DATA>& getTrophyList() override { return trophies; }
  const game::MojiMap& getSysMojiMap() override { return moji; }
  void setAutoSave(bool on) override {
    autoSave = on;
    autoSaveCalls.push_back(on);
  }

  /// A station event of a kind, played as the talk of its own name.
  static game::EVENT_GUEST station(const std::string& kind, const std::string& eventID, int ifNum,
                                   int start = 0, int end = 24, const std::string& program = "") {
    game::EVENT_GUEST e;
    e.kind = "station";
    e.id = kind;
    e.eventID = eventID;
    e.music = "sound/bgm/" + eventID + ".mp3";
    e.ifNum = ifNum;
    e.timeRangeStart = start;
    e.timeRangeEnd = end;
    e.program = program;
    return e;
  }
  static game::EVENT_GUEST guest(const std::string& eventID, int ifNum, int start = 0, int end = 24,
                                 const std::string& program = "") {
    game::EVENT_GUEST e = station(eventID, eventID, ifNum, start, end, program);
    e.kind = "guest";
    return e;
  }
};

/// Records the music and the sounds asked for.
class AudioRecorder : public zul::SingletonImplement<gc::AudioManager> {
 public:
  std::vector<std::string> music;   // "music <file> loop|once", "stop"
  std::vector<std::string> sounds;  // "<file> <volume>"

  unsigned int playSound(const std::string& file, bool, float volume) override {
    sounds.push_back(file + " " + std::to_string(volume).substr(0, 3));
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
  void playMusic(const std::string& file, bool loop) override {
    music.push_back("music " + file + (loop ? " loop" : " once"));
  }
  void stopMusic() override { music.push_back("stop"); }
  bool isPlayMusic() override { return false; }
  void setSoundVolume(float) override {}
  void preloadSound(const std::string&) override {}
  void stopSound(unsigned int) override {}
  void stopAllSound() override {}
  bool isPlaySound(unsigned int) override { return false; }
  void pause() override {}
  void resume() override {}
};

/// Hears what the clock would hear.
class ClockListener : public game::GameMessage {
 public:
  std::vector<std::string> log;  // "stop", "start"

  ClockListener() {
    registMessage<ClockListener, game::msgTimeStop>();
    registMessage<ClockListener, game::msgTimeStart>();
  }
  void message(game::msgTimeStop&) { log.push_back("stop"); }
  void message(game::msgTimeStart&) { log.push_back("start"); }
};

/// Puts a class under a registered name for the length of a test and puts back whatever was
/// there before.
template <class Base>
class ScopedArgEntry {
 public:
  template <class T>
  static ScopedArgEntry make(const char* baseName, const std::string& name) {
    ScopedArgEntry entry(name);
    zul::EntryArgClass<Base, T>(baseName, name.c_str());
    return entry;
  }
  ScopedArgEntry(ScopedArgEntry&& other) noexcept : m_name(other.m_name), m_saved(other.m_saved) {
    other.m_name.clear();
  }
  ~ScopedArgEntry() {
    if (!m_name.empty()) zul::ClassArgEntryMap<Base>::instance().byName(m_name) = m_saved;
  }

 private:
  explicit ScopedArgEntry(const std::string& name)
      : m_name(name), m_saved(zul::ClassArgEntryMap<Base>::instance().byName(name)) {}
  std::string m_name;
  zul::ClassArgEntryBase<Base>* m_saved;
};

class StoryTest : public ZulTest {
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
    data = new StoryData();
    audio = new AudioRecorder();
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
    // A test that ends mid scene change (the ending's way back) must not hold up the next.
    gc::SceneBase::g_SceneNowChange = false;
    engine::FileUtils::instance().setAssetRoots({});
    ZulTest::TearDown();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  static void frame(float dt = kStep) { director().mainLoop(dt); }
  /// Frames of a 60th of a second covering that long.
  static void run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) frame();
  }

  /// A finger in design coordinates, y up.
  void touch(engine::EventTouch::Code code, engine::Vec2 at = engine::Vec2(960, 540)) {
    finger.setTouchInfo(0, at, engine::Vec2(at.x, kHeight - at.y));
    engine::EventTouch event(code, {&finger});
    director().getEventDispatcher().dispatchTouchEvent(event);
  }
  void tap() {
    touch(engine::EventTouch::Code::Began);
    touch(engine::EventTouch::Code::Ended);
  }

  game::GameStatus& status() { return data->status; }

  StoryData* data = nullptr;  // the singletons' teardown deletes these
  AudioRecorder* audio = nullptr;
  game::GameManagerImplement* manager = nullptr;
  engine::Scene* scene = nullptr;
  engine::Touch finger;
};

}  // namespace stationtest
