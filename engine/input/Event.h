/// @file Events handed to listeners: the touch event and its base.
#pragma once

#include <vector>

namespace engine {

class Node;
class Touch;

class Event {
 public:
  enum class Type { Touch };

  virtual ~Event() = default;
  Type getType() const { return m_type; }
  /// No further listener gets this event.
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }
  /// The node of the listener being called.
  Node* getCurrentTarget() const { return m_currentTarget; }
  void setCurrentTarget(Node* node) { m_currentTarget = node; }

 protected:
  explicit Event(Type type) : m_type(type) {}

 private:
  Type m_type;
  bool m_stopped = false;
  Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
 public:
  enum class Code { Began, Moved, Ended, Cancelled };

  EventTouch(Code code, std::vector<Touch*> touches)
      : Event(Type::Touch), m_code(code), m_touches(std::move(touches)) {}
  Code getEventCode() const { return m_code; }
  const std::vector<Touch*>& getTouches() const { return m_touches; }

 private:
  Code m_code;
  std::vector<Touch*> m_touches;
};

}  // namespace engine
