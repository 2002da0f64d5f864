/// @file Interface of the audio manager: music, sound effects on channels, volumes and the
/// stored mute choice.
#pragma once

#include <string>

#include "zul/Singleton.h"

namespace gc {

/// File arguments are asset paths. Sound ids are the audio player's; kInvalidSound is its
/// "no sound" id, which every operation accepts and treats as a sound that is not playing.
class AudioManager : public zul::SingletonInterface<AudioManager> {
 public:
  static constexpr unsigned int kInvalidSound = 0xFFFFFFFFu;
  static constexpr int kChannelCount = 10;
  /// The settings-store key of the mute choice (a bool; absent means not muted).
  static constexpr const char* kMuteKey = "SND_MUTE";

  ~AudioManager() override = default;

  /// Applies the stored mute choice: muted silences both volumes and stops everything; not
  /// muted sets both volumes back to 1.
  virtual void statusUpdate() = 0;
  virtual void setMute(bool muted) = 0;
  virtual bool isMute() = 0;

  /// Also changes the volume of the current music at once.
  virtual void setMusicVolume(float volume) = 0;
  virtual void preloadMusic(const std::string& file) = 0;
  /// Does not stop the music already playing; it only becomes the current music.
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual bool isPlayMusic() = 0;

  /// A factor for the sounds started afterwards; playing sounds keep their volume.
  virtual void setSoundVolume(float volume) = 0;
  virtual void preloadSound(const std::string& file) = 0;
  /// Stops the channel's previous sound, then starts this one on it. A channel outside
  /// 0 to kChannelCount-1 is refused: nothing plays and kInvalidSound is returned.
  virtual unsigned int playSound(const std::string& file, int channel, bool loop, float volume) = 0;
  /// Plays at the sound volume times volume.
  virtual unsigned int playSound(const std::string& file, bool loop, float volume) = 0;
  virtual void stopSound(unsigned int id) = 0;
  /// Stops every sound, the music included.
  virtual void stopAllSound() = 0;
  virtual bool isPlaySound(unsigned int id) = 0;

  /// Every sound, the music included.
  virtual void pause() = 0;
  virtual void resume() = 0;
};

}  // namespace gc
