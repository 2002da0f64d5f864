/// @file The view ray of a screen position through a 3D camera, and where it meets the ground.
#pragma once

#include <optional>

#include "engine/base/Ray.h"
#include "engine/base/Vec.h"

namespace engine {
class Camera;
}

namespace game {

/// The ray from the camera's near plane through a position in view coordinates (y down).
engine::Ray viewRay(const engine::Camera& camera, const engine::Vec2& viewPosition);

/// The point at height 0 on the line through the near and far points of the position. None
/// when that line does not come down to the ground ahead of the near point: level with it,
/// rising, or meeting it behind the camera. Taps above the horizon of a low camera land here,
/// where the plain intersection would give a point at infinity or behind the viewer.
std::optional<engine::Vec3> groundPointUnder(const engine::Camera& camera,
                                             const engine::Vec2& viewPosition);

}  // namespace game
