/// @file Intersection tests between primitives.
#include "zul/math/Intersection.h"

#include <algorithm>
#include <cmath>

#include "zul/math/Distance.h"

namespace zul {
namespace math {

namespace {

// Decides whether shapes meet in one of three ways: by solving for a parameter along a ray or
// segment, by comparing a distance with a reach, or by narrowing an interval axis by axis. The
// distance tests lean on the functions of Distance.h and compare squares, which spares a square
// root and relies on radii not being negative. Rays are treated as in those functions, with unit
// directions. The constant is the bound below which a direction counts as parallel to a plane,
// slab or triangle.
constexpr float kEpsilon = 1e-5f;

Vector3 closestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float t = std::clamp((p - a).dot(ab) / ab.lengthSq(), 0.0f, 1.0f);
  return a + ab * t;
}

}  // namespace

bool IntersectionPointTriangle(const Vector3& p, const Vector3& a, const Vector3& b,
                               const Vector3& c) {
  Vector3 u = a - p, v = b - p, w = c - p;
  // Each cross product is normal to the plane, and its sign tells on which side of one edge p
  // lies. Agreement of the signs puts p inside; a zero product, from p on an edge, passes.
  Vector3 uv = u.cross(v), vw = v.cross(w), wu = w.cross(u);
  return uv.dot(vw) >= 0.0f && uv.dot(wu) >= 0.0f;
}

int IntersectionRay3Plane(const Ray& ray, const Plane& plane, float* t, Vector3* point) {
  float along = plane.normal().dot(ray.direction);
  float height = plane.signedDistance(ray.origin);
  if (std::fabs(along) < kEpsilon) return std::fabs(height) < kEpsilon ? 1 : 0;
  // Solves height + along · t = 0: an origin 3 above the plane with along = -1 gives t = 3.
  float param = -height / along;
  if (t) *t = param;
  if (point) *point = ray.origin + ray.direction * param;
  return 2;
}

int IntersectionRaySphere(const Ray& ray, const Sphere& sphere, float* t1, float* t2) {
  Vector3 m = ray.origin - sphere.centre;
  float b = 2.0f * m.dot(ray.direction);
  // Discriminant of t² + b·t + c, whose leading coefficient is 1 because the direction has unit
  // length. Starting 3 before the centre of a sphere of radius 1, b = -6 and D = 4, so the
  // crossings are at 2 and 4.
  float D = b * b - 4.0f * (m.lengthSq() - sphere.radius * sphere.radius);
  if (D < 0.0f) return 0;
  if (D == 0.0f) {
    if (t1) *t1 = -b / 2.0f;
    return 2;
  }
  float root = std::sqrt(D);
  if (t1) *t1 = (-b - root) / 2.0f;
  if (t2) *t2 = (root - b) / 2.0f;
  return 3;
}

int IntersectionLineSphere(const Line& line, const Sphere& sphere, float* t1, float* t2) {
  Vector3 v = line.end - line.start;
  Vector3 m = line.start - sphere.centre;
  float a = v.lengthSq();
  float b = 2.0f * m.dot(v);
  // The segment vector is not normalised, so a stays in the formula and the roots are fractions of
  // the segment. From x = -2 to 2 through a unit sphere at the origin, a = 16, b = -16 and D = 64
  // give 0.25 and 0.75.
  float D = b * b - 4.0f * a * (m.lengthSq() - sphere.radius * sphere.radius);
  if (D < 0.0f) return 0;
  float root = std::sqrt(D);
  float near = (-b - root) / (2.0f * a);
  float far = (root - b) / (2.0f * a);
  auto within = [](float s) { return s >= 0.0f && s <= 1.0f; };
  bool nearIn = within(near);
  // At D = 0 both roots coincide; asking for D > 0 keeps a tangent from being counted twice.
  bool farIn = D > 0.0f && within(far);
  if (nearIn && farIn) {
    if (t1) *t1 = near;
    if (t2) *t2 = far;
    return 3;
  }
  if (nearIn || farIn) {
    if (t1) *t1 = nearIn ? near : far;
    return 2;
  }
  // Also reached by a segment wholly inside the sphere, since neither crossing falls within it.
  return 0;
}

bool IntersectionRay3AABB_(float min, float max, float origin, float direction, float& entry,
                           float& exit) {
  // A ray parallel to the slab never crosses its faces, so entry and exit stay as they are and
  // only the origin's position counts.
  if (std::fabs(direction) < kEpsilon) return origin >= min && origin <= max;
  float t1 = (min - origin) / direction;
  float t2 = (max - origin) / direction;
  // The min and max put the two faces in order even when the direction is negative. The running
  // interval can only shrink; it fails once empty or wholly behind the origin.
  exit = std::min(exit, std::max(t1, t2));
  entry = std::max(entry, std::min(t1, t2));
  return !(entry > exit || exit < 0.0f);
}

bool IntersectionRay3AABB(const Ray* ray, const Aabb* box, float* t) {
  // The interval starts practically unbounded and is passed through all three axes, so what is
  // left lies in every slab at once.
  float entry = -1e8f, exit = 1e8f;
  const Vector3& o = ray->origin;
  const Vector3& d = ray->direction;
  if (!IntersectionRay3AABB_(box->min.x, box->max.x, o.x, d.x, entry, exit)) return false;
  if (!IntersectionRay3AABB_(box->min.y, box->max.y, o.y, d.y, entry, exit)) return false;
  if (!IntersectionRay3AABB_(box->min.z, box->max.z, o.z, d.z, entry, exit)) return false;
  // An origin inside the box has a negative entry, so t becomes the way out: from x = 3 along +x
  // in a box from 2 to 5, t is 2.
  if (t) *t = entry > 0.0f ? entry : exit;
  return true;
}

bool IntersectionAABB(const Aabb* a, const Aabb* b) {
  return a->min.x <= b->max.x && b->min.x <= a->max.x && a->min.y <= b->max.y &&
         b->min.y <= a->max.y && a->min.z <= b->max.z && b->min.z <= a->max.z;
}

bool IntersectionSphereAABB(const Sphere* sphere, const Aabb* box) {
  return distSqPointToAabb(sphere->centre, *box, nullptr) <= sphere->radius * sphere->radius;
}

bool IntersectionSphere(const Sphere* a, const Sphere* b) {
  float reach = a->radius + b->radius;
  return (a->centre - b->centre).lengthSq() <= reach * reach;
}

bool IntersectionPlaneAABB(const Plane* plane, const Aabb* box) {
  Vector3 mid = (box->min + box->max) * 0.5f;
  Vector3 half = box->max - mid;
  // Half the box's extent measured along the plane's normal; the absolute values pick the corner
  // farthest out for any orientation.
  float reach =
      half.x * std::fabs(plane->a) + half.y * std::fabs(plane->b) + half.z * std::fabs(plane->c);
  return std::fabs(plane->signedDistance(mid)) <= reach;
}

bool IntersectionCapsule(const Capsule* a, const Capsule* b) {
  float reach = a->radius + b->radius;
  return distSqLineToLine(a->line(), b->line(), nullptr, nullptr) <= reach * reach;
}

bool IntersectionRayCapsule(const Ray* ray, const Capsule* capsule) {
  // A capsule without length would make distSqRayToLine divide by a zero squared length, so the
  // sphere's discriminant is used instead.
  if (capsule->start == capsule->end) {
    Vector3 m = ray->origin - capsule->start;
    float b = 2.0f * m.dot(ray->direction);
    float D = b * b - 4.0f * (m.lengthSq() - capsule->radius * capsule->radius);
    return D >= 0.0f;
  }
  return distSqRayToLine(*ray, capsule->line(), nullptr, nullptr) <=
         capsule->radius * capsule->radius;
}

bool IntersectionPlaneCapsule(const Plane* plane, const Capsule* capsule) {
  float h1 = plane->signedDistance(capsule->start);
  float h2 = plane->signedDistance(capsule->end);
  if ((h1 < 0.0f && h2 > 0.0f) || (h1 > 0.0f && h2 < 0.0f)) return true;
  // Covers ends on the same side, and also an end exactly on the plane, which the strict sign test
  // above lets through.
  return std::fabs(h1) <= capsule->radius || std::fabs(h2) <= capsule->radius;
}

int InsLineTriangle(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b,
                    const Vector3& c, Vector3* hit) {
  Vector3 dir = q - p;
  Vector3 e1 = b - a, e2 = c - a;
  Vector3 h = dir.cross(e2);
  // det is positive only when the segment runs against the triangle's normal, so this one test
  // drops back faces and parallel segments alike.
  float det = e1.dot(h);
  if (det < kEpsilon) return 0;
  Vector3 s = p - a;
  float u = s.dot(h);
  // u and v are still scaled by det, so they are compared with det rather than 1, and the only
  // division waits until the hit is nearly certain.
  if (u < 0.0f || u > det) return 0;
  Vector3 k = s.cross(e1);
  float v = dir.dot(k);
  if (v < 0.0f || u + v > det) return 0;
  float t = e2.dot(k) / det;
  if (t < 0.0f || t > 1.0f) return 0;
  if (hit) *hit = p + dir * t;
  return 2;
}

int InsSphereTriangle(const Sphere& sphere, const Vector3& a, const Vector3& b, const Vector3& c,
                      Vector3* hit) {
  Vector3 n = (b - a).cross(c - a).normalized();
  float h = n.dot(sphere.centre) - n.dot(a);
  Vector3 projected = sphere.centre - n * h;
  if (hit) *hit = projected;
  if (sphere.radius < std::fabs(h)) return 0;
  if (IntersectionPointTriangle(projected, a, b, c)) return 2;
  // The plane is within reach but the projection falls outside the triangle, so contact can only
  // come through the boundary: the nearest point on the three edges decides.
  const Vector3 candidates[3] = {closestOnSegment(sphere.centre, a, b),
                                 closestOnSegment(sphere.centre, b, c),
                                 closestOnSegment(sphere.centre, c, a)};
  const Vector3* nearest = &candidates[0];
  for (const Vector3& point : candidates) {
    if ((point - sphere.centre).lengthSq() < (*nearest - sphere.centre).lengthSq())
      nearest = &point;
  }
  if ((*nearest - sphere.centre).length() > sphere.radius) return 0;
  if (hit) *hit = *nearest;
  return 2;
}

}  // namespace math
}  // namespace zul
