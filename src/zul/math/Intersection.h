/// @file Intersection tests between primitives. Output pointers may be null.
///
/// The counting tests return 0 for no contact, 2 for a single contact point and 3 for two.
#pragma once

#include "zul/math/Shapes.h"

namespace zul {
namespace math {

/// For a point taken to lie in the triangle's plane: inside or on an edge of a, b, c.
bool IntersectionPointTriangle(const Vector3& p, const Vector3& a, const Vector3& b,
                               const Vector3& c);
/// 0 parallel and off the plane, 1 parallel and in it, 2 one crossing (t may be negative). t and
/// point are written only for 2.
int IntersectionRay3Plane(const Ray& ray, const Plane& plane, float* t, Vector3* point);
/// 0 miss, 2 tangent (t1), 3 two crossings (t1 < t2).
int IntersectionRaySphere(const Ray& ray, const Sphere& sphere, float* t1, float* t2);
/// As IntersectionRaySphere, counting only crossings within the segment; the outputs are
/// fractions of it. With one crossing inside, its fraction goes to t1.
int IntersectionLineSphere(const Line& line, const Sphere& sphere, float* t1, float* t2);
/// One slab of the box test, narrowing the running entry and exit parameters.
bool IntersectionRay3AABB_(float min, float max, float origin, float direction, float& entry,
                           float& exit);
/// Slab test; t is the entry parameter when positive, else the exit parameter.
bool IntersectionRay3AABB(const Ray* ray, const Aabb* box, float* t);
/// Overlapping or touching.
bool IntersectionAABB(const Aabb* a, const Aabb* b);
bool IntersectionSphereAABB(const Sphere* sphere, const Aabb* box);
/// Overlapping or touching.
bool IntersectionSphere(const Sphere* a, const Sphere* b);
/// The plane cuts or touches the box.
bool IntersectionPlaneAABB(const Plane* plane, const Aabb* box);
bool IntersectionCapsule(const Capsule* a, const Capsule* b);
/// A capsule whose ends coincide exactly is tested as a sphere.
bool IntersectionRayCapsule(const Ray* ray, const Capsule* capsule);
/// The segment crosses the plane or one of its ends is within the radius of it.
bool IntersectionPlaneCapsule(const Plane* plane, const Capsule* capsule);
/// Segment p-q against the front face of triangle a, b, c (the side (b - a) × (c - a) points
/// to): 2 with the hit point, or 0.
int InsLineTriangle(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b,
                    const Vector3& c, Vector3* hit);
/// 2 with the contact point, or 0. The sphere centre's projection on the triangle's plane is
/// written to hit first, whatever the outcome.
int InsSphereTriangle(const Sphere& sphere, const Vector3& a, const Vector3& b, const Vector3& c,
                      Vector3* hit);

}  // namespace math
}  // namespace zul
