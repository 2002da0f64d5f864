/// @file The audio backend without a device.
#include "engine/platform/SilentAudioBackend.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/platform/AudioProbe.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// Imitates playback by arithmetic on a clock: play records a start time and the probed length, and
// a voice counts as ended once the elapsed time reaches that length. Pausing freezes the position,
// and resuming shifts the start. Lengths are cached by path, while voices live by id until stop or
// takeFinished removes them.
SilentAudioBackend::SilentAudioBackend(Clock clock) : m_clock(std::move(clock)) {
  if (!m_clock) {
    m_clock = [] {
      using namespace std::chrono;
      return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
  }
}

const double* SilentAudioBackend::lengthOf(const std::string& fullPath) {
  auto it = m_lengths.find(fullPath);
  if (it != m_lengths.end()) return &it->second;
  std::string bytes;
  if (!FileUtils::instance().readFile(fullPath, bytes)) return nullptr;
  const AudioProbeResult probe = probeAudio(bytes);
  // Failures are not cached, so a later call reads the file again and repeats the warning.
  if (probe.format == AudioFormat::Unknown || probe.seconds < 0) {
    log(LogLevel::Warning, "not a sound file this program plays: %s", fullPath.c_str());
    return nullptr;
  }
  return &m_lengths.emplace(fullPath, probe.seconds).first->second;
}

bool SilentAudioBackend::preload(const std::string& fullPath) {
  return lengthOf(fullPath) != nullptr;
}

bool SilentAudioBackend::play(int id, const std::string& fullPath, bool loop, float) {
  const double* seconds = lengthOf(fullPath);
  if (!seconds) return false;
  // Playing on an id already in use replaces its voice and starts from zero.
  m_voices[id] = Voice{*seconds, loop, m_clock(), -1.0};
  return true;
}

void SilentAudioBackend::stop(int id) { m_voices.erase(id); }

void SilentAudioBackend::pause(int id) {
  auto it = m_voices.find(id);
  if (it == m_voices.end() || it->second.pausedAt >= 0) return;
  const double now = m_clock();
  // A voice that has already ended is not paused, so takeFinished can still report it.
  if (!ended(it->second, now)) it->second.pausedAt = now;
}

void SilentAudioBackend::resume(int id) {
  auto it = m_voices.find(id);
  if (it == m_voices.end() || it->second.pausedAt < 0) return;
  // Started at 10, paused at 12 and resumed at 20, a voice now starts at 18 and is still 2 seconds
  // in.
  it->second.startedAt += m_clock() - it->second.pausedAt;
  it->second.pausedAt = -1.0;
}

bool SilentAudioBackend::ended(const Voice& v, double now) const {
  if (v.loop) return false;
  const double position = (v.pausedAt >= 0 ? v.pausedAt : now) - v.startedAt;
  return position >= v.seconds;
}

bool SilentAudioBackend::isActive(int id) {
  auto it = m_voices.find(id);
  return it != m_voices.end() && !ended(it->second, m_clock());
}

// Reports each ended voice once, since it is erased as its id is appended; voices removed by stop
// are not reported.
void SilentAudioBackend::takeFinished(std::vector<int>& out) {
  const double now = m_clock();
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    if (ended(it->second, now)) {
      out.push_back(it->first);
      it = m_voices.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
