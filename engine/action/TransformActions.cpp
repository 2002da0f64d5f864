/// @file Actions that scale and rotate a node.
#include "engine/action/TransformActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

/// The signed difference in [-180, 180].
float shortestTurn(float from, float to) {
  // fmod keeps the sign of the difference and stays within 360 either way, so one correction is
  // enough. From 350 to 10 gives -340, which becomes 20; from 0 to 190 becomes -170. An exact half
  // turn keeps its sign.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

// --- ScaleTo / ScaleBy ------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
  return autoreleased(new ScaleTo(duration, Vec3(scale, scale, scale), false));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  // The z of 1 is a placeholder: with keepZ true, startWithTarget puts the node's own z in its
  // place.
  return autoreleased(new ScaleTo(duration, Vec3(scaleX, scaleY, 1.0f), true));
}

ScaleTo* ScaleTo::create(float duration, const Vec3& scale) {
  return autoreleased(new ScaleTo(duration, scale, false));
}

ScaleTo* ScaleTo::clone() const { return autoreleased(new ScaleTo(getDuration(), m_end, m_keepZ)); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getScale3D();
  Vec3 end = m_end;
  // Makes the z delta zero. The change goes into a local copy, so m_end stays as given for clone
  // and for later starts.
  if (m_keepZ) end.z = m_start.z;
  m_delta = end - m_start;
}

void ScaleTo::update(float t) {
  // Computed from the start alone, so unlike the moves it overwrites a scale set by anything else
  // meanwhile.
  if (m_target) m_target->setScale3D(m_start + m_delta * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
  return autoreleased(new ScaleBy(duration, Vec3(scale, scale, scale), false));
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return autoreleased(new ScaleBy(duration, Vec3(scaleX, scaleY, 1.0f), true));
}

ScaleBy* ScaleBy::clone() const { return autoreleased(new ScaleBy(getDuration(), m_end, m_keepZ)); }

ScaleBy* ScaleBy::reverse() const {
  // m_end holds factors here, so the reciprocals undo them: a factor of 2 becomes 0.5. The
  // placeholder z of 1 stays 1.
  Vec3 inv(1.0f / m_end.x, 1.0f / m_end.y, 1.0f / m_end.z);
  return autoreleased(new ScaleBy(getDuration(), inv, m_keepZ));
}

void ScaleBy::startWithTarget(Node* target) {
  // Skips ScaleTo::startWithTarget, which would read m_end as a final scale instead of as factors.
  ActionInterval::startWithTarget(target);
  m_start = target->getScale3D();
  // Starting at 1.5 with a factor of 2, the end is 3 and the delta 1.5, which the inherited update
  // then interpolates.
  Vec3 end(m_start.x * m_end.x, m_start.y * m_end.y, m_keepZ ? m_start.z : m_start.z * m_end.z);
  m_delta = end - m_start;
}

// --- RotateTo / RotateBy ----------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
  return autoreleased(new RotateTo(duration, Vec3(0.0f, 0.0f, degrees), false));
}

RotateTo* RotateTo::create(float duration, const Vec3& degrees) {
  return autoreleased(new RotateTo(duration, degrees, true));
}

RotateTo* RotateTo::clone() const {
  // Passes on m_end, since m_delta only holds the turn worked out from one particular start.
  return autoreleased(new RotateTo(getDuration(), m_end, m_is3D));
}

void RotateTo::startWithTarget(Node* target) {
  // Reads m_start first; the zero delta given to the constructor is then replaced by the short
  // turn to m_end.
  RotateBy::startWithTarget(target);
  if (m_is3D) {
    m_delta = Vec3(shortestTurn(m_start.x, m_end.x), shortestTurn(m_start.y, m_end.y),
                   shortestTurn(m_start.z, m_end.z));
  } else {
    m_delta = Vec3(0.0f, 0.0f, shortestTurn(m_start.z, m_end.z));
  }
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return autoreleased(new RotateBy(duration, Vec3(0.0f, 0.0f, degrees), false));
}

RotateBy* RotateBy::create(float duration, const Vec3& degrees) {
  return autoreleased(new RotateBy(duration, degrees, true));
}

RotateBy* RotateBy::clone() const {
  return autoreleased(new RotateBy(getDuration(), m_delta, m_is3D));
}

RotateBy* RotateBy::reverse() const {
  return autoreleased(new RotateBy(getDuration(), -m_delta, m_is3D));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The 2D form keeps its angle in z alone, so update can interpolate both forms with one
  // expression.
  m_start = m_is3D ? target->getRotation3D() : Vec3(0.0f, 0.0f, target->getRotation());
}

void RotateBy::update(float t) {
  if (!m_target) return;
  // Not wrapped to a full turn: a RotateBy of 720 degrees passes through every angle up to start +
  // 720.
  Vec3 r = m_start + m_delta * t;
  if (m_is3D)
    m_target->setRotation3D(r);
  else
    m_target->setRotation(r.z);
}

}  // namespace engine
