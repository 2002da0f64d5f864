/// @file Actions that move a node.
#include "engine/action/MoveActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
// --- MoveBy / MoveTo --------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  // The z of 0 only fills the Vec3: with is3D false, update never writes z to the node.
  return autoreleased(new MoveBy(duration, Vec3(delta, 0.0f), false));
}

MoveBy* MoveBy::create(float duration, const Vec3& delta) {
  return autoreleased(new MoveBy(duration, delta, true));
}

MoveBy* MoveBy::clone() const { return autoreleased(new MoveBy(getDuration(), m_delta, m_is3D)); }

MoveBy* MoveBy::reverse() const {
  return autoreleased(new MoveBy(getDuration(), -m_delta, m_is3D));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both start out equal, so the first update finds a foreign shift only if something moved the
  // node after this point.
  m_start = m_previous = target->getPosition3D();
}

void MoveBy::update(float t) {
  if (!m_target) return;
  Vec3 current = m_target->getPosition3D();
  // Whatever else moved the node since the last update shifts the start by the same amount. With a
  // delta of 100 from x = 0, t = 0.5 gives 50; if something then moves the node to 60, the start
  // becomes 10 and t = 1 ends at 110.
  m_start += current - m_previous;
  Vec3 p = m_start + m_delta * t;
  if (m_is3D) {
    m_target->setPosition3D(p);
  } else {
    // m_previous must hold the z the node really has, or the next update would take the difference
    // for foreign movement.
    p.z = current.z;
    m_target->setPosition(p.xy());
  }
  m_previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return autoreleased(new MoveTo(duration, Vec3(position, 0.0f), false));
}

MoveTo* MoveTo::create(float duration, const Vec3& position) {
  return autoreleased(new MoveTo(duration, position, true));
}

MoveTo* MoveTo::clone() const { return autoreleased(new MoveTo(getDuration(), m_end, m_is3D)); }

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Must follow the base call, which reads m_start. The offset is worked out anew at each start,
  // so a second run from another place still aims at m_end.
  m_delta = m_end - m_start;
  // In the 2D form m_end.z is only a filler, so the subtraction above gives a meaningless z
  // offset.
  if (!m_is3D) m_delta.z = 0.0f;
}

// --- JumpBy / JumpTo --------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return autoreleased(new JumpBy(duration, delta, height, jumps));
}

JumpBy* JumpBy::clone() const {
  return autoreleased(new JumpBy(getDuration(), m_delta, m_height, m_jumps));
}

JumpBy* JumpBy::reverse() const {
  return autoreleased(new JumpBy(getDuration(), -m_delta, m_height, m_jumps));
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = m_previous = target->getPosition();
}

void JumpBy::update(float t) {
  if (!m_target) return;
  // f runs from 0 to 1 within each jump, and 4 f (1 - f) peaks at 1 when f is 0.5. With 2 jumps, t
  // = 0.25 gives f = 0.5, the top of the first; t = 1 gives fmod(2, 1) = 0, so the last jump lands
  // on the path.
  float f = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
  float y = m_height * 4.0f * f * (1.0f - f) + m_delta.y * t;
  float x = m_delta.x * t;
  Vec2 current = m_target->getPosition();
  // Carries foreign movement into the start, as MoveBy::update does.
  m_start += current - m_previous;
  Vec2 p = m_start + Vec2(x, y);
  m_target->setPosition(p);
  m_previous = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return autoreleased(new JumpTo(duration, position, height, jumps));
}

JumpTo* JumpTo::clone() const {
  return autoreleased(new JumpTo(getDuration(), m_end, m_height, m_jumps));
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  m_delta = m_end - m_start;
}

// --- BezierBy / BezierTo ----------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return autoreleased(new BezierBy(duration, config));
}

BezierBy* BezierBy::clone() const { return autoreleased(new BezierBy(getDuration(), m_config)); }

BezierBy* BezierBy::reverse() const {
  const Vec2& end = m_config.endPosition;
  // The same curve walked backwards: the control points swap, and all points become relative to
  // the old end, which is the new start. Points at 10 and 20 with the end at 30 become -10, -20
  // and -30.
  BezierConfig back{m_config.controlPoint2 - end, m_config.controlPoint1 - end, -end};
  return autoreleased(new BezierBy(getDuration(), back));
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = m_previous = target->getPosition();
}

void BezierBy::update(float t) {
  if (!m_target) return;
  float u = 1.0f - t;
  // The cubic Bernstein form with its first point at the origin, so the u * u * u term drops out.
  // It gives zero at t = 0 and endPosition at t = 1.
  Vec2 p = m_config.controlPoint1 * (3.0f * u * u * t) +
           m_config.controlPoint2 * (3.0f * u * t * t) + m_config.endPosition * (t * t * t);
  Vec2 current = m_target->getPosition();
  m_start += current - m_previous;
  Vec2 at = m_start + p;
  m_target->setPosition(at);
  m_previous = at;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return autoreleased(new BezierTo(duration, config));
}

// Copies m_to, since m_config holds offsets from one particular start once the action has run.
BezierTo* BezierTo::clone() const { return autoreleased(new BezierTo(getDuration(), m_to)); }

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  // BezierBy::update wants offsets from the start. m_to keeps the given points, so a later start
  // can convert them again.
  m_config = BezierConfig{m_to.controlPoint1 - m_start, m_to.controlPoint2 - m_start,
                          m_to.endPosition - m_start};
}

}  // namespace engine
