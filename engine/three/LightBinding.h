/// @file Which lights light a mesh: the rule that joins a model's light mask to the lights'
/// flag words, and the uniforms it yields.
///
/// Light mask of a model (32 bits):
///   bit 0 spot, bit 1 point, bit 2 directional, bit 3 ambient: the kinds its shader consumes;
///   bits 4-7 the ambient number, 8-15 the directional, 16-23 the point and 24-31 the spot
///   number it binds.
/// A light's flag word holds its own number in the field of its kind (the same bits).
///
/// For a mesh with normals, among the enabled lights of the mesh's scene whose flag word is not
/// 0, a light binds when its number equals the model's number of its kind; number 0 means "no
/// light" and binds nothing. Bound ambient lights add up; of the other kinds the first bound
/// light (in the order the lights entered the scene) is used. The uniforms of a kind are set
/// only when the model's kind bit is set, and then even when nothing bound (colour zero).
/// For a mesh without normals only ambient lights count: those whose flag word shares any bit
/// with the mask, summed into the ambient uniform.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Vec.h"

namespace engine {

class BaseLight;
class ProgramState;
class Scene;

namespace lightmask {
constexpr uint32_t SPOT = 1u << 0;
constexpr uint32_t POINT = 1u << 1;
constexpr uint32_t DIRECTIONAL = 1u << 2;
constexpr uint32_t AMBIENT = 1u << 3;
constexpr uint32_t KINDS = 0xFu;

constexpr uint32_t ambientNumber(uint32_t word) { return (word >> 4) & 0xFu; }
constexpr uint32_t directionalNumber(uint32_t word) { return (word >> 8) & 0xFFu; }
constexpr uint32_t pointNumber(uint32_t word) { return (word >> 16) & 0xFFu; }
constexpr uint32_t spotNumber(uint32_t word) { return (word >> 24) & 0xFFu; }
}  // namespace lightmask

/// The light uniforms of one mesh, in world space.
struct LightUniforms {
  bool hasAmbient = false;
  bool hasDirectional = false;
  bool hasPoint = false;
  bool hasSpot = false;

  Vec3 ambientColor;
  Vec3 dirColor;
  Vec3 dirDirection;
  Vec3 pointColor;
  Vec3 pointPosition;
  float pointRangeInverse = 0.0f;
  Vec3 spotColor;
  Vec3 spotPosition;
  Vec3 spotDirection;
  float spotInnerCos = 1.0f;
  float spotOuterCos = 1.0f;
  float spotRangeInverse = 0.0f;

  bool operator==(const LightUniforms& o) const {
    return hasAmbient == o.hasAmbient && hasDirectional == o.hasDirectional &&
           hasPoint == o.hasPoint && hasSpot == o.hasSpot && ambientColor == o.ambientColor &&
           dirColor == o.dirColor && dirDirection == o.dirDirection && pointColor == o.pointColor &&
           pointPosition == o.pointPosition && pointRangeInverse == o.pointRangeInverse &&
           spotColor == o.spotColor && spotPosition == o.spotPosition &&
           spotDirection == o.spotDirection && spotInnerCos == o.spotInnerCos &&
           spotOuterCos == o.spotOuterCos && spotRangeInverse == o.spotRangeInverse;
  }
};

/// Applies the rule to the given lights (all of them are candidates: the caller passes the
/// lights of the mesh's scene).
LightUniforms bindLights(const std::vector<BaseLight*>& lights, uint32_t lightMask,
                         bool meshHasNormals);
/// The active lights of the scene (see BaseLight::getActiveLights).
std::vector<BaseLight*> lightsOfScene(const Scene* scene);
/// The same into out (emptied first), which keeps its storage from call to call.
void lightsOfScene(const Scene* scene, std::vector<BaseLight*>& out);
/// Sets the uniforms of every kind under the names of GLProgram.h: the values bound for the
/// kinds that are present, zeros for the others.
void applyLightUniforms(const LightUniforms& lights, ProgramState& state);

}  // namespace engine
