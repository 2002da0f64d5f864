/// @file Actions that move a node: straight, in jumps, and along a cubic Bezier curve.
///
/// They add to whatever else moves the node meanwhile: movement by other means (another action
/// in the same spawn, a direct setPosition) since the last update is carried along, so two moves
/// in a spawn sum up. The 2D forms leave z alone.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Vec.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  static MoveBy* create(float duration, const Vec3& delta);

  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  MoveBy(float duration, const Vec3& delta, bool is3D)
      : ActionInterval(duration), m_delta(delta), m_is3D(is3D) {}

 protected:
  Vec3 m_delta;
  bool m_is3D;
  Vec3 m_start;
  Vec3 m_previous;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  static MoveTo* create(float duration, const Vec3& position);

  MoveTo* clone() const override;
  /// No reverse: the start is only known once running.
  MoveBy* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

  MoveTo(float duration, const Vec3& end, bool is3D) : MoveBy(duration, Vec3(), is3D), m_end(end) {}

 private:
  Vec3 m_end;
};

/// Height above the straight path is height * 4 f (1 - f) with f the fraction of the current
/// jump, so the node touches the path between jumps and ends on the target.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

  JumpBy* clone() const override;
  JumpBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  JumpBy(float duration, const Vec2& delta, float height, int jumps)
      : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}

 protected:
  Vec2 m_delta;
  float m_height;
  int m_jumps;
  Vec2 m_start;
  Vec2 m_previous;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

  JumpTo* clone() const override;
  JumpBy* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

  JumpTo(float duration, const Vec2& end, float height, int jumps)
      : JumpBy(duration, Vec2(), height, jumps), m_end(end) {}

 private:
  Vec2 m_end;
};

struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

/// A cubic curve from the start through the two control points to the end, all relative to
/// the start.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);

  BezierBy* clone() const override;
  BezierBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  BezierBy(float duration, const BezierConfig& config)
      : ActionInterval(duration), m_config(config) {}

 protected:
  BezierConfig m_config;
  Vec2 m_start;
  Vec2 m_previous;
};

/// As BezierBy with the points given in the parent's space.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);

  BezierTo* clone() const override;
  BezierBy* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

  BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), m_to(config) {}

 private:
  BezierConfig m_to;
};

}  // namespace engine
