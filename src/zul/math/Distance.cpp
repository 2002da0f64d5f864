/// @file Distances between points and primitives.
#include "zul/math/Distance.h"

#include <algorithm>
#include <cmath>

namespace zul {
namespace math {

namespace {
// Finds the nearest points of two shapes and measures the vector between them, or works from a
// signed height when a plane is involved. Parameters on segments are clamped to the ends before
// measuring, while those on rays run freely along the whole line, negative values included. The
// ray formulas leave out the division by the squared direction length, so they hold only for unit
// directions. The bound below decides when two directions count as parallel, where the general
// solution would divide by almost nothing.
constexpr float kEpsilon = 1e-5f;
}

float distSqPointToRay(const Vector3& p, const Ray& ray, float* t) {
  float param = (p - ray.origin).dot(ray.direction);
  if (t) *t = param;
  return (p - (ray.origin + ray.direction * param)).lengthSq();
}

float distSqPointToLine(const Vector3& p, const Vector3& a, const Vector3& b, Vector3* closest,
                        float* t) {
  Vector3 ab = b - a;
  // With a = (0,0,0), b = (4,0,0) and p = (6,0,3) this is 24 / 16 = 1.5: closest becomes b, while
  // t still reports 1.5 and so tells the caller that p lies past the end.
  float param = (p - a).dot(ab) / ab.lengthSq();
  Vector3 point = a + ab * std::clamp(param, 0.0f, 1.0f);
  if (closest) *closest = point;
  if (t) *t = param;
  return (p - point).length();
}

float distSqPointToLine(const Vector3& p, const Line& line, Vector3* closest, float* t) {
  return distSqPointToLine(p, line.start, line.end, closest, t);
}

float distSqPointToPlane(const Vector3& p, const Plane& plane, Vector3* foot) {
  float h = plane.signedDistance(p);
  if (foot) *foot = p - plane.normal() * h;
  return h * h;
}

float distSqPointToAabb(const Vector3& p, const Aabb& box, Vector3* closest) {
  Vector3 point{std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y),
                std::clamp(p.z, box.min.z, box.max.z)};
  if (closest) *closest = point;
  return (p - point).lengthSq();
}

float distSqSphereToPlane(const Sphere& sphere, const Plane& plane) {
  float h = plane.signedDistance(sphere.centre);
  float r = sphere.radius;
  // The radius is taken off on the side where the centre lies: for r = 2, both h = 5 and h = -5
  // give 9.
  if (h > r) return (h - r) * (h - r);
  if (h < -r) return (h + r) * (h + r);
  return 0.0f;
}

float distSqRayToRay(const Ray& r1, const Ray& r2, float* t1, float* t2) {
  Vector3 w = r1.origin - r2.origin;
  float b = r1.direction.dot(r2.direction);
  float denom = 1.0f - b * b;
  float p1, p2;
  if (denom < kEpsilon) {
    // Any point of the first line will do; the second parameter is its foot on the other one.
    p1 = 0.0f;
    p2 = w.dot(r2.direction);
  } else {
    float d = r1.direction.dot(w);
    float e = r2.direction.dot(w);
    // Both values solve the condition that the connecting vector is perpendicular to both
    // directions.
    p1 = (b * e - d) / denom;
    p2 = (e - b * d) / denom;
  }
  float result = (w + r1.direction * p1 - r2.direction * p2).lengthSq();
  if (t1) *t1 = p1;
  if (t2) *t2 = p2;
  return result;
}

float distSqLineToLine(const Line& l1, const Line& l2, float* sOut, float* tOut) {
  Vector3 u = l1.end - l1.start;
  Vector3 v = l2.end - l2.start;
  Vector3 w = l1.start - l2.start;
  float a = u.dot(u), b = u.dot(v), c = v.dot(v), d = u.dot(w), e = v.dot(w);
  // D is a·c times the squared sine of the angle between the segments, so it vanishes when they
  // are parallel or one has no length.
  float D = a * c - b * b;
  float sN, sD, tN, tD;
  if (D < kEpsilon) {
    sN = 0.0f;
    sD = 1.0f;
    tN = e;
    tD = c;
  } else {
    sD = tD = D;
    sN = b * e - c * d;
    tN = a * e - b * d;
    if (sN < 0.0f) {
      // Clamping s moves the best t as well, so tN and tD are replaced by the solution for that
      // fixed end: e / c at s = 0, (e + b) / c at s = 1.
      sN = 0.0f;
      tN = e;
      tD = c;
    } else if (sN > sD) {
      sN = sD;
      tN = e + b;
      tD = c;
    }
  }
  // When t leaves its range, s is solved again for the clamped t and clamped in turn. For
  // (0,0,0)-(1,0,0) against (2,1,0)-(2,3,0), s is first cut to 1, t = -2/4 is cut to 0, s stays 1,
  // and the result is 2.
  if (tN < 0.0f) {
    tN = 0.0f;
    if (-d < 0.0f) {
      sN = 0.0f;
    } else if (-d > a) {
      sN = sD;
    } else {
      sN = -d;
      sD = a;
    }
  } else if (tN > tD) {
    tN = tD;
    float k = b - d;
    if (k < 0.0f) {
      sN = 0.0f;
    } else if (k > a) {
      sN = sD;
    } else {
      sN = k;
      sD = a;
    }
  }
  // A zero-length first segment can leave sN and sD both 0; this test then yields 0 instead of
  // dividing 0 by 0.
  float s = std::fabs(sN) < kEpsilon ? 0.0f : sN / sD;
  float t = std::fabs(tN) < kEpsilon ? 0.0f : tN / tD;
  if (sOut) *sOut = s;
  if (tOut) *tOut = t;
  return (w + u * s - v * t).lengthSq();
}

float distSqRayToLine(const Ray& ray, const Line& line, float* tOut, float* sOut) {
  const Vector3& o = ray.origin;
  const Vector3& d = ray.direction;
  Vector3 v = line.end - line.start;
  Vector3 w = o - line.start;
  float vv = v.dot(v), dv = d.dot(v), wd = w.dot(d), vw = v.dot(w);
  float D = vv - dv * dv;
  float s, t;
  if (D < kEpsilon) {
    s = std::clamp(vw / vv, 0.0f, 1.0f);
    if (vw < 0.0f) {
      t = -wd;
    } else if (vw > vv) {
      t = dv - wd;
    } else {
      // The origin lies beside the segment, so on parallel lines it is itself a nearest point.
      t = 0.0f;
    }
  } else {
    // e / D is the segment parameter once t is eliminated, so comparing e with 0 and D clamps it
    // before dividing. At a clamped end, t is that end's projection on the ray.
    float e = vw - dv * wd;
    if (e < 0.0f) {
      s = 0.0f;
      t = -wd;
    } else if (e > D) {
      s = 1.0f;
      t = dv - wd;
    } else {
      s = e / D;
      t = (vw * dv - vv * wd) / D;
    }
  }
  if (tOut) *tOut = t;
  if (sOut) *sOut = s;
  return (o + d * t - (line.start + v * s)).lengthSq();
}

}  // namespace math
}  // namespace zul
