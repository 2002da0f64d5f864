/// @file Tells a sound file's content format from its first bytes, whatever its name says, and
/// its playing time from its headers, without decoding it.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class AudioFormat { Unknown, Wav, Ogg, Mp3 };

struct AudioProbeResult {
  AudioFormat format = AudioFormat::Unknown;
  /// Playing time in seconds; negative when the headers do not tell it.
  double seconds = -1.0;
};

/// WAV (RIFF/WAVE, from the data size and byte rate), Ogg Vorbis or Opus (from the last page's
/// granule position and the stream's rate) and MPEG audio layers I-III (every frame counted, an
/// ID3v2 tag in front skipped, so constant and variable bit rates both come out right).
AudioProbeResult probeAudio(const unsigned char* data, size_t size);
inline AudioProbeResult probeAudio(const std::string& bytes) {
  return probeAudio(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace engine
