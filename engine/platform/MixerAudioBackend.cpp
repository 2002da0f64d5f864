/// @file The audio backend on a sound device, through SDL2_mixer.
#include "engine/platform/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/AudioProbe.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Plays sounds by caller-chosen id on SDL_mixer channels. open() must succeed first; until then no
// file loads and play() returns false. play() fetches the decoded chunk from a cache keyed by
// path, starts it on a free channel and records the pairing in both directions. The other controls
// go through channelOf(), which ignores an id whose channel has passed to a newer sound. Ended
// sounds stay listed until takeFinished() collects them.
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

// Clamps, then rounds to the nearest step of the mixer's 0 to 128 scale; the cast alone would cut
// off. For 0.7 that is 89.6 + 0.5 = 90.1, giving 90.
int mixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

bool MixerAudioBackend::open() {
  if (m_open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(LogLevel::Warning, "no audio: %s", SDL_GetError());
    return false;
  }
  const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
  // Missing decoders only cause a warning, since the other formats can still play.
  if ((Mix_Init(wanted) & wanted) != wanted)
    log(LogLevel::Warning, "audio decoders missing: %s", Mix_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    log(LogLevel::Warning, "no audio device: %s", Mix_GetError());
    // Undoes the steps above in reverse, because the destructor releases nothing while m_open is
    // false.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kFirstChannels);
  m_open = true;
  return true;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (!m_open) return;
  // Channels are halted before their chunks are freed, and the chunks are freed while the mixer is
  // still open.
  Mix_HaltChannel(-1);
  for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk or loads it; the cache owns it until the destructor. Failures are not
// cached, so a later call tries the file again.
Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& fullPath) {
  if (!m_open) return nullptr;
  auto it = m_chunks.find(fullPath);
  if (it != m_chunks.end()) return it->second;
  std::string bytes;
  if (!FileUtils::instance().readFile(fullPath, bytes)) return nullptr;
  if (probeAudio(bytes).format == AudioFormat::Unknown) {
    log(LogLevel::Warning, "not a sound file this program plays: %s", fullPath.c_str());
    return nullptr;
  }
  // Loading from memory lets the mixer look at the content; from a file it would trust the name.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands rw to the mixer to close. The chunk holds decoded samples of its own, so bytes may
  // go away on return.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    log(LogLevel::Warning, "cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
    return nullptr;
  }
  m_chunks.emplace(fullPath, chunk);
  return chunk;
}

bool MixerAudioBackend::preload(const std::string& fullPath) {
  return chunkFor(fullPath) != nullptr;
}

bool MixerAudioBackend::play(int id, const std::string& fullPath, bool loop, float volume) {
  Mix_Chunk* chunk = chunkFor(fullPath);
  if (!chunk) return false;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // With no channel free, the pool doubles and the start is tried again: 32, 64, 128, 256, then it
  // gives up. Passing -1 only asks for the current count.
  for (int count = Mix_AllocateChannels(-1); channel < 0 && count < kMaxChannels; count *= 2) {
    Mix_AllocateChannels(count * 2);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) {
    log(LogLevel::Warning, "cannot play %s: %s", fullPath.c_str(), Mix_GetError());
    return false;
  }
  Mix_Volume(channel, mixerVolume(volume));
  m_channels[id] = channel;
  m_owner[channel] = id;
  return true;
}

// Say sound 5 ended on channel 3 and sound 9 then started there: m_owner[3] is 9, so asking for 5
// gives -1 and stop(5) cannot silence 9.
int MixerAudioBackend::channelOf(int id) const {
  auto it = m_channels.find(id);
  if (it == m_channels.end()) return -1;
  // A channel freed by a sound that ended may already carry a newer one.
  auto owner = m_owner.find(it->second);
  return owner != m_owner.end() && owner->second == id ? it->second : -1;
}

void MixerAudioBackend::stop(int id) {
  const int channel = channelOf(id);
  if (channel >= 0) {
    Mix_HaltChannel(channel);
    m_owner.erase(channel);
  }
  // Removed even when the channel was lost, so a stopped id never appears in takeFinished().
  m_channels.erase(id);
}

void MixerAudioBackend::pause(int id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::resume(int id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::setVolume(int id, float volume) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudioBackend::isActive(int id) {
  const int channel = channelOf(id);
  return channel >= 0 && Mix_Playing(channel) != 0;  // a paused channel counts as playing
}

// Appends each ended id once, since it is erased as it is reported. Paused sounds stay.
void MixerAudioBackend::takeFinished(std::vector<int>& out) {
  for (auto it = m_channels.begin(); it != m_channels.end();) {
    if (!isActive(it->first)) {
      out.push_back(it->first);
      it = m_channels.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
