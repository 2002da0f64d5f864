/// @file Stand-ins for the managers the boot and the scene changes talk to, each writing what it
/// is asked into one shared log, and a way to have the boot make them by the real names.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/FakeDataManager.h"
#include "gc/AudioManager.h"
#include "gc/ModelManager.h"
#include "gc/SceneManager.h"
#include "gc/ncmb/NCMBManager.h"
#include "platform/SystemManager.h"
#include "zul/ClassRegistry.h"

namespace scenetest {

/// What the stand-ins were asked, in order; cleared by each test.
inline std::vector<std::string>& calls() {
  // Made on first use, so a constructor may note something at any time. Being inside an inline
  // function, it is one log for every file that includes this header.
  static std::vector<std::string> log;
  return log;
}
inline void note(const std::string& line) { calls().push_back(line); }

/// While it lives, the registry makes Fake under the manager name.
template <class Fake>
class ScopedManagerEntry {
 public:
  // m_slot refers to the registry's own pointer and m_saved copies what it held, before the body
  // overwrites it.
  explicit ScopedManagerEntry(const char* name)
      : m_slot(zul::ClassEntryMap<zul::ManagerImp>::instance().byName(name)), m_saved(m_slot) {
    // Counts for managers made from now on; those already made stay as they are.
    m_slot = &zul::ClassEntry<zul::ManagerImp, Fake>::instance();
  }
  // Puts back the former entry. Two of these for the same name must end in reverse order, as
  // nested scopes do, or the older one's entry would be lost.
  ~ScopedManagerEntry() { m_slot = m_saved; }

 private:
  // Must stay declared before m_saved, which is initialised from it.
  zul::ClassEntryBase<zul::ManagerImp>*& m_slot;
  zul::ClassEntryBase<zul::ManagerImp>* m_saved;
};

/// Scene changes are written down ("change game::StationScene FadeBlack 0.25"), never made.
class FakeSceneManager : public zul::SingletonImplement<gc::SceneManager> {
 public:
  void startScene(std::string scene) override { note("start " + scene); }
  // Answers true, as if the change had been accepted, so the caller carries on although no scene
  // follows.
  bool changeScene(std::string scene, std::string transition, float duration) override {
    note("change " + scene + " " + transition + " " + seconds(duration));
    return true;
  }
  // These three refuse and write nothing, so only startScene() and changeScene() leave a trace in
  // the log.
  bool nextScene(std::string, std::string, float) override { return false; }
  bool nextAddScene(std::string, std::string, float) override { return false; }
  bool backScene() override { return false; }
  engine::Scene* nowScene() override { return nullptr; }

  static std::string seconds(float s) {
    char text[16];
    // %g drops trailing zeros, so 0.25 is written "0.25" and 1.0 is written "1"; tests must expect
    // that form. Its six digits with sign and exponent fit the 16 characters.
    std::snprintf(text, sizeof text, "%g", s);
    return text;
  }
};

class FakeSystemManager : public zul::SingletonImplement<gc::SystemManager> {
 public:
  // True from the start; a test sets it to false to play a system that is not ready yet.
  bool startComplete = true;

  void purgeCachedData() override {}
  bool isStartComplete() override { return startComplete; }
  void sendPost(const std::string&, const std::vector<std::string>&) override {}
  void sendPost(const std::string&, const std::vector<std::string>&, const zul::OneHandle&,
                PostCallBack) override {}
  void sendPlayStatus(bool, const std::string&) override {}
  void sendtTimeCheck() override { note("time check"); }
  // Stays false even after a time check has been asked for, so the request shows only in the log.
  bool isTimeCheckClear() override { return false; }
  void sendtVersionCheck() override {}
  bool isNewVersion(float) override { return false; }
  // Follows m_code, so setLanguageCode() changes this answer and getLanguageCode() together.
  bool isJapanCode() override { return m_code == "ja"; }
  std::string getLanguageCode() override { return m_code; }
  void setLanguageCode(const std::string& code) override {
    m_code = code;
    note("language " + code);
  }

 private:
  std::string m_code = "ja";
};

// Derives from zul::ManagerImp too, the base for which ScopedManagerEntry puts in its entries, so
// it can be made by a manager's name.
class FakeModelManager : public zul::ManagerImp, public zul::SingletonImplement<gc::ModelManager> {
 public:
  void setShaderXml(const std::string& path) override { note("shaders " + path); }
  void setModelXml(const std::string& path) override { note("models " + path); }
  gc::SHADER* getShader(const std::string&) override { return nullptr; }
  gc::MODEL* getModel(const std::string&) override { return nullptr; }
  gc::MODEL* getModel(int) override { return nullptr; }
  gc::Model* createModel(const std::string&, int) override { return nullptr; }
  gc::Model* getTouchModel(const engine::Camera*, const engine::Touch*) override { return nullptr; }
  // Adds a line at every step, so a test that runs several frames finds as many of them in the
  // log.
  void execute(float) override { note("models step"); }
};

class FakeAudioManager : public zul::ManagerImp, public zul::SingletonImplement<gc::AudioManager> {
 public:
  void statusUpdate() override {}
  void setMute(bool) override {}
  bool isMute() override { return false; }
  void setMusicVolume(float) override {}
  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  bool isPlayMusic() override { return false; }
  void setSoundVolume(float) override {}
  // Of the audio calls only this one is noted; playing returns 0 and leaves no trace.
  void preloadSound(const std::string& file) override { note("sound " + file); }
  unsigned int playSound(const std::string&, int, bool, float) override { return 0; }
  unsigned int playSound(const std::string&, bool, float) override { return 0; }
  void stopSound(unsigned int) override {}
  void stopAllSound() override {}
  bool isPlaySound(unsigned int) override { return false; }
  void pause() override {}
  void resume() override {}
};

class FakeNcmbManager : public zul::ManagerImp, public zul::SingletonImplement<gc::NCMBManager> {
 public:
  // The key is noted whole, so a test can compare the exact text that was passed.
  void setApplicationKey(const std::string& key) override { note("application key " + key); }
  void setClientKey(const std::string& key) override { note("client key " + key); }
  void resultCallBack(const zul::OneHandle&, ResultCallBack) override {}
  void sendRankingCreate(const Fields&) override {}
  void sendRankingUpdate(const std::string&, const Fields&) override {}
  void sendRankingDelete(const std::string&) override {}
  void sendRankingGet(int, float) override {}
};

/// The tutorial position the boot's data manager finds in the save.
inline int& savedTutorialPos() {
  // Kept outside the manager because a test sets it before the manager exists. It lasts for the
  // whole process, so a test that changes it sets it back.
  static int pos = 0;
  return pos;
}

class FakeBootDataManager : public zul::ManagerImp, public stationtest::FakeDataManager {
 public:
  // Noted on construction, so the log shows when the manager is made compared with the other
  // calls.
  FakeBootDataManager() { note("data manager made"); }
  // Worded differently from load(), so the log tells the first reading from a repeated one.
  void initLoad() override { note("master data"); }
  void load() override { note("master data again"); }
  void gameLoad() override {
    note("save");
    // The position reaches the status only here, so a reader that comes before gameLoad() does not
    // see it.
    status.tutorialpos = savedTutorialPos();
  }
};

}  // namespace scenetest
