/// @file An audio manager for the tests of the scene and its objects: it plays nothing and
/// records the sound effects asked for.
#pragma once

#include <string>
#include <vector>

#include "gc/AudioManager.h"

namespace stationtest {

/// Records the sounds asked for.
class RecordingAudio : public zul::SingletonImplement<gc::AudioManager> {
 public:
  struct Played {
    std::string file;
    bool loop;
    float volume;
  };
  std::vector<Played> played;

  unsigned int playSound(const std::string& file, bool loop, float volume) override {
    played.push_back({file, loop, volume});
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

}  // namespace stationtest
