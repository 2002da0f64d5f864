/*
 * Attaches a recording owner to a node in a running scene, sends finger events and compares the
 * lines the owner writes to a log. Touches reach the owner through a hidden child of the target,
 * so owner and target can go in either order, and both orders are tried. Attaching needs the
 * target that SetUp puts in the scene.
 */
#include "gc/TouchsNode.h"

#include <memory>

#include "gc/SceneFixture.h"

namespace {

using stationtest::Log;
using Owner = stationtest::Recording<gc::TouchsNode>;

class TouchsNodeTest : public stationtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    auto* scene = new gc::SceneBase();
    m_target = engine::Node::create();
    scene->addChild(m_target);
    director().runWithScene(scene);
    frame();
  }
  Owner* attachOwner() {
    m_owner = std::make_unique<Owner>();
    m_owner->record(&log);
    m_owner->attachment(m_target);
    return m_owner.get();
  }

  // Declared before m_owner so that it is destroyed after it: the owner keeps writing through the
  // pointer it was given.
  Log log;
  engine::Node* m_target = nullptr;
  std::unique_ptr<Owner> m_owner;
};

TEST_F(TouchsNodeTest, AFingerAlreadyDownWhenAttachedMovesNothingUntilABegin) {
  Finger early(0, 100.0f, 100.0f);
  began({&early});
  attachOwner();
  early.moveTo(120.0f, 100.0f);
  moved({&early});
  ended({&early});  // ends are always reported
  Finger next(0, 200.0f, 200.0f);
  began({&next});
  next.moveTo(210.0f, 200.0f);
  moved({&next});
  // The early finger gives no start and no move, only its end. For the next one, back is the
  // previous point minus the new one: 200 - 210 = -10.
  EXPECT_EQ(log, (Log{"end 120,100", "start 200,200", "move 210,200 back -10,0 total -10,0"}));
}

TEST_F(TouchsNodeTest, AFingerOutsideTheLastPinchEndsItWithoutAHook) {
  attachOwner();
  Finger a(0, 100.0f, 100.0f);
  Finger b(1, 200.0f, 100.0f);
  Finger c(2, 300.0f, 300.0f);
  began({&a});
  began({&b});
  began({&c});
  // Makes a and b the pinch; its own lines are then cleared.
  moved({&a, &b});
  log.clear();
  c.moveTo(310.0f, 300.0f);
  moved({&c});  // neither a nor b: the pinch is over, nothing is called
  c.moveTo(320.0f, 300.0f);
  moved({&c});
  // back covers the last step, 310 - 320 = -10, while total runs from where c went down, 300 - 320
  // = -20, so it includes the step that called nothing.
  EXPECT_EQ(log, (Log{"move 320,300 back -10,0 total -20,0"}));
}

TEST_F(TouchsNodeTest, AHiddenTargetHearsNothing) {
  attachOwner();
  m_target->setVisible(false);
  Finger f(0, 100.0f, 100.0f);
  began({&f});
  ended({&f});
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchsNodeTest, AnOwnerGoneBeforeItsTargetIsNeverCalled) {
  attachOwner();
  m_owner.reset();
  frame();
  Finger f(0, 100.0f, 100.0f);
  began({&f});
  f.moveTo(110.0f, 100.0f);
  moved({&f});
  ended({&f});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(m_target->getChildrenCount(), 1u);  // the hidden node stays with its target
}

TEST_F(TouchsNodeTest, AnOwnerOutlivesItsTargetAndAnOwnerNeverAttachedLeavesNothing) {
  attachOwner();
  m_target->removeFromParent();  // the target goes, and its hidden node with it
  m_target = nullptr;
  frame();
  Finger f(0, 100.0f, 100.0f);
  began({&f});
  ended({&f});
  EXPECT_TRUE(log.empty()) << "nothing is left to hear touches for the owner";
  m_owner.reset();  // without reaching for the node that went first
  engine::Scene* scene = director().getRunningScene();
  const size_t children = scene->getChildrenCount();
  { Owner unattached; }
  frame();
  EXPECT_EQ(scene->getChildrenCount(), children);
  EXPECT_TRUE(log.empty());
}

}  // namespace
