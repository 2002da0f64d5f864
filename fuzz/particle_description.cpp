/// @file Fuzz target: particle descriptions on any text, then a few frames of the effect.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/particle/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::ParticleDescription d;
  std::string error;
  if (!engine::ParticleDescription::parse(text, d, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  d.texture.clear();  // no files from fuzzed input
  engine::ParticleSystem* p = engine::ParticleSystem::createWithDescription(d);
  if (!p) std::abort();
  p->setSeed(1);
  for (float dt : {0.0f, 0.016f, 0.5f, 3.0f}) p->update(dt);
  if (p->getParticleCount() > d.maxParticles) std::abort();
  engine::AutoreleasePool::instance().clear();
  return 0;
}
