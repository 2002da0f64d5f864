/// @file Runs the actions of every node.
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Steps the actions of many nodes and manages their adding, stopping and release. A node's actions
// sit in an Element that m_elements owns, and m_index finds it by node. Removal has two stages:
// markRemoved flags a slot and stops its action, then sweep erases the slot and drops the
// reference taken in addAction. While update walks the elements, m_updating holds the sweep back
// until the walk is over; outside it the remove methods sweep at once. Destruction takes the same
// path, so running actions are stopped before they are released.
ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = m_index.find(target);
  return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  // A slot already marked does not count, so an action removed earlier in the same update can be
  // added again before the sweep. It then has two slots, each with its own reference.
  for (const auto& e : m_elements)
    for (const Slot& s : e->actions)
      if (s.action == action && !s.removed) {
        ENGINE_ASSERT(false, "an action runs on one node at a time: run a clone");
        log(LogLevel::Warning, "runAction: action %p is already running",
            static_cast<void*>(action));
        return;
      }
  Element* element = find(target);
  if (!element || element->removed) {
    if (element) m_index.erase(target);  // a marked element is swept later; start a new one
    auto fresh = std::make_unique<Element>();
    fresh->target = target;
    // Used for a new element; a node that already has actions keeps its current paused state.
    fresh->paused = paused;
    element = fresh.get();
    m_elements.push_back(std::move(fresh));
    m_index[target] = element;
  }
  action->retain();
  element->actions.push_back(Slot{action});
  action->startWithTarget(target);
}

void ActionManager::markRemoved(Slot& slot) {
  if (slot.removed) return;
  // Set before stop(), so that a removal triggered from inside stop() returns at once instead of
  // stopping the action twice.
  slot.removed = true;
  slot.action->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto& e : m_elements)
    for (Slot& s : e->actions)
      if (s.action == action) markRemoved(s);
  if (!m_updating) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (Slot& s : e->actions)
    if (!s.removed && s.action->getTag() == tag) {
      markRemoved(s);
      break;
    }
  if (!m_updating) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (Slot& s : e->actions) markRemoved(s);
  e->removed = true;
  m_index.erase(target);
  if (!m_updating) sweep();
}

void ActionManager::removeAllActions() {
  for (auto& e : m_elements) {
    for (Slot& s : e->actions) markRemoved(s);
    e->removed = true;
  }
  m_index.clear();
  if (!m_updating) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* e = find(target);
  if (!e) return nullptr;
  for (const Slot& s : e->actions)
    if (!s.removed && s.action->getTag() == tag) return s.action;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActions(const Node* target) const {
  Element* e = find(target);
  if (!e) return 0;
  return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                           [](const Slot& s) { return !s.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  ENGINE_ASSERT(!m_updating, "actions step one update at a time");
  if (m_updating) return;
  m_updating = true;
  const size_t elements = m_elements.size();
  for (size_t i = 0; i < elements; ++i) {
    // addAction may grow m_elements during a step and move the unique_ptrs, but the Element itself
    // stays where it is on the heap.
    Element* e = m_elements[i].get();
    if (e->removed || e->paused) continue;
    // Element keeps a raw pointer, so a node's actions must be removed before the node is
    // destroyed.
    RefPtr<Node> keep(e->target);
    const size_t count = e->actions.size();
    for (size_t j = 0; j < count && !e->removed; ++j) {
      // By index and by value: a step may append to the vector.
      if (e->actions[j].removed) continue;
      Action* action = e->actions[j].action;
      action->step(dt);
      if (!e->actions[j].removed && action->isDone()) markRemoved(e->actions[j]);
    }
  }
  // Cleared before the sweep: a release there may lead back to a remove method, which must then
  // sweep for itself.
  m_updating = false;
  sweep();
}

void ActionManager::sweep() {
  std::vector<Action*> released;
  for (auto& e : m_elements) {
    auto& slots = e->actions;
    for (const Slot& s : slots)
      if (s.removed) released.push_back(s.action);
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.removed; }),
                slots.end());
    // An element marked by a remove method has already left m_index. Erasing by target for it too
    // could drop the entry of a newer element for the same node.
    if (slots.empty() && !e->removed) {
      e->removed = true;
      m_index.erase(e->target);
    }
  }
  m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                  [](const std::unique_ptr<Element>& e) { return e->removed; }),
                   m_elements.end());
  // Released last: an action's destructor may release a node whose destructor comes back here.
  for (Action* action : released) action->release();
}

}  // namespace engine
