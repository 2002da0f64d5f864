/// @file The game's spot light factory.
#include "gc/GcLight.h"

namespace gc {

// Builds a spot light and sets all its values before handing it out, or returns null when none
// could be made. The caller must parent or retain it to keep it alive.
GcSpotLight* GcSpotLight::create(const engine::Vec3& direction, const engine::Vec3& position,
                                 const engine::Color3B& color, float innerAngle, float outerAngle,
                                 float range) {
  auto* light = engine::makeAutoreleased<GcSpotLight>();
  if (!light) return nullptr;
  light->setDirection(direction);
  light->setPosition3D(position);
  light->setColor(color);
  light->setInnerAngle(innerAngle);
  light->setOuterAngle(outerAngle);
  light->setRange(range);
  return light;
}

}  // namespace gc
