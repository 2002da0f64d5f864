/// @file Distances between points and primitives. Output pointers may be null.
///
/// Despite the names, distSqPointToLine returns the distance itself; every other function
/// returns a squared distance.
#pragma once

#include "zul/math/Shapes.h"

namespace zul {
namespace math {

/// t: the unclamped parameter of p's projection on the ray's line.
float distSqPointToRay(const Vector3& p, const Ray& ray, float* t);
/// Distance (not squared) from p to the segment a-b, which must have a non-zero length. closest
/// uses the parameter clamped to [0, 1]; t receives it unclamped.
float distSqPointToLine(const Vector3& p, const Vector3& a, const Vector3& b, Vector3* closest,
                        float* t);
float distSqPointToLine(const Vector3& p, const Line& line, Vector3* closest, float* t);
/// h² for the signed distance h; foot is p - h·normal.
float distSqPointToPlane(const Vector3& p, const Plane& plane, Vector3* foot);
/// 0 inside the box; closest is p clamped to the box.
float distSqPointToAabb(const Vector3& p, const Aabb& box, Vector3* closest);
/// The squared gap between the sphere's surface and the plane, 0 when they touch or cut.
float distSqSphereToPlane(const Sphere& sphere, const Plane& plane);
/// Between two lines. For (nearly) parallel ones t1 = 0 and t2 is the foot of the first origin
/// on the second line.
float distSqRayToRay(const Ray& r1, const Ray& r2, float* t1, float* t2);
/// Between two segments; both parameters in [0, 1].
float distSqLineToLine(const Line& l1, const Line& l2, float* s, float* t);
/// Between a ray's line and a segment: t along the ray, s in [0, 1] along the segment.
float distSqRayToLine(const Ray& ray, const Line& line, float* t, float* s);

}  // namespace math
}  // namespace zul
