/// @file The audio backend on a sound device, through SDL2_mixer.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/platform/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Each file is decoded once, whole, and kept; every sound plays on a mixer channel of its own.
/// The content format is taken from the file's first bytes (Ogg, MPEG audio or WAV), so a name
/// ending in ".m4a" may hold Ogg data.
class MixerAudioBackend : public AudioBackend {
 public:
  /// Opens the default device; false (and nothing held) when there is none.
  bool open();
  ~MixerAudioBackend() override;

  const char* name() const override { return "sdl"; }
  bool preload(const std::string& fullPath) override;
  bool play(int id, const std::string& fullPath, bool loop, float volume) override;
  void stop(int id) override;
  void pause(int id) override;
  void resume(int id) override;
  void setVolume(int id, float volume) override;
  bool isActive(int id) override;
  void takeFinished(std::vector<int>& out) override;

 private:
  Mix_Chunk* chunkFor(const std::string& fullPath);
  int channelOf(int id) const;

  bool m_open = false;
  std::unordered_map<std::string, Mix_Chunk*> m_chunks;
  std::map<int, int> m_channels;         // id -> mixer channel
  std::unordered_map<int, int> m_owner;  // mixer channel -> id started on it last
};

}  // namespace engine
