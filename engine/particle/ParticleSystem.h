/// @file Particle effects from description files of our own (docs/particle-format.md).
///
/// An emitter sends out particles for its duration (or for ever), each flying from the
/// emitter with its own speed and angle under a gravity, growing or shrinking, turning and
/// changing colour over its life. Particles live in the emitter's space. When the emission
/// has ended and the last particle has died, the system removes itself from its parent (unless
/// told not to), so a one-shot effect added to a dialog cleans up after itself.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/CommandPool.h"
#include "engine/scene/Node.h"

namespace engine {

/// What a description file says; every value has a default.
struct ParticleDescription {
  std::string texture;  // empty: plain squares
  unsigned maxParticles = 100;
  float duration = -1;     // seconds of emission; negative: for ever
  float emissionRate = 0;  // per second; 0: maxParticles / life
  float life = 1, lifeVar = 0;
  float angle = 90, angleVar = 0;  // degrees, 0 pointing right, 90 up
  float speed = 100, speedVar = 0;
  Vec2 gravity;
  Vec2 positionVar;
  float startSize = 32, startSizeVar = 0;
  float endSize = -1, endSizeVar = 0;  // negative: the start size throughout
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees
  Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
  Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
  BlendFunc blend = BlendFunc::ADDITIVE;

  /// False with a message naming what is wrong; out is left as it was.
  static bool parse(const std::string& text, ParticleDescription& out, std::string& error);
};

class ParticleSystem : public Node {
 public:
  /// Null (logged) when the file is missing or not a valid description.
  static ParticleSystem* create(const std::string& file);
  static ParticleSystem* createWithDescription(const ParticleDescription& description);
  bool init() override;

  const ParticleDescription& getDescription() const { return m_desc; }
  void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
  bool isAutoRemoveOnFinish() const { return m_autoRemove; }
  /// Still emitting.
  bool isActive() const { return m_active; }
  void stopSystem() { m_active = false; }
  /// Starts the emission again, dropping every particle.
  void resetSystem();
  size_t getParticleCount() const { return m_particles.size(); }
  /// Makes the effect repeatable in tests.
  void setSeed(uint32_t seed) { m_random.seed(seed); }
  Texture2D* getTexture() const { return m_texture.get(); }

  void update(float dt) override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 public:
  ParticleSystem() = default;

 protected:
  ~ParticleSystem() override = default;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    Color4F color;
    Color4F colorStep;
    float size = 0, sizeStep = 0;
    float spin = 0, spinStep = 0;
    float life = 0;
  };
  struct Batch {
    TrianglesCommand command;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
  };

  float spread(float base, float variance);
  void emit();

  ParticleDescription m_desc;
  RefPtr<Texture2D> m_texture;
  std::vector<Particle> m_particles;
  std::mt19937 m_random{std::random_device{}()};
  bool m_active = true;
  bool m_autoRemove = true;
  float m_elapsed = 0;
  float m_emitCounter = 0;
  CommandPool<Batch> m_batches;
};

}  // namespace engine
