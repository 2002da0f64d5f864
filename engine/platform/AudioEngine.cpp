/// @file The audio engine.
#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MixerAudioBackend.h"
#include "engine/platform/SilentAudioBackend.h"

namespace engine {

// Keeps a table of sounds by id in step with the backend that plays them. The calls that act on
// sounds begin with update(), which removes what the backend reports as ended and queues the
// finish callbacks, so the lookup that follows works on a current table. A backend is chosen on
// first need, with silence as the fallback. Changing or ending the backend clears the table
// without running callbacks.
AudioEngine& AudioEngine::instance() {
  static AudioEngine engine;
  return engine;
}

AudioEngine::AudioEngine() : m_self(std::make_shared<AudioEngine*>(this)) {
  // Finish callbacks go to the queue, so it must outlive every engine, the static one included.
  MainThreadQueue::instance();
}

AudioEngine::~AudioEngine() = default;

bool AudioEngine::useBackend(const std::string& name) {
  // The old backend is destroyed before a new one opens, so the two do not hold the device at the
  // same time.
  m_sounds.clear();
  m_backend.reset();
  if (name.empty() || name == "sdl") {
    auto mixer = std::make_unique<MixerAudioBackend>();
    if (mixer->open()) {
      m_backend = std::move(mixer);
      return true;
    }
    m_backend = std::make_unique<SilentAudioBackend>();
    log(LogLevel::Info, "audio plays silently");
    return name.empty();
  }
  m_backend = std::make_unique<SilentAudioBackend>();
  if (name == "silent") return true;
  log(LogLevel::Warning, "unknown audio backend \"%s\"; audio plays silently", name.c_str());
  return false;
}

void AudioEngine::useBackend(std::unique_ptr<AudioBackend> backend) {
  m_sounds.clear();
  m_backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

// Makes the choice on first use and after end(). Clearing the sounds inside useBackend() loses
// nothing here, because end() has already emptied the table.
AudioBackend& AudioEngine::backend() {
  if (!m_backend) useBackend(std::string());
  return *m_backend;
}

const char* AudioEngine::backendName() { return backend().name(); }

void AudioEngine::end() {
  m_sounds.clear();
  m_backend.reset();
}

AudioEngine::Sound* AudioEngine::find(int id) {
  auto it = m_sounds.find(id);
  return it == m_sounds.end() ? nullptr : &it->second;
}

// After INT_MAX the count goes back to 1, and the loop passes over ids still in the table: with
// sound 1 still running, the next id is 2.
int AudioEngine::nextId() {
  // Ids start at 1, so a caller's "no sound yet" value of 0 or -1 never names a real sound.
  do {
    m_lastId = m_lastId == INT_MAX ? 1 : m_lastId + 1;
  } while (m_sounds.count(m_lastId));
  return m_lastId;
}

void AudioEngine::update() {
  std::vector<int> ended;
  backend().takeFinished(ended);
  for (int id : ended) {
    auto it = m_sounds.find(id);
    if (it == m_sounds.end()) continue;
    // The entry leaves the table before its callback is queued, so a callback that asks for the
    // state of its id gets Stopped.
    Sound sound = std::move(it->second);
    m_sounds.erase(it);
    if (!sound.onFinish) continue;
    std::weak_ptr<AudioEngine*> self = m_self;
    MainThreadQueue::instance().post(
        [self, id, file = std::move(sound.file), fn = std::move(sound.onFinish)] {
          if (self.lock()) fn(id, file);
        });
  }
}

bool AudioEngine::preload(const std::string& file) {
  update();
  const std::string full = FileUtils::instance().fullPathForFilename(file);
  if (full.empty()) {
    // The set is shared with play2d(), so a missing name is logged once, however often it is
    // loaded or played.
    if (m_reportedMissing.insert(file).second)
      log(LogLevel::Warning, "sound not found: %s", file.c_str());
    return false;
  }
  return backend().preload(full);
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
  update();
  const std::string full = FileUtils::instance().fullPathForFilename(file);
  if (full.empty()) {
    if (m_reportedMissing.insert(file).second)
      log(LogLevel::Warning, "sound not found: %s", file.c_str());
    return kInvalidId;
  }
  const int id = nextId();
  if (!backend().play(id, full, loop, std::clamp(volume, 0.0f, 1.0f))) return kInvalidId;
  // Recorded only once the backend has accepted the sound, so a failed play leaves no entry,
  // though its id is used up. The name is kept as the caller gave it, since the finish callback
  // receives it.
  m_sounds[id] = Sound{file, false, FinishCallback()};
  return id;
}

void AudioEngine::stop(int id) {
  update();
  if (!find(id)) return;
  backend().stop(id);
  m_sounds.erase(id);
}

void AudioEngine::stopAll() {
  update();
  for (const auto& entry : m_sounds) backend().stop(entry.first);
  m_sounds.clear();
}

void AudioEngine::pauseAll() {
  update();
  for (auto& [id, sound] : m_sounds) {
    // The flag marks what was paused here, so resumeAll() leaves alone sounds started since. A
    // sound that is no longer active is not marked.
    if (sound.paused || !backend().isActive(id)) continue;
    backend().pause(id);
    sound.paused = true;
  }
}

void AudioEngine::resumeAll() {
  update();
  for (auto& [id, sound] : m_sounds) {
    if (!sound.paused) continue;
    backend().resume(id);
    sound.paused = false;
  }
}

void AudioEngine::setVolume(int id, float volume) {
  update();
  if (find(id)) backend().setVolume(id, std::clamp(volume, 0.0f, 1.0f));
}

AudioState AudioEngine::getState(int id) {
  update();
  const Sound* sound = find(id);
  if (!sound || !backend().isActive(id)) return AudioState::Stopped;
  return sound->paused ? AudioState::Paused : AudioState::Playing;
}

// If the sound has already ended, update() has dropped it, and a callback set this late is
// discarded without being run.
void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
  update();
  if (Sound* sound = find(id)) sound->onFinish = std::move(callback);
}

}  // namespace engine
