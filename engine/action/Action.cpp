/// @file Actions: the interval and instant bases.
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_elapsed = 0.0f;
  // Keeps a zero-duration action from counting as done before its first step.
  m_stepped = false;
}

void ActionInterval::step(float dt) {
  m_elapsed += std::max(0.0f, dt);
  m_stepped = true;
  // With duration 0.5 and two steps of 0.4, update gets 0.8 and then 1, not 1.6. A zero duration
  // skips the division.
  update(m_duration > 0.0f ? std::min(1.0f, m_elapsed / m_duration) : 1.0f);
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_fired = false;
}

void ActionInstant::step(float) { update(1.0f); }

void ActionInstant::update(float) {
  if (m_fired) return;
  // Set before execute(), so an update made from inside it does not run the work twice.
  m_fired = true;
  execute();
}

}  // namespace engine
