/// @file Actions that act at once.
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

// Gives the instant actions their factories, copies and effects. create hands out an autoreleased
// object and clone builds a new one from the stored parameters. execute then applies the effect in
// one go: CallFunc runs its function, and the others act on m_target or do nothing when it is
// null.
CallFunc* CallFunc::create(std::function<void()> fn) {
  return autoreleased(new CallFunc(std::move(fn)));
}

CallFunc* CallFunc::clone() const { return create(m_fn); }

void CallFunc::execute() {
  // Invoking an empty std::function throws std::bad_function_call, so an empty one is skipped.
  if (m_fn) m_fn();
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }

RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }

void RemoveSelf::execute() {
  if (m_target) m_target->removeFromParent(m_cleanup);
}

Place* Place::create(const Vec2& position) { return autoreleased(new Place(position)); }

Place* Place::clone() const { return create(m_position); }

void Place::execute() {
  if (m_target) m_target->setPosition(m_position);
}

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
// The reverse sets the opposite flag; it does not bring back the visibility the node had before.
ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::execute() {
  if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::execute() {
  if (m_target) m_target->setVisible(false);
}

}  // namespace engine
