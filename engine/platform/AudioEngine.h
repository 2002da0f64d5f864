/// @file The audio engine: sounds and music started by file name, under ids, on a device
/// backend or, when no device opens, on the silent one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace engine {

enum class AudioState {
  Stopped,  // an invalid id, a finished or stopped sound
  Playing,
  Paused,
};

/// Main thread only. File names are asset names, found through FileUtils.
class AudioEngine {
 public:
  static constexpr int kInvalidId = -1;
  /// Runs on the main thread through the main-thread queue after the sound ended by itself.
  using FinishCallback = std::function<void(int id, const std::string& file)>;

  static AudioEngine& instance();
  AudioEngine();
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  /// "sdl" (the sound device through SDL2_mixer), "silent", or "" for the device when one opens
  /// and the silent backend otherwise. False when the named one cannot start; the engine then
  /// keeps the silent backend, so a failing device never stops the game. Running sounds are
  /// dropped. Without a call, the first use chooses as "" does.
  bool useBackend(const std::string& name);
  /// Installs a ready backend (tests: a silent backend on a hand-stepped clock).
  void useBackend(std::unique_ptr<AudioBackend> backend);
  const char* backendName();
  /// Stops everything and lets the device go (the host calls it before it shuts SDL down).
  /// A later call chooses a backend again.
  void end();

  /// Loads the file ahead of use; false when it is missing or cannot be played.
  bool preload(const std::string& file);
  /// Starts the file at volume (0 to 1) and returns its id (1 and up), or kInvalidId when it is
  /// missing or cannot be played.
  int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
  /// Stopping an invalid or finished id does nothing. A stopped sound gets no finish callback.
  void stop(int id);
  void stopAll();
  /// Pauses every playing sound; resumeAll restarts exactly those.
  void pauseAll();
  void resumeAll();
  void setVolume(int id, float volume);
  AudioState getState(int id);
  void setFinishCallback(int id, FinishCallback callback);

  /// Notices sounds that ended and queues their finish callbacks; the director calls it once a
  /// frame. Every other call does the same first.
  void update();

 private:
  struct Sound {
    std::string file;
    bool paused = false;
    FinishCallback onFinish;
  };
  AudioBackend& backend();
  Sound* find(int id);
  int nextId();

  std::unique_ptr<AudioBackend> m_backend;
  std::map<int, Sound> m_sounds;
  int m_lastId = 0;
  std::set<std::string> m_reportedMissing;
  // Queued finish callbacks check it, so none runs after the engine is gone.
  std::shared_ptr<AudioEngine*> m_self;
};

}  // namespace engine
