/// @file Actions built from other actions: delay, sequence, spawn, repeat, repeat forever.
///
/// A sequence runs its parts one after another; when a step ends a part, the next part starts
/// in the same step, so instants at the end of a sequence all run in its last step. Under an
/// easing the sequence's time may move backwards; the parts already passed are then updated
/// back, instants excepted (an instant runs once per start). A spawn runs its parts side by
/// side; a zero-duration part of a spawn runs when the spawn starts.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  DelayTime* reverse() const override;
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

class Sequence : public ActionInterval {
 public:
  /// Null when the list is empty or holds a null.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

  Sequence* clone() const override;
  /// The reversed parts in reverse order; null if a part has no reverse.
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override = default;

 private:
  static float total(const std::vector<FiniteTimeAction*>& actions);

  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  std::vector<float> m_ends;  // end time of each part
  std::vector<char> m_started;
  std::vector<char> m_finished;
  int m_current = -1;
};

class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

  Spawn* clone() const override;
  /// Each part reversed, the shorter ones delayed so that all end together.
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override = default;

 private:
  static float longest(const std::vector<FiniteTimeAction*>& actions);

  std::vector<RefPtr<FiniteTimeAction>> m_actions;
};

class Repeat : public ActionInterval {
 public:
  /// Null for a null action.
  static Repeat* create(FiniteTimeAction* action, unsigned times);

  Repeat* clone() const override;
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  Repeat(FiniteTimeAction* action, unsigned times);
  ~Repeat() override = default;

 private:
  RefPtr<FiniteTimeAction> m_inner;
  unsigned m_times;
  unsigned m_completed = 0;
};

/// Never done; a time overshoot at the end of a round carries into the next round. A
/// zero-duration action repeats once per step.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);

  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

  explicit RepeatForever(FiniteTimeAction* action);
  ~RepeatForever() override = default;

 private:
  RefPtr<FiniteTimeAction> m_inner;
};

}  // namespace engine
