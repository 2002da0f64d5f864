/// @file Hands touch events to the listeners of the running scene, topmost first.
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

// Keeps touch listeners in two views, an owning list and a lookup by node, and delivers touch
// events to them. dispatchTouchEvent takes a snapshot from orderFor, offers the touches to the
// one-by-one listeners, then hands what is left to the all-at-once ones. Claims recorded on Began
// decide which one-by-one listeners hear the later phases of a touch. Handlers may unregister
// listeners meanwhile: both views change at once, while m_removed keeps a reference until the
// outermost dispatch ends.
EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  ENGINE_ASSERT(listener && node, "a listener is registered for a node");
  if (!listener || !node) return;
  ENGINE_ASSERT(!listener->m_registered, "a listener is registered once: register a clone");
  if (listener->m_registered) {
    log(LogLevel::Warning, "event listener %p is already registered", static_cast<void*>(listener));
    return;
  }
  listener->m_registered = true;
  listener->m_node = node;
  // Set from the node here because pausing and resuming reach only listeners already registered.
  listener->m_paused = !node->isRunning();
  // This entry holds the reference that keeps the listener alive; m_byNode stores bare pointers,
  // so the two must change together.
  m_listeners.push_back(listener);
  m_byNode[node].push_back(listener);
}

// Takes the listener out of both views and resets its registration state, so it can be registered
// again. A repeated call does nothing.
void EventDispatcher::unregister(EventListener* listener) {
  if (!listener->m_registered) return;
  listener->m_registered = false;
  auto found = m_byNode.find(listener->m_node);
  if (found != m_byNode.end()) {
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    // orderFor takes a node's presence in the map to mean it has listeners, so no empty list may
    // stay behind.
    if (list.empty()) m_byNode.erase(found);
  }
  // Held until this call ends, or until the dispatch that may still be calling it ends.
  RefPtr<EventListener> hold(listener);
  if (m_dispatching > 0) m_removed.push_back(hold);
  m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                   [listener](const auto& l) { return l.get() == listener; }),
                    m_listeners.end());
  listener->m_node = nullptr;
  // Old claims must not survive into a later registration, where a touch with the same id would
  // seem claimed.
  if (listener->getType() == EventListener::Type::TouchOneByOne)
    static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (listener) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  auto found = m_byNode.find(node);
  if (found != m_byNode.end()) {
    // Copied because unregister edits this very vector and may erase its map entry.
    std::vector<EventListener*> listeners = found->second;
    for (EventListener* l : listeners) unregister(l);
  }
  if (recursive)
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
  // Copied because unregister erases from m_listeners during the loop.
  std::vector<RefPtr<EventListener>> listeners = m_listeners;
  for (const auto& l : listeners) unregister(l.get());
}

// Uses a flag apart from m_enabled, so a listener disabled by its owner stays disabled after a
// resume.
void EventDispatcher::pauseEventListenersForTarget(Node* node) {
  auto found = m_byNode.find(node);
  if (found == m_byNode.end()) return;
  for (EventListener* l : found->second) l->m_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
  auto found = m_byNode.find(node);
  if (found == m_byNode.end()) return;
  for (EventListener* l : found->second) l->m_paused = false;
}

// Asked right before a call, not when the order is built, so a handler that disables, pauses or
// removes a later listener takes effect within the same event.
bool EventDispatcher::callable(const EventListener* listener) {
  return listener->m_registered && listener->m_enabled && !listener->m_paused;
}

// Collects nodes in drawing order, reverses them, sorts by global z, then repeats the list per
// camera. For a parent P with children A (local z -1) and B (local z 0), the walk gives A, P, B
// and listeners hear in the order B, P, A if their global z is equal.
std::vector<EventDispatcher::Reached> EventDispatcher::orderFor(Node* root) const {
  // Nodes with listeners, in the order they are drawn.
  std::vector<Node*> drawn;
  std::function<void(Node*)> walk = [&](Node* node) {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    // Stops at the first child with local z 0 or more, so the children must already be in
    // ascending order.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i]);
    if (m_byNode.count(node)) drawn.push_back(node);
    for (; i < children.size(); ++i) walk(children[i]);
  };
  walk(root);
  std::reverse(drawn.begin(), drawn.end());
  // Must be stable: nodes of equal global z keep the reversed drawing order.
  std::stable_sort(drawn.begin(), drawn.end(), [](const Node* a, const Node* b) {
    return a->getGlobalZOrder() > b->getGlobalZOrder();
  });

  std::vector<const Camera*> cameras;
  if (auto* scene = dynamic_cast<Scene*>(root))
    cameras.assign(scene->getCameras().rbegin(), scene->getCameras().rend());
  // The null entry gives a scene without cameras one pass, using the DEFAULT flag.
  if (cameras.empty()) cameras.push_back(nullptr);

  std::vector<Reached> order;
  std::vector<const EventListener*> seen;
  for (const Camera* camera : cameras) {
    uint16_t flag = camera ? camera->getCameraFlag() : static_cast<uint16_t>(CameraFlag::DEFAULT);
    for (Node* node : drawn) {
      if ((node->getCameraMask() & flag) == 0) continue;
      for (EventListener* l : m_byNode.at(node)) {
        // A node seen by two cameras is reached only through the first of them in this order.
        if (std::find(seen.begin(), seen.end(), l) != seen.end()) continue;
        seen.push_back(l);
        order.push_back(Reached{RefPtr<EventListener>(l), camera});
      }
    }
  }
  return order;
}

// Drops the claims on finished touches when the event itself is not delivered. Otherwise a later
// touch reusing the id would count as claimed before any Began.
void EventDispatcher::forgetTouches(const EventTouch& event) {
  auto code = event.getEventCode();
  if (code != EventTouch::Code::Ended && code != EventTouch::Code::Cancelled) return;
  for (const auto& l : m_listeners) {
    if (l->getType() != EventListener::Type::TouchOneByOne) continue;
    auto& claimed = static_cast<EventListenerTouchOneByOne*>(l.get())->m_claimed;
    for (Touch* t : event.getTouches())
      claimed.erase(std::remove(claimed.begin(), claimed.end(), t->getId()), claimed.end());
  }
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
  Scene* scene = Director::instance().getRunningScene();
  if (!m_enabled || !scene) {
    forgetTouches(event);
    return;
  }
  ++m_dispatching;
  const Camera* previousCamera = Camera::getVisitingCamera();
  const EventTouch::Code code = event.getEventCode();
  std::vector<Reached> order = orderFor(scene);
  std::vector<Touch*> remaining = event.getTouches();

  for (Reached& r : order) {
    if (event.isStopped() || remaining.empty()) break;
    if (r.listener->getType() != EventListener::Type::TouchOneByOne) continue;
    auto* l = static_cast<EventListenerTouchOneByOne*>(r.listener.get());
    for (size_t i = 0; i < remaining.size() && !event.isStopped() && callable(l);) {
      Touch* touch = remaining[i];
      const int id = touch->getId();
      Camera::setVisitingCamera(r.camera);
      event.setCurrentTarget(l->m_node);
      bool claimed = false;
      if (code == EventTouch::Code::Began) {
        // Copied: a handler may replace its own function while it runs.
        auto began = l->onTouchBegan;
        claimed = began && began(touch, &event);
        // The handler may have unregistered its own listener, which cleared the claims; without
        // the m_registered test the id would be put back.
        if (claimed && l->m_registered && !l->hasClaimed(id)) l->m_claimed.push_back(id);
      } else if (l->hasClaimed(id)) {
        claimed = true;
        std::function<void(Touch*, Event*)> handler =
            code == EventTouch::Code::Moved   ? l->onTouchMoved
            : code == EventTouch::Code::Ended ? l->onTouchEnded
                                              : l->onTouchCancelled;
        // The claim goes before the handler runs, and also when no handler is set, since the touch
        // is over either way.
        if (code != EventTouch::Code::Moved)
          l->m_claimed.erase(std::remove(l->m_claimed.begin(), l->m_claimed.end(), id),
                             l->m_claimed.end());
        if (handler) handler(touch, &event);
      }
      // Erasing moves the next touch into slot i, so i advances only when the touch stays: with
      // {a, b} and a swallowed, b is now at 0.
      if (claimed && l->m_swallow)
        remaining.erase(remaining.begin() + static_cast<long>(i));
      else
        ++i;
    }
  }

  for (Reached& r : order) {
    if (event.isStopped() || remaining.empty()) break;
    if (r.listener->getType() != EventListener::Type::TouchAllAtOnce || !callable(r.listener.get()))
      continue;
    auto* l = static_cast<EventListenerTouchAllAtOnce*>(r.listener.get());
    EventListenerTouchAllAtOnce::Handler handler;
    switch (code) {
      case EventTouch::Code::Began:
        handler = l->onTouchesBegan;
        break;
      case EventTouch::Code::Moved:
        handler = l->onTouchesMoved;
        break;
      case EventTouch::Code::Ended:
        handler = l->onTouchesEnded;
        break;
      case EventTouch::Code::Cancelled:
        handler = l->onTouchesCancelled;
        break;
    }
    if (!handler) continue;
    Camera::setVisitingCamera(r.camera);
    event.setCurrentTarget(l->m_node);
    // Only this list is thinned by swallowing; event.getTouches() still holds every touch.
    handler(remaining, &event);
  }

  Camera::setVisitingCamera(previousCamera);
  event.setCurrentTarget(nullptr);
  order.clear();
  // A count, not a flag: a dispatch started inside a handler leaves the release to the outermost
  // one.
  if (--m_dispatching == 0) {
    std::vector<RefPtr<EventListener>> removed;
    // After the swap m_removed is already empty when the references drop, as destroying a listener
    // also destroys whatever its handlers captured.
    removed.swap(m_removed);
  }
}

}  // namespace engine
