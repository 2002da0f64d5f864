/// @file Euler angles (as nodes take them) that turn a node's -z axis along a direction.
#pragma once

#include "engine/base/Vec.h"

namespace engine {

/// The angles, in degrees, that make the node look along forward with its y axis as near up as
/// possible. False (out untouched) when forward is zero or parallel to up.
bool lookRotation(const Vec3& forward, const Vec3& up, Vec3* outDegrees);

}  // namespace engine
