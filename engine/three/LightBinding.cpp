/// @file The light-binding rule.
#include "engine/three/LightBinding.h"

#include "engine/render/ProgramState.h"
#include "engine/three/Light.h"

namespace engine {
namespace {

Vec3 worldPosition(const BaseLight* light) {
  return light->getNodeToWorldTransform().getTranslation();
}

float inverse(float range) { return range > 0.0f ? 1.0f / range : 0.0f; }

/// Kinds that already have their light.
struct Taken {
  bool directional = false;
  bool point = false;
  bool spot = false;
};

void bindWithNormals(const BaseLight* light, uint32_t mask, LightUniforms& out, Taken& taken) {
  const uint32_t flag = light->getLightFlag();
  switch (light->getLightType()) {
    case LightType::AMBIENT: {
      uint32_t n = lightmask::ambientNumber(flag);
      if (n != 0 && n == lightmask::ambientNumber(mask)) out.ambientColor += light->getLitColor();
      break;
    }
    case LightType::DIRECTIONAL: {
      uint32_t n = lightmask::directionalNumber(flag);
      if (taken.directional || n == 0 || n != lightmask::directionalNumber(mask)) break;
      taken.directional = true;
      const auto* d = static_cast<const DirectionLight*>(light);
      out.dirColor = d->getLitColor();
      out.dirDirection = d->getDirectionInWorld();
      break;
    }
    case LightType::POINT: {
      uint32_t n = lightmask::pointNumber(flag);
      if (taken.point || n == 0 || n != lightmask::pointNumber(mask)) break;
      taken.point = true;
      const auto* p = static_cast<const PointLight*>(light);
      out.pointColor = p->getLitColor();
      out.pointPosition = worldPosition(p);
      out.pointRangeInverse = inverse(p->getRange());
      break;
    }
    case LightType::SPOT: {
      uint32_t n = lightmask::spotNumber(flag);
      if (taken.spot || n == 0 || n != lightmask::spotNumber(mask)) break;
      taken.spot = true;
      const auto* s = static_cast<const SpotLight*>(light);
      out.spotColor = s->getLitColor();
      out.spotPosition = worldPosition(s);
      out.spotDirection = s->getDirectionInWorld();
      out.spotInnerCos = s->getCosInnerAngle();
      out.spotOuterCos = s->getCosOuterAngle();
      out.spotRangeInverse = inverse(s->getRange());
      break;
    }
  }
}

}  // namespace

LightUniforms bindLights(const std::vector<BaseLight*>& lights, uint32_t mask,
                         bool meshHasNormals) {
  LightUniforms out;
  if (!meshHasNormals) {
    out.hasAmbient = true;
    for (const BaseLight* light : lights)
      if (light->isEnabled() && light->getLightType() == LightType::AMBIENT &&
          (light->getLightFlag() & mask) != 0)
        out.ambientColor += light->getLitColor();
    return out;
  }
  Taken taken;
  for (const BaseLight* light : lights)
    if (light->isEnabled() && light->getLightFlag() != 0) bindWithNormals(light, mask, out, taken);
  out.hasAmbient = (mask & lightmask::AMBIENT) != 0;
  out.hasDirectional = (mask & lightmask::DIRECTIONAL) != 0;
  out.hasPoint = (mask & lightmask::POINT) != 0;
  out.hasSpot = (mask & lightmask::SPOT) != 0;
  return out;
}

std::vector<BaseLight*> lightsOfScene(const Scene* scene) {
  std::vector<BaseLight*> out;
  lightsOfScene(scene, out);
  return out;
}

void lightsOfScene(const Scene* scene, std::vector<BaseLight*>& out) {
  out.clear();
  if (!scene) return;
  for (BaseLight* light : BaseLight::getActiveLights())
    if (light->getLitScene() == scene) out.push_back(light);
}

void applyLightUniforms(const LightUniforms& l, ProgramState& state) {
  // A kind the mesh does not take is sent as zeros, the values of a program that never got
  // them: one linked program serves every shader name of the same files (and every mesh drawn
  // with it), so a value left out would be the last one another mesh sent.
  const LightUniforms none;
  const LightUniforms& a = l.hasAmbient ? l : none;
  state.setUniform("u_ambientColor", a.ambientColor);
  const LightUniforms& d = l.hasDirectional ? l : none;
  state.setUniform("u_dirLightColor", d.dirColor);
  state.setUniform("u_dirLightDir", d.dirDirection);
  const LightUniforms& p = l.hasPoint ? l : none;
  state.setUniform("u_pointLightColor", p.pointColor);
  state.setUniform("u_pointLightPos", p.pointPosition);
  state.setUniform("u_pointLightRangeInv", p.pointRangeInverse);
  if (l.hasSpot) {
    state.setUniform("u_spotLightColor", l.spotColor);
    state.setUniform("u_spotLightPos", l.spotPosition);
    state.setUniform("u_spotLightDir", l.spotDirection);
    state.setUniform("u_spotLightInnerCos", l.spotInnerCos);
    state.setUniform("u_spotLightOuterCos", l.spotOuterCos);
    state.setUniform("u_spotLightRangeInv", l.spotRangeInverse);
  } else {
    for (const char* name : {"u_spotLightColor", "u_spotLightPos", "u_spotLightDir"})
      state.setUniform(name, Vec3());
    for (const char* name : {"u_spotLightInnerCos", "u_spotLightOuterCos", "u_spotLightRangeInv"})
      state.setUniform(name, 0.0f);
  }
}

}  // namespace engine
