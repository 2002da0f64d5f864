/// @file The audio manager on the engine's audio player, paused while the application is in
/// the background.
#pragma once

#include "gc/AudioManager.h"
#include "gc/SystemMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/Singleton.h"

namespace gc {

/// Created once by name ("gc::AudioManager") and kept for the whole run.
class AudioManagerImplement : public zul::ManagerImp,
                              public SystemMessage,
                              public zul::SingletonImplement<AudioManager> {
 public:
  AudioManagerImplement();
  ~AudioManagerImplement() override;

  void statusUpdate() override;
  void setMute(bool muted) override;
  bool isMute() override;

  void setMusicVolume(float volume) override;
  void preloadMusic(const std::string& file) override;
  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  bool isPlayMusic() override;

  void setSoundVolume(float volume) override;
  void preloadSound(const std::string& file) override;
  unsigned int playSound(const std::string& file, int channel, bool loop, float volume) override;
  unsigned int playSound(const std::string& file, bool loop, float volume) override;
  void stopSound(unsigned int id) override;
  void stopAllSound() override;
  bool isPlaySound(unsigned int id) override;

  void pause() override;
  void resume() override;

  void message(const sysBackground&);
  void message(const sysForeground&);

 private:
  float m_musicVolume = 1.0f;
  float m_soundVolume = 1.0f;
  unsigned int m_channels[kChannelCount];
  unsigned int m_musicId = kInvalidSound;
};

}  // namespace gc
