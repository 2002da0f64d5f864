/// @file Fixture for the tests of the station's world pieces: the station-object fixture with a
/// recording audio manager, small models for each piece and helpers that step the models and
/// the frame together as the station scene does.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/StationObjectFixture.h"
#include "game/obj/objArgs.h"
#include "game/scene/GameMessage.h"
#include "gc/AudioManager.h"
#include "gc/ModelManager.h"
#include "zul/MessageSender.h"

namespace stationtest {

/// Remembers what was played and stopped, in order ("play <file> loop", "stop <id>",
/// "stopAll"), and which sounds are still playing.
class TrackingAudio : public zul::SingletonImplement<gc::AudioManager> {
 public:
  struct Sound {
    std::string file;
    bool loop = false;
  };
  std::vector<std::string> calls;
  std::map<unsigned int, Sound> playing;

  bool isPlaying(const std::string& file) const {
    return std::any_of(playing.begin(), playing.end(),
                       [&](const auto& p) { return p.second.file == file; });
  }
  int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  void statusUpdate() override {}
  void setMute(bool) override {}
  bool isMute() override { return false; }
  void setMusicVolume(float) override {}
  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string& file, bool loop) override {
    calls.push_back("music " + file);
    playing[m_next++] = Sound{file, loop};
  }
  void stopMusic() override {}
  bool isPlayMusic() override { return false; }
  void setSoundVolume(float) override {}
  void preloadSound(const std::string&) override {}
  unsigned int playSound(const std::string& file, int, bool loop, float volume) override {
    return playSound(file, loop, volume);
  }
  unsigned int playSound(const std::string& file, bool loop, float) override {
    calls.push_back("play " + file + (loop ? " loop" : ""));
    playing[m_next] = Sound{file, loop};
    return m_next++;
  }
  void stopSound(unsigned int id) override {
    calls.push_back("stop " + std::to_string(id));
    playing.erase(id);
  }
  void stopAllSound() override {
    calls.push_back("stopAll");
    playing.clear();
  }
  bool isPlaySound(unsigned int id) override { return playing.count(id) != 0; }
  void pause() override {}
  void resume() override {}

 private:
  unsigned int m_next = 1;
};

class WorldPartsTest : public StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    audio = new TrackingAudio();
    box("slab.glb", {-2.5f, 0.0f, -2.5f}, {2.5f, 0.91f, 2.5f});
    box("field.glb", {-50.0f, 0.0f, -50.0f}, {50.0f, 1.0f, 50.0f});
    box("hills.glb", {-50.0f, 0.0f, -50.0f}, {50.0f, 8.0f, 50.0f});
    readModels("model/pieces.xml",
               model("slab", "slab.glb") +
                   "<model id=\"field\"><file name=\"field.glb\"/><file name=\"hills.glb\"/>"
                   "<shader name=\"unlit\"/></model>");
  }

  /// A piece of the item convention made by its registered name under the 3D node.
  game::objBase* make(const std::string& program, const std::string& model, engine::Vec3 at = {},
                      engine::Vec3 rot = {}) {
    return game::NewObjClass(
        program, game::objItemArgs{&item(model, program), manager->get3DNode(), at, rot});
  }

  /// One frame of the station scene: the models' step, then the engine's frame.
  static void step(float dt) {
    gc::ModelManager::getReference()->execute(dt);
    frame(dt);
  }
  /// Frames of dt until seconds have passed.
  static void run(float seconds, float dt = 0.1f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) step(dt);
  }

  template <class Msg>
  static void broadcast(Msg msg = Msg()) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }

  TrackingAudio* audio = nullptr;  // the singletons' teardown deletes it
};

}  // namespace stationtest
