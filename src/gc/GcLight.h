/// @file The game's light nodes: engine lights that keep a list of their live instances per
/// kind (so the light manager can find them by number) and a hit type.
#pragma once

#include "engine/three/Light.h"
#include "zul/List.h"

namespace gc {

struct GcLightParam {
  /// Non-zero keeps the light out of the nearest-light search: train and depot lights use 1,
  /// a model's own lights the hit type of its description.
  int hitType = 0;
};

class GcAmbientLight : public engine::AmbientLight, public GcLightParam {
 public:
  using LiveList = zul::AutoList<GcAmbientLight>;
  GcAmbientLight() : m_live(this) {}

 protected:
  ~GcAmbientLight() override = default;

 private:
  LiveList::Node m_live;
};

class GcDirectionLight : public engine::DirectionLight, public GcLightParam {
 public:
  using LiveList = zul::AutoList<GcDirectionLight>;
  GcDirectionLight() : m_live(this) {}

 protected:
  ~GcDirectionLight() override = default;

 private:
  LiveList::Node m_live;
};

class GcPointLight : public engine::PointLight, public GcLightParam {
 public:
  using LiveList = zul::AutoList<GcPointLight>;
  GcPointLight() : m_live(this) {}

 protected:
  ~GcPointLight() override = default;

 private:
  LiveList::Node m_live;
};

class GcSpotLight : public engine::SpotLight, public GcLightParam {
 public:
  using LiveList = zul::AutoList<GcSpotLight>;
  GcSpotLight() : m_live(this) {}

  /// Autoreleased, hit type 0. Angles in radians; direction and position in the parent's space.
  static GcSpotLight* create(const engine::Vec3& direction, const engine::Vec3& position,
                             const engine::Color3B& color, float innerAngle, float outerAngle,
                             float range);

 protected:
  ~GcSpotLight() override = default;

 private:
  LiveList::Node m_live;
};

}  // namespace gc
