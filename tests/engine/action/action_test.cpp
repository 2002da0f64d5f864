/*
 * Runs actions on nodes of a live scene, steps the director by fixed frame times and compares
 * position, rotation, colour or opacity with values worked out by hand. Starting an action changes
 * nothing by itself; the frames that follow drive it, so the tests count frames to know how far an
 * action has come. Frame times such as 0.25 and 0.125 are exact in binary, so their sums hit a
 * duration without rounding. Later tests cover pausing, cleanup, changes made from inside a
 * callback, and actions defined outside the engine.
 */
#include "engine/action/Action.h"

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/action/ActionTween.h"
#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Log;

class ActionTest : public EngineTest {
 protected:
  /// A node in the running scene, so that its actions advance.
  Node* runningNode() {
    // The scene is made on first use and shared by later nodes of the same test, so two nodes
    // advance in the same frames.
    if (!m_scene) m_scene = runScene();
    Node* n = Node::create();
    m_scene->addChild(n);
    return n;
  }
  Scene* m_scene = nullptr;
};

// The first frame counts in full: 0.25 s of the way from x = 100 to 0 gives 75, not 100. The
// action is dropped in the frame that reaches its end.
TEST_F(ActionTest, IntervalsAdvanceFromTheNextUpdateAndEndExactly) {
  Node* n = runningNode();
  n->setPosition(100, 0);
  n->runAction(MoveTo::create(1.0f, Vec2(0, 40)));
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  const float xs[] = {75, 50, 25, 0};
  const float ys[] = {10, 20, 30, 40};
  for (int i = 0; i < 4; ++i) {
    frame(0.25f);
    EXPECT_FLOAT_EQ(n->getPositionX(), xs[i]) << i;
    EXPECT_FLOAT_EQ(n->getPositionY(), ys[i]) << i;
  }
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroDurationActionsActInTheirFirstStep) {
  Node* n = runningNode();
  n->setColor(Color3B::WHITE);
  n->runAction(TintTo::create(0.0f, Color3B::BLACK));
  EXPECT_EQ(n->getColor(), Color3B::WHITE);
  // A frame of no length is enough, since a zero duration is complete at the first step whatever
  // the time passed.
  frame(0.0f);
  EXPECT_EQ(n->getColor(), Color3B::BLACK);
}

// Two jumps in 1 s last 0.5 s each, with tops at 1/4 and 3/4. Entry i of the path is taken at t =
// (i + 1) / 8, so path[1] is the first top, with x = 10 - 10 / 4 = 7.5.
TEST_F(ActionTest, JumpsRiseByHeightBetweenLandings) {
  Node* n = runningNode();
  n->setPosition(10, 0);
  n->runAction(JumpBy::create(1.0f, Vec2(-10, 0), 1.0f, 2));
  std::vector<Vec2> path;
  for (int i = 0; i < 8; ++i) {
    frame(0.125f);
    path.push_back(n->getPosition());
  }
  EXPECT_FLOAT_EQ(path[1].y, 1.0f);  // t = 1/4: the top of the first jump
  EXPECT_FLOAT_EQ(path[1].x, 7.5f);
  EXPECT_FLOAT_EQ(path[3].y, 0.0f);  // t = 1/2: landing
  EXPECT_FLOAT_EQ(path[5].y, 1.0f);
  EXPECT_EQ(path[7], Vec2(0, 0));
}

// Both moves write the same position, so each must add only its step since the last frame. Half
// way the node is at (5, 10), the outside move makes it (105, 10), and the second half adds (5,
// 10) again. Writing start plus offset would lose the 100.
TEST_F(ActionTest, MovesInASpawnAddUpAndFollowOutsideMoves) {
  Node* n = runningNode();
  n->runAction(
      Spawn::create({MoveBy::create(1.0f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(0, 20))}));
  frame(0.5f);
  n->setPosition(n->getPosition() + Vec2(100, 0));  // moved by other means midway
  frame(0.5f);
  EXPECT_EQ(n->getPosition(), Vec2(110, 20));
}

TEST_F(ActionTest, RotateToTakesTheShortWayAndRepeatForeverCarriesOvershoot) {
  Node* n = runningNode();
  n->setRotation(350);
  n->runAction(RotateTo::create(1.0f, 10.0f));
  frame(0.5f);
  EXPECT_NEAR(std::fmod(n->getRotation(), 360.0f), 0.0f, 1e-3f);
  frame(0.5f);
  EXPECT_NEAR(n->getRotation(), 370.0f, 1e-3f);  // +20, not -340

  Node* dome = runningNode();
  dome->runAction(RepeatForever::create(RotateBy::create(1.0f, Vec3(0, 90, 0))));
  // The two frames make 1.5 s. The first turn ends at 90 degrees with 0.5 s left over, which the
  // next turn uses for another 45; dropping it would leave 90.
  frame(0.75f);
  frame(0.75f);
  EXPECT_NEAR(dome->getRotation3D().y, 135.0f, 1e-3f);
  EXPECT_EQ(dome->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SequenceRunsItsTrailingInstantsInTheLastStepEvenAfterRemoveSelf) {
  Node* n = runningNode();
  Log calls;
  n->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), RemoveSelf::create(),
                                 CallFunc::create([&] { calls.push_back("continue"); }),
                                 CallFunc::create([&] { calls.push_back("again"); })}));
  frame(0.25f);
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(n->getParent(), nullptr);
  // This frame ends the move, removes the node and still makes both calls, in list order. The node
  // is not read afterwards, as the scene no longer holds it.
  frame(0.25f);
  EXPECT_EQ(calls, (Log{"continue", "again"}));
}

TEST_F(ActionTest, ACallAtTimeZeroOfASpawnFiresWhenTheSpawnStarts) {
  Node* n = runningNode();
  int calls = 0;
  n->runAction(Spawn::create({CallFunc::create([&] { ++calls; }), DelayTime::create(1.0f)}));
  frame(0.0f);
  EXPECT_EQ(calls, 1);
  // The spawn goes on for its full second, and the finished call must not fire again with its
  // later steps.
  frame(1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
  Node* n = runningNode();
  int calls = 0;
  auto* blink = Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })});
  n->runAction(Repeat::create(blink, 3));
  // Three rounds of 0.25 s take six of these frames; the other four would show a fourth call.
  for (int i = 0; i < 10; ++i) frame(0.125f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsPauseWithTheNodeAndEndWithItsCleanup) {
  Node* n = runningNode();
  n->runAction(FadeOut::create(1.0f));
  n->pause();
  frame(0.5f);
  EXPECT_EQ(n->getOpacity(), 255);
  n->resume();
  // The paused half second does not count, so the fade is only half done: 255 / 2 rounds to 128.
  frame(0.5f);
  EXPECT_EQ(n->getOpacity(), 128);
  // A node outside the running scene does not advance its actions.
  Node* loose = Node::create();
  // No parent holds this node, so the test keeps its own reference across the frame until
  // release().
  loose->retain();
  loose->runAction(FadeOut::create(1.0f));
  frame(0.5f);
  EXPECT_EQ(loose->getOpacity(), 255);
  loose->cleanup();
  EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
  loose->release();
  // Removal drops the scene's reference; this one keeps the node alive for the count below.
  RefPtr<Node> keep(n);
  n->runAction(FadeOut::create(1.0f));
  n->removeFromParent();  // with cleanup
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The callback stops the list that its own sequence is running in, then adds a fade. One action
// remains, the fade, and it gets none of the current frame's time: after the next 0.5 s the
// opacity is 128, not 0.
TEST_F(ActionTest, StoppingAndRunningFromInsideACallbackTakesEffectAtOnce) {
  Node* n = runningNode();
  n->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(100, 0))));
  n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([n] {
                                   n->stopAllActions();
                                   n->runAction(FadeTo::create(1.0f, 0));
                                 })}));
  frame(0.5f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  float x = n->getPositionX();
  frame(0.5f);
  EXPECT_EQ(n->getPositionX(), x);
  EXPECT_EQ(n->getOpacity(), 128);
}

/// A user action in the shape the game writes them: start, update(t), clone, reverse.
class Hop : public ActionInterval {
 public:
  Hop(float duration, float height, std::vector<float>* ts)
      : ActionInterval(duration), m_height(height), m_ts(ts) {}
  static Hop* create(float duration, float height, std::vector<float>* ts) {
    return autoreleased(new Hop(duration, height, ts));
  }
  // Copies and reversals share the pointer to the record, so their steps land in one vector, which
  // the caller owns and must keep alive while they run.
  Hop* clone() const override { return create(getDuration(), m_height, m_ts); }
  Hop* reverse() const override { return create(getDuration(), -m_height, m_ts); }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so a reversed hop in a sequence sets out from the height
    // where the first one ended.
    m_startY = target->getPositionY();
  }
  void update(float t) override {
    m_ts->push_back(t);
    m_target->setPositionY(m_startY + m_height * t);
  }

 private:
  float m_height;
  std::vector<float>* m_ts;
  float m_startY = 0.0f;
};

// Four frames give five updates, because the second one both ends the hop at t = 1 and starts its
// reverse. The height goes to 8 and back to 0.
TEST_F(ActionTest, CustomIntervalActionsAreDrivenLikeBuiltInOnes) {
  Node* n = runningNode();
  std::vector<float> ts;
  Hop* hop = Hop::create(0.5f, 8.0f, &ts);
  n->runAction(Sequence::create({hop, hop->reverse()}));
  for (int i = 0; i < 4; ++i) frame(0.25f);
  // The reverse starts in the step that ends the hop, at t = 0.
  EXPECT_EQ(ts, (std::vector<float>{0.5f, 1.0f, 0.0f, 0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(n->getPositionY(), 0.0f);
}

TEST_F(ActionTest, TweenFeedsTheKeyedValueToItsDelegate) {
  // The tween hands its values to its target, so the target has to be both a node and a delegate.
  struct Zoomable : public Node, public ActionTweenDelegate {
    std::vector<std::pair<float, std::string>> seen;
    void updateTweenAction(float value, const std::string& key) override {
      seen.emplace_back(value, key);
    }
  };
  if (!m_scene) m_scene = runScene();
  auto* z = makeAutoreleased<Zoomable>();
  m_scene->addChild(z);
  z->runAction(ActionTween::create(1.0f, "zoomScale", 1.0f, 3.0f));
  frame(0.5f);
  frame(0.5f);
  EXPECT_EQ(z->seen, (decltype(z->seen){{2.0f, "zoomScale"}, {3.0f, "zoomScale"}}));
}

}  // namespace
