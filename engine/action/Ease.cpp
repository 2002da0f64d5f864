/// @file Easing curves and the action that applies them.
#include "engine/action/Ease.h"

#include <cmath>

namespace engine {
namespace {

// Bends the time of an inner action along a curve. Ease takes its duration from the inner action,
// and each update passes t through apply and hands the result to the inner action's update. The
// inner action's own step is not used, so Ease must also start and stop it. The helper functions
// hold the bounce and elastic shapes in their "out" form, and apply turns them around for the "in"
// form.
constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot: BackIn dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas with low points at 0, 0.75, 0.9375 and 0.984375. Neighbours meet at 1, so there
// is no jump: at t = 2 / 2.75 the second gives 0.25 + 0.75.
float bounceCurve(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float elasticCurve(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t;
  // create passes 0 when no parameter is given, and the formula divides by the period.
  if (period <= 0.0f) period = 0.3f;
  // A quarter-period shift makes the sine -1 at t = 0, so the curve leaves from 0.
  float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

Ease::Curve mirror(Ease::Curve c) {
  using C = Ease::Curve;
  switch (c) {
    case C::In:
      return C::Out;
    case C::Out:
      return C::In;
    case C::SineIn:
      return C::SineOut;
    case C::SineOut:
      return C::SineIn;
    case C::ExponentialIn:
      return C::ExponentialOut;
    case C::ExponentialOut:
      return C::ExponentialIn;
    case C::BackIn:
      return C::BackOut;
    case C::BackOut:
      return C::BackIn;
    case C::ElasticIn:
      return C::ElasticOut;
    case C::ElasticOut:
      return C::ElasticIn;
    case C::BounceIn:
      return C::BounceOut;
    case C::BounceOut:
      return C::BounceIn;
    default:
      return c;  // the in-out curves are their own mirror
  }
}

}  // namespace

float Ease::apply(Curve curve, float t, float param) {
  // Exact ends whatever the rounding of the formulas.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (curve) {
    case Curve::In:
      return std::pow(t, param);
    case Curve::Out:
      // A rate of 0 would divide by zero. With rate 2, t = 0.25 gives 0.5.
      return param != 0.0f ? std::pow(t, 1.0f / param) : 1.0f;
    case Curve::InOut: {
      // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5.
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * std::pow(u, param);
      return 1.0f - 0.5f * std::pow(2.0f - u, param);
    }
    case Curve::SineIn:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Curve::SineOut:
      return std::sin(t * kPi / 2.0f);
    case Curve::SineInOut:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Curve::ExponentialIn:
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Curve::ExponentialOut:
      // Exactly 1 at the end, where the formula alone stops at 1 - 2^-10.
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Curve::ExponentialInOut:
      if (t <= 0.0f || t >= 1.0f) return t;
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (t * 2.0f - 1.0f));
      return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t * 2.0f - 1.0f)));
    case Curve::BackIn:
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Curve::BackOut: {
      // Runs from -1 to 0, which turns the BackIn shape around: the overshoot comes near the end,
      // above 1.
      float u = t - 1.0f;
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Curve::ElasticIn:
      return 1.0f - elasticCurve(1.0f - t, param);
    case Curve::ElasticOut:
      return elasticCurve(t, param);
    case Curve::BounceIn:
      // Flips both time and value, so the small bounces come first.
      return 1.0f - bounceCurve(1.0f - t);
    case Curve::BounceOut:
      return bounceCurve(t);
  }
  return t;
}

Ease::Ease(Curve curve, ActionInterval* action, float param)
    : ActionInterval(action->getDuration()), m_curve(curve), m_inner(action), m_param(param) {}

Ease* Ease::create(Curve curve, ActionInterval* action, float param) {
  if (!action) return nullptr;
  return autoreleased(new Ease(curve, action, param));
}

Ease* Ease::clone() const { return create(m_curve, m_inner->clone(), m_param); }

Ease* Ease::reverse() const {
  auto* inner = dynamic_cast<ActionInterval*>(m_inner->reverse());
  return inner ? create(mirror(m_curve), inner, m_param) : nullptr;
}

void Ease::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void Ease::stop() { m_inner->stop(); }

// The value can be below 0 or above 1 and is passed on unclamped, so the inner action has to cope
// with both.
void Ease::update(float t) { m_inner->update(apply(m_curve, t, m_param)); }

}  // namespace engine
