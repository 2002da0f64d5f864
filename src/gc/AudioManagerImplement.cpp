/// @file The audio manager and its registration.
#include "gc/AudioManagerImplement.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace gc {
namespace {

// Plays music and sound effects through the engine's audio player and applies the stored mute
// choice. The manager keeps only ids and volumes: one id for the current music, one per channel,
// and a volume factor for each kind. The mute choice lives in the settings store, and statusUpdate
// turns it into volumes, in the constructor and after each setMute. The two system messages pause
// and resume the player as the application leaves and regains the foreground.
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, AudioManagerImplement>("zul::ManagerImp", "gc::AudioManager");
});

engine::AudioEngine& player() { return engine::AudioEngine::instance(); }

// The player's ids are ints with -1 for "none"; ours are the same bits, unsigned.
int toPlayer(unsigned int id) { return static_cast<int>(id); }
unsigned int fromPlayer(int id) { return static_cast<unsigned int>(id); }

}  // namespace

// The casts above rely on this: -1 becomes 0xFFFFFFFF, so a failed start reads as kInvalidSound
// without a special case.
static_assert(static_cast<unsigned int>(engine::AudioEngine::kInvalidId) ==
              AudioManager::kInvalidSound);

AudioManagerImplement::AudioManagerImplement() {
  // The array has no initialiser of its own, and the first playSound on a channel stops whatever
  // id it finds there.
  for (unsigned int& id : m_channels) id = kInvalidSound;
  registMessage<AudioManagerImplement, sysBackground>();
  registMessage<AudioManagerImplement, sysForeground>();
  statusUpdate();
}

AudioManagerImplement::~AudioManagerImplement() = default;

void AudioManagerImplement::statusUpdate() {
  if (isMute()) {
    // Muting works through the volumes, so a sound started while muted still runs, silently.
    // Unmuting sets both to 1, whatever they were before, and does not restart what was stopped.
    setMusicVolume(0.0f);
    setSoundVolume(0.0f);
    stopAllSound();
  } else {
    setMusicVolume(1.0f);
    setSoundVolume(1.0f);
  }
}

void AudioManagerImplement::setMute(bool muted) {
  // Stored first, because statusUpdate reads the choice back from the store.
  engine::SettingsStore::instance().setBool(kMuteKey, muted);
  statusUpdate();
}

bool AudioManagerImplement::isMute() {
  return engine::SettingsStore::instance().getBool(kMuteKey, false);
}

void AudioManagerImplement::setMusicVolume(float volume) {
  m_musicVolume = volume;
  player().setVolume(toPlayer(m_musicId), volume);
}

void AudioManagerImplement::preloadMusic(const std::string& file) { player().preload(file); }

void AudioManagerImplement::playMusic(const std::string& file, bool loop) {
  // The id of the earlier music is overwritten, so stopMusic can no longer reach it; call
  // stopMusic first to replace a track.
  m_musicId = fromPlayer(player().play2d(file, loop, m_musicVolume));
}

void AudioManagerImplement::stopMusic() { player().stop(toPlayer(m_musicId)); }

bool AudioManagerImplement::isPlayMusic() { return isPlaySound(m_musicId); }

void AudioManagerImplement::setSoundVolume(float volume) { m_soundVolume = volume; }

void AudioManagerImplement::preloadSound(const std::string& file) { player().preload(file); }

unsigned int AudioManagerImplement::playSound(const std::string& file, int channel, bool loop,
                                              float volume) {
  // Checked before the array is indexed: 9 is the last valid channel and 10 is refused.
  if (channel < 0 || channel >= kChannelCount) return kInvalidSound;
  stopSound(m_channels[channel]);
  m_channels[channel] = playSound(file, loop, volume);
  return m_channels[channel];
}

unsigned int AudioManagerImplement::playSound(const std::string& file, bool loop, float volume) {
  // With a sound volume of 0.5 and a volume of 0.8 the sound starts at 0.4.
  return fromPlayer(player().play2d(file, loop, m_soundVolume * volume));
}

void AudioManagerImplement::stopSound(unsigned int id) { player().stop(toPlayer(id)); }

void AudioManagerImplement::stopAllSound() { player().stopAll(); }

bool AudioManagerImplement::isPlaySound(unsigned int id) {
  return player().getState(toPlayer(id)) == engine::AudioState::Playing;
}

void AudioManagerImplement::pause() { player().pauseAll(); }

void AudioManagerImplement::resume() { player().resumeAll(); }

void AudioManagerImplement::message(const sysBackground&) { pause(); }

// No record is kept of who paused, so coming back also resumes sounds stopped by a direct call to
// pause.
void AudioManagerImplement::message(const sysForeground&) { resume(); }

}  // namespace gc
