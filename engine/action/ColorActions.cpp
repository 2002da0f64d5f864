/// @file Actions on a node's opacity and colour.
#include "engine/action/ColorActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Moves a node's opacity or colour towards a goal as the normalised time t advances.
// startWithTarget reads the node's current value as the starting point, and each update computes
// the new value from that start, not from the previous frame, so rounding errors do not add up.
// Clones copy the goal but not the start, which is read afresh when the clone starts.
uint8_t lerpChannel(int from, int to, float t) {
  long v = std::lround(from + (to - from) * t);
  // An overshooting easing can push t past 1: from 200 to 250 at t = 1.2 gives 260, kept at 255.
  // Without the clamp the cast would wrap it to 4.
  return static_cast<uint8_t>(std::clamp(v, 0L, 255L));
}

}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return autoreleased(new FadeTo(duration, opacity));
}

FadeTo* FadeTo::clone() const { return autoreleased(new FadeTo(getDuration(), m_to)); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getOpacity();
}

void FadeTo::update(float t) {
  if (m_target) m_target->setOpacity(lerpChannel(m_from, m_to, t));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
// The inherited clone would return a plain FadeTo, without this class's reverse.
FadeIn* FadeIn::clone() const { return autoreleased(new FadeIn(getDuration())); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
FadeOut* FadeOut::clone() const { return autoreleased(new FadeOut(getDuration())); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

TintTo* TintTo::create(float duration, const Color3B& color) {
  return autoreleased(new TintTo(duration, color));
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return create(duration, Color3B(r, g, b));
}

TintTo* TintTo::clone() const { return autoreleased(new TintTo(getDuration(), m_to)); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getColor();
}

void TintTo::update(float t) {
  if (!m_target) return;
  m_target->setColor(Color3B(lerpChannel(m_from.r, m_to.r, t), lerpChannel(m_from.g, m_to.g, t),
                             lerpChannel(m_from.b, m_to.b, t)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
  return autoreleased(new TintBy(duration, dr, dg, db));
}

TintBy* TintBy::clone() const { return autoreleased(new TintBy(getDuration(), m_dr, m_dg, m_db)); }

TintBy* TintBy::reverse() const {
  return autoreleased(new TintBy(getDuration(), static_cast<int16_t>(-m_dr),
                                 static_cast<int16_t>(-m_dg), static_cast<int16_t>(-m_db)));
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getColor();
}

void TintBy::update(float t) {
  if (!m_target) return;
  // The sums are made in int, so the goal may lie outside a byte; the blended result is what gets
  // clamped. From 200 with an amount of 100 the goal is 300: t = 0.5 gives 250, and the channel
  // stays at 255 from t = 0.55 on.
  m_target->setColor(Color3B(lerpChannel(m_from.r, m_from.r + m_dr, t),
                             lerpChannel(m_from.g, m_from.g + m_dg, t),
                             lerpChannel(m_from.b, m_from.b + m_db, t)));
}

}  // namespace engine
