/// @file What the model and shader lists describe: a shader with the light kinds it consumes,
/// and a model with its mesh variants, shader, own lights, attached sprites, colour variants
/// and path points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec.h"
#include "engine/render/BlendFunc.h"

namespace gc {

struct SHADER {
  /// Also the name of its compiled program in the engine's program cache.
  std::string name;
  std::string vert;
  std::string frag;
  /// At least one of the four kinds below.
  bool light = false;
  bool amb = false;
  bool dir = false;
  bool poi = false;
  bool spo = false;
};

struct LIGHT_DATA {
  /// The description declares a light of this kind.
  bool use = false;
  /// Non-zero keeps the light out of the nearest-light search.
  int hitType = 0;
};

struct MODEL_FILE {
  std::string name;
};

/// A flat sprite or billboard attached to a model.
struct SPRITE {
  /// Turns to face the camera's position.
  bool billbord = false;
  float zorder = 0.0f;
  std::string img;
  engine::Vec3 pos;
  /// Degrees about x, y and z.
  engine::Vec3 rot;
  engine::Vec2 scale{1.0f, 1.0f};
  engine::Color3B color;
  uint8_t opacity = 255;
  engine::BlendFunc blend = engine::BlendFunc::ALPHA_PREMULTIPLIED;
};

/// A point in the model's own space that a placed facility turns into a path point.
struct MOD_POINT {
  engine::Vec3 xyz;
  engine::Vec3 dir;
  bool hasDir = false;
};

/// A model as the lists describe it. A model keeps its own copy.
struct MODEL {
  std::string id;
  /// Mesh variant n is element n.
  std::vector<MODEL_FILE> files;
  std::string shader;
  /// Rebind the nearest point and spot light every frame.
  bool useNearLight = false;

  // The model's own lights, positions and directions in its own space, angles in radians.
  LIGHT_DATA ambLight;
  engine::Color3B ambColor = engine::Color3B::BLACK;
  LIGHT_DATA dirLight;
  engine::Color3B dirColor = engine::Color3B::BLACK;
  engine::Vec3 dirDirection;
  LIGHT_DATA pointLight;
  engine::Color3B pointColor = engine::Color3B::BLACK;
  engine::Vec3 pointPosition;
  float pointRange = 0.0f;
  LIGHT_DATA spotLight;
  engine::Color3B spotColor = engine::Color3B::BLACK;
  engine::Vec3 spotPosition;
  engine::Vec3 spotDirection;
  float spotInner = 0.0f;
  float spotOuter = 0.0f;
  float spotRange = 0.0f;

  /// Carried for the model's users; the model itself does not apply it.
  engine::Vec3 offset;
  std::vector<SPRITE> sprites;
  /// Colour variant n is element n.
  std::vector<engine::Color4B> colors;
  std::vector<MOD_POINT> points;
};

}  // namespace gc
