/// @file Hands touch events to the listeners of the running scene, topmost first.
///
/// Order: camera by camera, from the last drawn to the first; within a camera, the listeners of
/// nodes drawn by it, highest global z first, then in reverse drawing order (what is drawn on
/// top hears first). Each listener is called at most once per event, with the camera it was
/// reached through as the visiting camera. One-by-one listeners go first, then all-at-once
/// listeners with the touches nobody swallowed. Listeners of nodes outside the running scene
/// are paused. A listener removed during a dispatch is skipped from then on and released
/// afterwards; one added during a dispatch first hears the next event.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Camera;
class EventListener;
class EventTouch;
class Node;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  /// Retains the listener. A listener can be registered once.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* node);
  void resumeEventListenersForTarget(Node* node);

  /// While disabled (during scene transitions) touch events go nowhere.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  void dispatchTouchEvent(EventTouch& event);

 private:
  struct Reached {
    RefPtr<EventListener> listener;
    const Camera* camera;
  };

  std::vector<Reached> orderFor(Node* scene) const;
  void unregister(EventListener* listener);
  static bool callable(const EventListener* listener);
  void forgetTouches(const EventTouch& event);

  std::vector<RefPtr<EventListener>> m_listeners;
  std::unordered_map<const Node*, std::vector<EventListener*>> m_byNode;
  std::vector<RefPtr<EventListener>> m_removed;  // kept until no dispatch runs
  int m_dispatching = 0;
  bool m_enabled = true;
};

}  // namespace engine
