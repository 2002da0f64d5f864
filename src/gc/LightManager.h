/// @file Interface of the light manager: the numbered lights of the 3D scenes.
///
/// A model binds lights by number, not by pointer: its light mask holds, per kind, the number
/// of the light it is lit by (see engine/three/LightBinding.h for the bits). Number 1 of the
/// ambient and directional kinds is the scene's main light; 0 means "no light" and is never
/// handed out. Main thread only.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec.h"
#include "engine/three/Light.h"
#include "zul/Singleton.h"

namespace engine {
class Node;
}

namespace gc {

class GcAmbientLight;
class GcDirectionLight;
class GcPointLight;
class GcSpotLight;

/// Each light is made autoreleased and added as a child of node, which owns it from then on (a
/// null node leaves it to the release pool). Positions and directions are in node's space.
class LightManager : public zul::SingletonInterface<LightManager> {
 public:
  /// The scene's main ambient light, number 1.
  virtual void createAmbient(engine::Node* node, const engine::Color3B& color) = 0;
  /// The scene's main directional light, number 1.
  virtual void createDirection(engine::Node* node, const engine::Vec3& direction,
                               const engine::Color3B& color) = 0;

  /// Each add hands out the next number of its kind and returns it: 2 to 15 for ambient lights
  /// (their field is four bits), 2 to 255 for directional lights, 1 to 255 for point and spot
  /// lights, starting over from the lowest when the kind runs out. Each get returns the first
  /// live light of its kind (in construction order) with that number, or null.
  virtual int addAmbient(engine::Node* node, int hitType, const engine::Vec3& position,
                         const engine::Color3B& color) = 0;
  virtual GcAmbientLight* getAmbientLight(unsigned number) = 0;
  virtual int addDirection(engine::Node* node, int hitType, const engine::Vec3& position,
                           const engine::Vec3& direction, const engine::Color3B& color) = 0;
  virtual GcDirectionLight* getDirectionLight(unsigned number) = 0;
  virtual int addPoint(engine::Node* node, int hitType, const engine::Vec3& position,
                       const engine::Color3B& color, float range) = 0;
  virtual GcPointLight* getPointLight(unsigned number) = 0;
  /// Angles in radians.
  virtual int addSpot(engine::Node* node, int hitType, const engine::Vec3& position,
                      const engine::Vec3& direction, const engine::Color3B& color, float inner,
                      float outer, float range) = 0;
  virtual GcSpotLight* getSpotLight(unsigned number) = 0;

  /// The number of the nearest point or spot light (type POINT or SPOT) to position, measured
  /// to each light's world position (models pass their position in their parent): only lights
  /// of hit type 0, only enabled ones when onlyEnabled, and spot lights only within their
  /// range (point lights count at any distance). Of equally near lights the earliest made wins.
  /// 0 when none qualifies, and for the other types.
  virtual int getNearLightNo(engine::LightType type, const engine::Vec3& position,
                             bool onlyEnabled) = 0;
};

}  // namespace gc
