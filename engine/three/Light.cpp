/// @file Light nodes.
#include "engine/three/Light.h"

#include <algorithm>
#include <cmath>

#include "engine/base/LookRotation.h"

namespace engine {
namespace {

// Keeps one shared list of the lights now in a scene and derives each light's colour and direction
// from its node. Entering a scene adds the light, and leaving or destruction removes it. The list
// holds plain pointers and owns nothing, so removal must happen before a light is gone. Directions
// are stored only as the node's rotation and read back from it.
std::vector<BaseLight*>& activeLights() {
  static std::vector<BaseLight*> lights;
  return lights;
}

}  // namespace

const std::vector<BaseLight*>& BaseLight::getActiveLights() { return activeLights(); }

BaseLight::~BaseLight() { leaveScene(); }

Vec3 BaseLight::getLitColor() const {
  const Color3B& c = getColor();
  // Intensity is not clamped, so components may pass 1: red 255 at intensity 2 gives 2.0.
  return Vec3(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f) * m_intensity;
}

void BaseLight::onEnter() {
  Node::onEnter();
  // m_scene doubles as the mark of being listed, which prevents a second entry in the list.
  if (!m_scene) {
    m_scene = getScene();
    activeLights().push_back(this);
  }
}

void BaseLight::onExit() {
  leaveScene();
  Node::onExit();
}

void BaseLight::leaveScene() {
  // Both onExit() and the destructor come here; after the first removal the second call does
  // nothing.
  if (!m_scene) return;
  m_scene = nullptr;
  auto& lights = activeLights();
  // Erasing this way keeps the remaining lights in their order of entry.
  lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

void BaseLight::setRotationFromDirection(const Vec3& direction) {
  Vec3 degrees;
  // Straight up or down the y axis has no roll to keep; any other up will do.
  if (lookRotation(direction, Vec3(0, 1, 0), &degrees) ||
      lookRotation(direction, Vec3(0, 0, -1), &degrees))
    setRotation3D(degrees);
}

Vec3 BaseLight::getAxisDirection() const {
  // Uses the node's own rotation alone, so parents have no effect here.
  return Mat4::rotationEulerXYZ(getRotation3D()).transformVector(Vec3(0, 0, -1));
}

Vec3 BaseLight::getAxisDirectionInWorld() const {
  // The world matrix may carry scale, so the result is brought back to unit length.
  return getNodeToWorldTransform().transformVector(Vec3(0, 0, -1)).normalized();
}

AmbientLight* AmbientLight::create(const Color3B& color) {
  auto* light = makeAutoreleased<AmbientLight>();
  if (light) light->setColor(color);
  return light;
}

DirectionLight* DirectionLight::create(const Vec3& direction, const Color3B& color) {
  auto* light = makeAutoreleased<DirectionLight>();
  if (!light) return nullptr;
  // Stored as a rotation, so a later setRotation3D replaces this direction.
  light->setDirection(direction);
  light->setColor(color);
  return light;
}

PointLight* PointLight::create(const Vec3& position, const Color3B& color, float range) {
  auto* light = makeAutoreleased<PointLight>();
  if (!light) return nullptr;
  light->setPosition3D(position);
  light->setColor(color);
  light->m_range = range;
  return light;
}

SpotLight* SpotLight::create(const Vec3& direction, const Vec3& position, const Color3B& color,
                             float innerAngle, float outerAngle, float range) {
  auto* light = makeAutoreleased<SpotLight>();
  if (!light) return nullptr;
  light->setDirection(direction);
  light->setPosition3D(position);
  light->setColor(color);
  light->setInnerAngle(innerAngle);
  light->setOuterAngle(outerAngle);
  light->m_range = range;
  return light;
}

// Cosines fall as angles grow: 0.5 radians gives about 0.88 and 1.0 about 0.54, so the inner
// cosine is the larger one when the inner angle is smaller.
void SpotLight::setInnerAngle(float radians) { m_cosInner = std::cos(radians); }

void SpotLight::setOuterAngle(float radians) { m_cosOuter = std::cos(radians); }

}  // namespace engine
