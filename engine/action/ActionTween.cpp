/// @file An action that drives a named value of its node.
#include "engine/action/ActionTween.h"

#include "engine/scene/Node.h"

namespace engine {

// Interpolates a number over the action's duration and hands it, with its key, to a target that
// implements ActionTweenDelegate.
ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
  return autoreleased(new ActionTween(duration, key, from, to));
}

ActionTween* ActionTween::clone() const { return create(getDuration(), m_key, m_from, m_to); }

ActionTween* ActionTween::reverse() const { return create(getDuration(), m_key, m_to, m_from); }

void ActionTween::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_delegate = dynamic_cast<ActionTweenDelegate*>(target);
}

// From 10 to 20, t = 0.25 sends 12.5. The value is not clamped, so t = 1.2 sends 22.
void ActionTween::update(float t) {
  if (m_delegate) m_delegate->updateTweenAction(m_from + (m_to - m_from) * t, m_key);
}

}  // namespace engine
