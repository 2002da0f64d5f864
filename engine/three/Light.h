/// @file Light nodes: ambient, directional, point and spot.
///
/// A light lights the meshes of the scene it has entered, as the light-binding rule of
/// LightBinding.h decides from its 32-bit flag word and each model's light mask. Its colour is
/// the node colour, so tint actions recolour it; intensity scales it. Directions are those of
/// the node's -z axis, set through its rotation, so a light turns with its parent.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

enum class LightType : uint8_t { DIRECTIONAL, POINT, SPOT, AMBIENT };

class BaseLight : public Node {
 public:
  /// A new light's flag word: bit 0 set, every light-number field 0.
  static constexpr uint32_t DEFAULT_LIGHT_FLAG = 1;

  virtual LightType getLightType() const = 0;

  void setLightFlag(uint32_t flag) { m_lightFlag = flag; }
  uint32_t getLightFlag() const { return m_lightFlag; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  void setIntensity(float intensity) { m_intensity = intensity; }
  float getIntensity() const { return m_intensity; }
  /// The node colour in 0..1 times the intensity: what the shader receives.
  Vec3 getLitColor() const;
  /// The scene it lights, while it is in a running scene.
  Scene* getLitScene() const { return m_scene; }

  /// Every light now in a running scene, in the order they entered.
  static const std::vector<BaseLight*>& getActiveLights();

  void onEnter() override;
  void onExit() override;

 protected:
  BaseLight() = default;
  ~BaseLight() override;

  /// Turns the node so that its -z axis points along direction (in the parent's space).
  void setRotationFromDirection(const Vec3& direction);
  /// The -z axis of the node in its parent's space, and in the world.
  Vec3 getAxisDirection() const;
  Vec3 getAxisDirectionInWorld() const;

 private:
  void leaveScene();

  uint32_t m_lightFlag = DEFAULT_LIGHT_FLAG;
  bool m_enabled = true;
  float m_intensity = 1.0f;
  Scene* m_scene = nullptr;
};

class AmbientLight : public BaseLight {
 public:
  static AmbientLight* create(const Color3B& color);
  LightType getLightType() const override { return LightType::AMBIENT; }

 public:
  AmbientLight() = default;

 protected:
  ~AmbientLight() override = default;
};

class DirectionLight : public BaseLight {
 public:
  static DirectionLight* create(const Vec3& direction, const Color3B& color);
  LightType getLightType() const override { return LightType::DIRECTIONAL; }

  void setDirection(const Vec3& direction) { setRotationFromDirection(direction); }
  Vec3 getDirection() const { return getAxisDirection(); }
  Vec3 getDirectionInWorld() const { return getAxisDirectionInWorld(); }

 public:
  DirectionLight() = default;

 protected:
  ~DirectionLight() override = default;
};

class PointLight : public BaseLight {
 public:
  static PointLight* create(const Vec3& position, const Color3B& color, float range);
  LightType getLightType() const override { return LightType::POINT; }

  void setRange(float range) { m_range = range; }
  float getRange() const { return m_range; }

 public:
  PointLight() = default;

 protected:
  ~PointLight() override = default;

 private:
  float m_range = 0.0f;
};

class SpotLight : public BaseLight {
 public:
  /// Angles in radians; the light keeps their cosines.
  static SpotLight* create(const Vec3& direction, const Vec3& position, const Color3B& color,
                           float innerAngle, float outerAngle, float range);
  LightType getLightType() const override { return LightType::SPOT; }

  void setDirection(const Vec3& direction) { setRotationFromDirection(direction); }
  Vec3 getDirection() const { return getAxisDirection(); }
  Vec3 getDirectionInWorld() const { return getAxisDirectionInWorld(); }
  void setRange(float range) { m_range = range; }
  float getRange() const { return m_range; }
  void setInnerAngle(float radians);
  void setOuterAngle(float radians);
  float getCosInnerAngle() const { return m_cosInner; }
  float getCosOuterAngle() const { return m_cosOuter; }

 public:
  SpotLight() = default;

 protected:
  ~SpotLight() override = default;

 private:
  float m_range = 0.0f;
  float m_cosInner = 1.0f;
  float m_cosOuter = 1.0f;
};

}  // namespace engine
