/// @file The audio backend without a device: plays nothing, but knows each sound's length, so
/// that a sound stops counting as playing when it would have ended (the ending sequence waits
/// for its music this way).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/platform/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  /// Seconds on any monotonic scale; tests pass a clock they step by hand.
  using Clock = std::function<double()>;

  /// Without a clock, the steady clock is used.
  explicit SilentAudioBackend(Clock clock = Clock());

  const char* name() const override { return "silent"; }
  bool preload(const std::string& fullPath) override;
  bool play(int id, const std::string& fullPath, bool loop, float volume) override;
  void stop(int id) override;
  void pause(int id) override;
  void resume(int id) override;
  void setVolume(int, float) override {}
  bool isActive(int id) override;
  void takeFinished(std::vector<int>& out) override;

 private:
  struct Voice {
    double seconds;
    bool loop;
    double startedAt;  // moved forward by the time spent paused
    double pausedAt;   // negative while playing
  };
  bool ended(const Voice& v, double now) const;
  const double* lengthOf(const std::string& fullPath);

  Clock m_clock;
  std::unordered_map<std::string, double> m_lengths;
  std::map<int, Voice> m_voices;
};

}  // namespace engine
