/// @file What an audio backend of the audio engine must provide.
///
/// A backend plays sounds the engine names by id; the engine hands out the ids, resolves file
/// names to full paths and keeps the finish callbacks. An implementation must:
/// - answer preload and play with false for a file it cannot play, never stop the program;
/// - keep the sound of each id until it ends by itself or is stopped, paused ones included;
/// - report through takeFinished every id that ended by itself (never a stopped one), once;
/// - ignore calls on ids it does not know.
/// All calls come from the main thread.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  /// Loads the file ahead of use.
  virtual bool preload(const std::string& fullPath) = 0;
  /// Starts the file under id; volume is 0 to 1.
  virtual bool play(int id, const std::string& fullPath, bool loop, float volume) = 0;
  virtual void stop(int id) = 0;
  virtual void pause(int id) = 0;
  virtual void resume(int id) = 0;
  virtual void setVolume(int id, float volume) = 0;
  /// True from play until the sound ends or is stopped (while paused too).
  virtual bool isActive(int id) = 0;
  /// Appends the ids that ended by themselves since the last call and forgets them.
  virtual void takeFinished(std::vector<int>& out) = 0;
};

}  // namespace engine
