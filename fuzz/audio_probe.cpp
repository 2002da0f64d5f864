/// @file Fuzz target: the sound file probe on any bytes.
#include <cstdint>
#include <cstdlib>

#include "engine/platform/AudioProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::AudioProbeResult r = engine::probeAudio(data, size);
  if (r.format == engine::AudioFormat::Unknown && r.seconds >= 0) std::abort();
  return 0;
}
