/// @file Actions that act at once: call a function, remove the node, place, show and hide it.
#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/base/Vec.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  CallFunc* clone() const override;
  CallFunc* reverse() const override { return clone(); }
  explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}

 protected:
  void execute() override;

 private:
  std::function<void()> m_fn;
};

/// Removes the node from its parent, by default with cleanup (which stops its actions: the
/// rest of a sequence this is part of still runs in the same step).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;
  RemoveSelf* reverse() const override { return clone(); }
  explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

 protected:
  void execute() override;

 private:
  bool m_cleanup;
};

/// Sets the 2D position (z is kept).
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  Place* clone() const override;
  Place* reverse() const override { return clone(); }
  explicit Place(const Vec2& position) : m_position(position) {}

 protected:
  void execute() override;

 private:
  Vec2 m_position;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  ActionInstant* reverse() const override;

 protected:
  void execute() override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  ActionInstant* reverse() const override;

 protected:
  void execute() override;
};

}  // namespace engine
