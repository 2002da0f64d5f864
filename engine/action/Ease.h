/// @file Easing: an action whose inner action's time runs along a curve.
///
/// The curve remaps the normalised time of the whole inner action, which may be a sequence or a
/// spawn: a bounce over a two-part sequence bounces the pair, not each part. Some curves leave
/// [0, 1] for a while (back, elastic) or move backwards (bounce); every curve is 0 at 0 and 1
/// at 1.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Ease : public ActionInterval {
 public:
  enum class Curve {
    In,     // t^rate
    Out,    // t^(1/rate)
    InOut,  // t^rate on each half, mirrored
    SineIn,
    SineOut,  // sin(t pi/2)
    SineInOut,
    ExponentialIn,
    ExponentialOut,  // 1 - 2^(-10 t)
    ExponentialInOut,
    BackIn,  // overshoot 1.70158
    BackOut,
    ElasticIn,  // param: period
    ElasticOut,
    BounceIn,
    BounceOut,
  };

  /// The curve's value at t; param is the rate or the period where the curve has one.
  static float apply(Curve curve, float t, float param);

  /// Null for a null action.
  static Ease* create(Curve curve, ActionInterval* action, float param = 0.0f);
  static Ease* in(ActionInterval* action, float rate) { return create(Curve::In, action, rate); }
  static Ease* out(ActionInterval* action, float rate) { return create(Curve::Out, action, rate); }
  static Ease* inOut(ActionInterval* action, float rate) {
    return create(Curve::InOut, action, rate);
  }
  static Ease* sineIn(ActionInterval* action) { return create(Curve::SineIn, action); }
  static Ease* sineOut(ActionInterval* action) { return create(Curve::SineOut, action); }
  static Ease* sineInOut(ActionInterval* action) { return create(Curve::SineInOut, action); }
  static Ease* exponentialIn(ActionInterval* action) {
    return create(Curve::ExponentialIn, action);
  }
  static Ease* exponentialOut(ActionInterval* action) {
    return create(Curve::ExponentialOut, action);
  }
  static Ease* exponentialInOut(ActionInterval* action) {
    return create(Curve::ExponentialInOut, action);
  }
  static Ease* backIn(ActionInterval* action) { return create(Curve::BackIn, action); }
  static Ease* backOut(ActionInterval* action) { return create(Curve::BackOut, action); }
  static Ease* elasticIn(ActionInterval* action, float period = 0.3f) {
    return create(Curve::ElasticIn, action, period);
  }
  static Ease* elasticOut(ActionInterval* action, float period = 0.3f) {
    return create(Curve::ElasticOut, action, period);
  }
  static Ease* bounceIn(ActionInterval* action) { return create(Curve::BounceIn, action); }
  static Ease* bounceOut(ActionInterval* action) { return create(Curve::BounceOut, action); }

  Ease* clone() const override;
  /// The mirrored curve over the reversed inner action; null if that has no reverse.
  Ease* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  Ease(Curve curve, ActionInterval* action, float param);
  ~Ease() override = default;

  Curve getCurve() const { return m_curve; }
  ActionInterval* getInnerAction() const { return m_inner.get(); }

 private:
  Curve m_curve;
  RefPtr<ActionInterval> m_inner;
  float m_param;
};

}  // namespace engine
