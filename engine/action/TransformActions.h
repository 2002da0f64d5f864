/// @file Actions that scale and rotate a node.
///
/// Rotations are in degrees: the 2D forms act on the node's clockwise 2D rotation (its z roll),
/// the 3D forms on its Euler angles. RotateTo takes the short way round on each axis, so
/// turning from 350 to 10 degrees moves by +20, not -340.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Vec.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  /// All three axes.
  static ScaleTo* create(float duration, float scale);
  /// x and y; z keeps its value.
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  static ScaleTo* create(float duration, const Vec3& scale);

  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  ScaleTo(float duration, const Vec3& end, bool keepZ)
      : ActionInterval(duration), m_end(end), m_keepZ(keepZ) {}

 protected:
  Vec3 m_end;
  bool m_keepZ;
  Vec3 m_start;
  Vec3 m_delta;
};

/// Multiplies the scale by the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);

  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;

  ScaleBy(float duration, const Vec3& factor, bool keepZ) : ScaleTo(duration, factor, keepZ) {}
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  static RotateBy* create(float duration, const Vec3& degrees);

  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  RotateBy(float duration, const Vec3& delta, bool is3D)
      : ActionInterval(duration), m_delta(delta), m_is3D(is3D) {}

 protected:
  Vec3 m_delta;
  bool m_is3D;
  Vec3 m_start;
};

class RotateTo : public RotateBy {
 public:
  static RotateTo* create(float duration, float degrees);
  static RotateTo* create(float duration, const Vec3& degrees);

  RotateTo* clone() const override;
  /// No reverse: the turn is only known once running.
  RotateBy* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

  RotateTo(float duration, const Vec3& end, bool is3D)
      : RotateBy(duration, Vec3(), is3D), m_end(end) {}

 private:
  Vec3 m_end;
};

}  // namespace engine
