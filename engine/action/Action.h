/// @file Actions: timed changes of a node, stepped by the action manager every frame.
///
/// runAction starts an action on its node at once (start values are read then); the action
/// advances from the next scheduler update on. An interval action of duration d reaches
/// update(1) in the first step whose summed dt reaches d; a zero-duration action and an instant
/// do all their work in their first step.
///
/// A custom action derives from ActionInterval and overrides startWithTarget (calling the
/// base), update(t) with t in [0, 1], clone() and reverse(). Easing may drive update() with t
/// moving backwards or, for a moment, outside [0, 1].
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  /// A fresh, autoreleased copy that has not started.
  virtual Action* clone() const = 0;
  /// An autoreleased action undoing this one, or null when there is none.
  virtual Action* reverse() const { return nullptr; }

  virtual void startWithTarget(Node* target) { m_target = target; }
  /// Called when the action is removed or has finished.
  virtual void stop() {}
  virtual void step(float dt) = 0;
  virtual void update(float /*t*/) {}
  virtual bool isDone() const = 0;

  Node* getTarget() const { return m_target; }
  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }

 protected:
  Action() = default;
  /// The target is kept after stop(): a sequence may still be finishing its step.
  Node* m_target = nullptr;

 private:
  int m_tag = INVALID_TAG;
};

/// An action with a known duration: the parts of sequences, spawns and repeats.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return m_duration; }
  /// Time gathered since the start (0 for instants).
  virtual float getElapsed() const { return 0.0f; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  explicit FiniteTimeAction(float duration) : m_duration(duration > 0.0f ? duration : 0.0f) {}
  float m_duration;
};

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return m_stepped && m_elapsed >= m_duration; }
  float getElapsed() const override { return m_elapsed; }
  ActionInterval* clone() const override = 0;

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

 private:
  float m_elapsed = 0.0f;
  bool m_stepped = false;
};

/// Does its work once, in its first update after each start.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void update(float t) override;
  bool isDone() const override { return m_fired; }
  ActionInstant* clone() const override = 0;

 protected:
  ActionInstant() : FiniteTimeAction(0.0f) {}
  virtual void execute() = 0;

 private:
  bool m_fired = false;
};

}  // namespace engine
