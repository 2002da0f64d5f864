/// @file Touch listeners: one touch at a time (claims and swallowing), or all touches at once.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class EventDispatcher;
class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce };

  Type getType() const { return m_type; }
  /// A disabled listener is skipped (it stays registered).
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  /// The node it was registered for; null once removed.
  Node* getAssociatedNode() const { return m_node; }
  bool isRegistered() const { return m_registered; }

 protected:
  explicit EventListener(Type type) : m_type(type) {}

 private:
  friend class EventDispatcher;

  Type m_type;
  bool m_enabled = true;
  bool m_paused = true;  // while its node is not in the running scene
  bool m_registered = false;
  Node* m_node = nullptr;
};

/// Each touch goes to the listener whose began returned true ("claims" it), and then only
/// to claimants. A swallowing claimant keeps the touch from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

  void setSwallowTouches(bool swallow) { m_swallow = swallow; }
  bool isSwallowTouches() const { return m_swallow; }
  bool hasClaimed(int touchId) const;

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  std::vector<int> m_claimed;
  bool m_swallow = false;
};

/// Gets every touch of an event that no one-by-one listener swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static EventListenerTouchAllAtOnce* create();
  EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}

  using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
  Handler onTouchesBegan;
  Handler onTouchesMoved;
  Handler onTouchesEnded;
  Handler onTouchesCancelled;
};

}  // namespace engine
