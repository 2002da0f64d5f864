/// @file The light-binding rule.
#include "engine/three/LightBinding.h"

#include <string>

#include "engine/render/ProgramState.h"
#include "engine/three/Light.h"

namespace engine {
namespace {

// Turns a scene's lights and a model's light mask into one LightUniforms value, and sends that
// value to a program. The candidates are gathered first, then chosen by comparing number fields
// or, for a mesh without normals, by a plain ambient sum. The order of the list matters, since the
// first matching directional, point or spot light keeps its place. The numbers decide which light
// fills the values, while the mask's kind bits decide whether those values or zeros reach the
// program.
Vec3 worldPosition(const BaseLight* light) {
  return light->getNodeToWorldTransform().getTranslation();
}

// A range of 200 gives 0.005, so distance times the result stays below 1 inside the range. Zero or
// a negative range gives 0, which lampReaches in Mesh.cpp takes as unlimited.
float inverse(float range) { return range > 0.0f ? 1.0f / range : 0.0f; }

/// Kinds that already have their light.
struct Taken {
  bool directional = false;
  bool point = false;
  bool spot = false;
};

// Compares the same number field of the light's flag and of the mask. With mask 0x00020002 a point
// light flagged 0x00020000 binds, as both fields hold 2, while one flagged 0x00030000 does not.
void bindWithNormals(const BaseLight* light, uint32_t mask, LightUniforms& out, Taken& taken) {
  const uint32_t flag = light->getLightFlag();
  switch (light->getLightType()) {
    case LightType::AMBIENT: {
      // Ambient has no entry in Taken because every match is added to the sum.
      uint32_t n = lightmask::ambientNumber(flag);
      if (n != 0 && n == lightmask::ambientNumber(mask)) out.ambientColor += light->getLitColor();
      break;
    }
    case LightType::DIRECTIONAL: {
      uint32_t n = lightmask::directionalNumber(flag);
      // The slot is marked only after the numbers match, so a light that does not fit leaves it
      // open for a later one.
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
  // Here hasAmbient is set whatever the mask's AMBIENT bit says, and the other kinds stay off. The
  // test is for a shared bit, not an equal number: flag 0x30 counts under mask 0x10, though their
  // ambient numbers are 3 and 1.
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
  // Taken from the mask alone. A light whose number matched while its kind bit is clear has filled
  // its values, but applyLightUniforms then sends zeros instead.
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

// Emptied before the null test, so a null scene yields an empty list and not the last scene's
// lights. The pointers are plain ones that keep no light alive.
void lightsOfScene(const Scene* scene, std::vector<BaseLight*>& out) {
  out.clear();
  if (!scene) return;
  for (BaseLight* light : BaseLight::getActiveLights())
    if (light->getLitScene() == scene) out.push_back(light);
}

void applyLightUniforms(const LightUniforms& l, ProgramState& state) {
  // Names made once: most are too long to be kept without a heap block, and every lit draw
  // of every frame sets them all.
  static const std::string kAmbient = "u_ambientColor", kDirColor = "u_dirLightColor",
                           kDirDir = "u_dirLightDir", kPointColor = "u_pointLightColor",
                           kPointPos = "u_pointLightPos", kPointRange = "u_pointLightRangeInv",
                           kSpotColor = "u_spotLightColor", kSpotPos = "u_spotLightPos",
                           kSpotDir = "u_spotLightDir", kSpotInner = "u_spotLightInnerCos",
                           kSpotOuter = "u_spotLightOuterCos", kSpotRange = "u_spotLightRangeInv";
  // A kind the mesh does not take is sent as zeros, the values of a program that never got
  // them: one linked program serves every shader name of the same files (and every mesh drawn
  // with it), so a value left out would be the last one another mesh sent.
  const LightUniforms none;
  const LightUniforms& a = l.hasAmbient ? l : none;
  state.setUniform(kAmbient, a.ambientColor);
  const LightUniforms& d = l.hasDirectional ? l : none;
  state.setUniform(kDirColor, d.dirColor);
  state.setUniform(kDirDir, d.dirDirection);
  const LightUniforms& p = l.hasPoint ? l : none;
  state.setUniform(kPointColor, p.pointColor);
  state.setUniform(kPointPos, p.pointPosition);
  state.setUniform(kPointRange, p.pointRangeInverse);
  // The spot kind cannot fall back on none as the others do: the two cosines default to 1 there,
  // and an absent spot has to be sent as 0.
  if (l.hasSpot) {
    state.setUniform(kSpotColor, l.spotColor);
    state.setUniform(kSpotPos, l.spotPosition);
    state.setUniform(kSpotDir, l.spotDirection);
    state.setUniform(kSpotInner, l.spotInnerCos);
    state.setUniform(kSpotOuter, l.spotOuterCos);
    state.setUniform(kSpotRange, l.spotRangeInverse);
  } else {
    for (const std::string* name : {&kSpotColor, &kSpotPos, &kSpotDir})
      state.setUniform(*name, Vec3());
    for (const std::string* name : {&kSpotInner, &kSpotOuter, &kSpotRange})
      state.setUniform(*name, 0.0f);
  }
}

}  // namespace engine
