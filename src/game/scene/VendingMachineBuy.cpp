/// @file The hop to the parent's origin.
#include "game/scene/VendingMachineBuy.h"

#include <cmath>
#include <new>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace game {
namespace Action {

// Bounces a node along a straight line to its parent's origin. create makes the action and keeps a
// share of it; when it is run, startWithTarget notes the start and the distance, and update then
// places the node for each t from 0 to 1.
VendingMachineBuy::Impl* VendingMachineBuy::Impl::clone() const {
  return engine::autoreleased(new Impl(getDuration(), m_end, m_height, m_hops));
}

VendingMachineBuy::Impl* VendingMachineBuy::Impl::reverse() const {
  return engine::autoreleased(new Impl(getDuration(), -m_change, m_height, m_hops));
}

void VendingMachineBuy::Impl::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  m_start = target->getPosition();
  m_previous = m_start;
  m_change = m_end - m_start;
}

void VendingMachineBuy::Impl::update(float t) {
  engine::Node* target = getTarget();
  if (!target) return;
  // The fraction of the current hop: at t = 0.5 with 3 hops, 1.5 leaves f = 0.5, and 4 * 0.5 * 0.5
  // = 1 gives the full height. At t = 1, f is 0, so the node lands on the end point.
  const float f = t * static_cast<float>(m_hops) - std::floor(t * static_cast<float>(m_hops));
  const float y = m_height * 4.0f * f * (1.0f - f) + m_change.y * t;
  const float x = m_change.x * t;
  m_start += target->getPosition() - m_previous;
  const engine::Vec2 at = m_start + engine::Vec2(x, y);
  target->setPosition(at);
  // Must be the position just set, or the next update would take this step for a move from
  // outside.
  m_previous = at;
}

std::unique_ptr<VendingMachineBuy> VendingMachineBuy::create() {
  std::unique_ptr<VendingMachineBuy> made(new (std::nothrow) VendingMachineBuy());
  if (!made) return nullptr;
  Impl* hop = new (std::nothrow) Impl(kDuration, engine::Vec2(0.0f, 0.0f), kHeight, kHops);
  if (!hop) return nullptr;
  // The autorelease pool takes over the creating reference; the RefPtr's own keeps the action
  // alive after that.
  made->m_action = engine::autoreleased(hop);
  return made;
}

}  // namespace Action
}  // namespace game
