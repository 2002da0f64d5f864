/// @file The light manager: makes the numbered lights and finds them again by number or by
/// distance.
#pragma once

#include <cstdint>

#include "gc/LightManager.h"
#include "zul/ClassRegistry.h"

namespace gc {

class LightManagerImplement : public zul::ManagerImp, public zul::SingletonImplement<LightManager> {
 public:
  LightManagerImplement() = default;

  void createAmbient(engine::Node* node, const engine::Color3B& color) override;
  void createDirection(engine::Node* node, const engine::Vec3& direction,
                       const engine::Color3B& color) override;
  int addAmbient(engine::Node* node, int hitType, const engine::Vec3& position,
                 const engine::Color3B& color) override;
  GcAmbientLight* getAmbientLight(unsigned number) override;
  int addDirection(engine::Node* node, int hitType, const engine::Vec3& position,
                   const engine::Vec3& direction, const engine::Color3B& color) override;
  GcDirectionLight* getDirectionLight(unsigned number) override;
  int addPoint(engine::Node* node, int hitType, const engine::Vec3& position,
               const engine::Color3B& color, float range) override;
  GcPointLight* getPointLight(unsigned number) override;
  int addSpot(engine::Node* node, int hitType, const engine::Vec3& position,
              const engine::Vec3& direction, const engine::Color3B& color, float inner, float outer,
              float range) override;
  GcSpotLight* getSpotLight(unsigned number) override;
  int getNearLightNo(engine::LightType type, const engine::Vec3& position,
                     bool onlyEnabled) override;

 private:
  // The last number given out per kind; never reset during the run, so a light of an ended
  // scene never shares its number with a new one until the kind runs out.
  uint8_t m_ambientCount = 1;
  uint8_t m_directionCount = 1;
  uint8_t m_pointCount = 0;
  uint8_t m_spotCount = 0;
};

}  // namespace gc
