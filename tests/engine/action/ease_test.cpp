/*
 * Checks easing curves first as plain functions of t, then wrapped around actions on a running
 * node. An ease changes the time its inner action sees, so the value may overshoot 1 or run
 * backwards, and the inner action has to follow. The node tests therefore use a sequence, where
 * going back can cross from one part into the part before.
 */
#include "engine/action/Ease.h"

#include "engine/EngineFixture.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/TransformActions.h"

namespace {

using namespace engine;
using C = Ease::Curve;

TEST(EaseCurve, ValuesAtHandWorkedPoints) {
  struct Point {
    C curve;
    float param;
    float t;
    float value;
  };
  // Worked from the formulas: InOut with rate 2 at 0.75 is 1 - 0.5 * 0.5^2 = 0.875, and BounceIn
  // at 0.5 is 1 - 0.765625. The table lists param before t, while apply() takes t first.
  const Point points[] = {
      {C::In, 2.0f, 0.5f, 0.25f},
      {C::Out, 2.0f, 0.25f, 0.5f},
      {C::InOut, 2.0f, 0.25f, 0.125f},
      {C::InOut, 2.0f, 0.75f, 0.875f},
      {C::SineOut, 0, 0.5f, 0.70710678f},
      {C::ExponentialOut, 0, 0.5f, 1.0f - 0.03125f},
      {C::ExponentialOut, 0, 1.0f, 1.0f},  // the formula alone stops short of 1
      {C::BackOut, 0, 0.5f, 1.0876975f},
      {C::BackIn, 0, 0.5f, -0.0876975f},
      {C::ElasticOut, 0.3f, 0.5f, 1.015625f},
      {C::BounceOut, 0, 0.5f, 0.765625f},
      {C::BounceOut, 0, 0.75f, 0.97265625f},
      {C::BounceIn, 0, 0.5f, 0.234375f},
  };
  for (const Point& p : points)
    EXPECT_NEAR(Ease::apply(p.curve, p.t, p.param), p.value, 2e-6f)
        << static_cast<int>(p.curve) << " at " << p.t;
  for (C c : {C::In, C::InOut, C::SineInOut, C::ExponentialInOut, C::BackIn, C::ElasticIn,
              C::BounceOut}) {
    // Exact equality, because an action must start and land precisely on its end values.
    EXPECT_EQ(Ease::apply(c, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(Ease::apply(c, 1.0f, 2.0f), 1.0f);
  }
}

class EaseTest : public enginetest::EngineTest {};

TEST_F(EaseTest, ABounceOverASequenceRemapsTheWholeSequenceEvenBackwards) {
  Scene* scene = runScene();
  Node* n = Node::create();
  scene->addChild(n);
  // 1.8 s up to 1.2, then 0.2 s down to 1.0; the bounce falls back below the split at 0.9.
  n->runAction(Ease::bounceOut(
      Sequence::create({ScaleTo::create(1.8f, 1.2f), ScaleTo::create(0.2f, 1.0f)})));
  for (int i = 1; i <= 16; ++i) {
    frame(0.125f);
    float t = i / 16.0f;
    // Maps the eased value onto the 2 s of the sequence. At t = 6/16 the bounce gives 0.9697, or
    // 1.94 s, in the second part; at 7/16 it gives 0.8381, or 1.68 s, back in the first.
    float time = Ease::apply(C::BounceOut, t, 0) * 2.0f;
    float expected = time < 1.8f ? 1.0f + 0.2f * time / 1.8f : 1.2f - 0.2f * (time - 1.8f) / 0.2f;
    EXPECT_NEAR(n->getScale(), expected, 1e-4f) << "t = " << t;
  }
  EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
}

// Reversing turns the action round and swaps Out for In, as In(t) = 1 - Out(1 - t). Run after the
// original, it brings the node from 90 degrees back to 0.
TEST_F(EaseTest, ReverseMirrorsTheCurveOverTheReversedAction) {
  Scene* scene = runScene();
  Ease* e = Ease::backOut(RotateBy::create(1.0f, 90.0f));
  Ease* r = e->reverse();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->getCurve(), C::BackIn);
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(Sequence::create({e, r}));
  frame(1.0f);
  EXPECT_NEAR(n->getRotation(), 90.0f, 1e-4f);
  frame(1.0f);
  EXPECT_NEAR(n->getRotation(), 0.0f, 1e-4f);
}

}  // namespace
