/// @file An action that drives a named value of its node from one number to another.
#pragma once

#include <string>

#include "engine/action/Action.h"

namespace engine {

/// Implemented by nodes that take tweened values; a target that does not is left alone.
class ActionTweenDelegate {
 public:
  virtual ~ActionTweenDelegate() = default;
  virtual void updateTweenAction(float value, const std::string& key) = 0;
};

class ActionTween : public ActionInterval {
 public:
  static ActionTween* create(float duration, const std::string& key, float from, float to);

  ActionTween* clone() const override;
  ActionTween* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  ActionTween(float duration, const std::string& key, float from, float to)
      : ActionInterval(duration), m_key(key), m_from(from), m_to(to) {}

 private:
  std::string m_key;
  float m_from;
  float m_to;
  ActionTweenDelegate* m_delegate = nullptr;
};

}  // namespace engine
