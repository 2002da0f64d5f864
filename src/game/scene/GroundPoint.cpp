/// @file The view ray of a screen position and its ground point.
#include "game/scene/GroundPoint.h"

#include "engine/scene/Camera.h"

namespace game {
namespace {
/// A line whose drop over its whole length is below this share of it counts as level.
constexpr float kLevelSlope = 1.0e-6f;
}  // namespace

engine::Ray viewRay(const engine::Camera& camera, const engine::Vec2& viewPosition) {
  const engine::Vec3 nearPoint = camera.unproject(engine::Vec3(viewPosition, -1.0f));
  const engine::Vec3 farPoint = camera.unproject(engine::Vec3(viewPosition, 1.0f));
  return engine::Ray(nearPoint, farPoint - nearPoint);
}

std::optional<engine::Vec3> groundPointUnder(const engine::Camera& camera,
                                             const engine::Vec2& viewPosition) {
  const engine::Vec3 nearPoint = camera.unproject(engine::Vec3(viewPosition, -1.0f));
  const engine::Vec3 farPoint = camera.unproject(engine::Vec3(viewPosition, 1.0f));
  const engine::Vec3 d = farPoint - nearPoint;
  if (!(d.y < -kLevelSlope * d.length())) return std::nullopt;
  const float t = -nearPoint.y / d.y;
  if (!(t >= 0.0f)) return std::nullopt;
  engine::Vec3 point = nearPoint + d * t;
  point.y = 0.0f;
  return point;
}

}  // namespace game
