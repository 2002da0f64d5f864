/*
 * Checks which listeners hear a touch and in what order, how claiming and swallowing cut others
 * off, and what happens when listeners or nodes come and go during a dispatch. Touches enter
 * through the view, which turns host ids and frame pixels into touches and hands them to the
 * director's dispatcher. The handlers record what they hear in the fixture's log or a local list,
 * and the tests compare that record, order included.
 */
#include "engine/EngineFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Camera.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::Log;

class TouchTest : public EngineTest {
 protected:
  // The scene has to be running before a test adds nodes, because listeners of nodes outside the
  // running scene hear nothing.
  void SetUp() override {
    EngineTest::SetUp();
    m_scene = runScene();
  }
  static View* view() { return director().getView(); }
  /// Frame pixels with y down; the null view maps them 1:1 onto the 960 x 640 design.
  static void begin(intptr_t id, float x, float y) { view()->handleTouchesBegin(1, &id, &x, &y); }
  static void move(intptr_t id, float x, float y) { view()->handleTouchesMove(1, &id, &x, &y); }
  static void end(intptr_t id, float x, float y) { view()->handleTouchesEnd(1, &id, &x, &y); }
  static EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

  /// A node in the scene with a one-by-one listener that logs "<name>:<phase>".
  EventListenerTouchOneByOne* oneByOne(const std::string& name, Node* node, bool claims,
                                       bool swallows) {
    // The listener is autoreleased; once added, the dispatcher's reference keeps it alive past the
    // frame, so the returned pointer holds only while it stays registered.
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallows);
    l->onTouchBegan = [this, name, claims](Touch*, Event*) {
      log.push_back(name + ":began");
      // The answer decides the rest of the touch: moved and ended go only to a listener that
      // returned true here.
      return claims;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  // The result is owned by the parent (and by the pool until the next drain), so a test must not
  // use it after both have let go.
  Node* child(Node* parent, int z = 0) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
  }

  Scene* m_scene = nullptr;
};

TEST_F(TouchTest, WhatIsDrawnOnTopHearsFirst) {
  Node* below = child(m_scene);
  Node* above = child(m_scene, 5);
  Node* inner = child(below, 9);  // on top of its parent, under "above"
  Node* global = child(below, -1);
  // The global order outranks the tree: the node is drawn over everything here, although its local
  // z of -1 puts it behind its own parent.
  global->setGlobalZOrder(1.0f);
  oneByOne("below", below, false, false);
  oneByOne("above", above, false, false);
  oneByOne("inner", inner, false, false);
  oneByOne("global", global, false, false);
  begin(0, 10, 10);
  EXPECT_EQ(log, (Log{"global:began", "above:began", "inner:began", "below:began"}));
}

TEST_F(TouchTest, ASwallowingClaimKeepsTheTouchFromEveryoneBelow) {
  oneByOne("low", child(m_scene, 0), true, false);
  // "top" claims without swallowing, so the touch goes on to "mid", whose swallowing claim ends it
  // before "low".
  oneByOne("mid", child(m_scene, 1), true, true);
  oneByOne("top", child(m_scene, 2), true, false);
  auto* all = EventListenerTouchAllAtOnce::create();
  all->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log.push_back("all"); };
  // This node is the topmost of all, yet its listener hears nothing: one-by-one listeners are
  // served first, and a swallowed touch never gets to the all-at-once ones.
  dispatcher().addEventListenerWithSceneGraphPriority(all, child(m_scene, 3));
  begin(0, 10, 10);
  move(0, 20, 10);
  end(0, 20, 10);
  EXPECT_EQ(log,
            (Log{"top:began", "mid:began", "top:moved", "mid:moved", "top:ended", "mid:ended"}));
  log.clear();
  begin(1, 10, 10);  // "mid" was released, so the next finger can be claimed anew
  EXPECT_EQ(log, (Log{"top:began", "mid:began"}));
}

TEST_F(TouchTest, UnclaimedTouchesReachAllAtOnceListeners) {
  // Swallowing counts only together with a claim. This listener returns false, so the touches pass
  // on in spite of the flag.
  oneByOne("looker", child(m_scene, 1), false, true);
  auto* all = EventListenerTouchAllAtOnce::create();
  std::vector<int> ids;
  all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
    for (Touch* t : touches) ids.push_back(t->getId());
  };
  dispatcher().addEventListenerWithSceneGraphPriority(all, m_scene);
  intptr_t hostIds[2] = {700, 701};
  float xs[2] = {1, 2}, ys[2] = {1, 2};
  view()->handleTouchesBegin(2, hostIds, xs, ys);
  // The host's ids 700 and 701 are replaced by small ones, counted from 0 in the order the fingers
  // went down.
  EXPECT_EQ(ids, (std::vector<int>{0, 1}));
}

TEST_F(TouchTest, ListenersRemovedOrAddedDuringADispatchAreSkippedUntilTheNextEvent) {
  Node* a = child(m_scene, 3);
  Node* b = child(m_scene, 2);
  Node* c = child(m_scene, 1);
  auto* remover = EventListenerTouchOneByOne::create();
  EventListenerTouchOneByOne* victim = oneByOne("b", b, false, false);
  oneByOne("c", c, false, false);
  EventListenerTouchOneByOne* added = nullptr;
  remover->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("a:began");
    // The handler being run belongs to this listener, and the lines below still use its captures.
    // The dispatcher must therefore keep the listener alive until the dispatch is over.
    dispatcher().removeEventListener(remover);
    dispatcher().removeEventListener(victim);
    if (!added) added = oneByOne("new", child(m_scene, 9), false, false);
    return false;
  };
  // Keeps the victim alive after its removal, so that its state and count can still be read below.
  RefPtr<EventListener> watch(victim);
  dispatcher().addEventListenerWithSceneGraphPriority(remover, a);
  frame();  // the pool lets go of the listeners
  begin(0, 1, 1);
  // "b" was removed before its turn came. "new" sits at z 9, ahead of all others, but joined too
  // late for this event.
  EXPECT_EQ(log, (Log{"a:began", "c:began"}));
  EXPECT_FALSE(victim->isRegistered());
  EXPECT_EQ(victim->getReferenceCount(), 1u);  // released after the dispatch: only ours is left
  log.clear();
  // Nobody claimed the touch, so its end logs nothing; it only frees the finger for the next
  // begin.
  end(0, 1, 1);
  begin(0, 1, 1);
  EXPECT_EQ(log, (Log{"new:began", "c:began"}));
}

TEST_F(TouchTest, ANodeThatRemovesItselfInItsHandlerLeavesTheDispatchIntact) {
  Node* panel = child(m_scene, 2);
  frame();  // the pool lets go: the scene holds the panel's only reference
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&, panel](Touch*, Event*) {
    panel->removeFromParent();  // destroys the panel and its listener registration
    // Logging after the removal shows that the handler and its captures outlive the panel. "under"
    // still hears the touch, since this listener claims but doesn't swallow.
    log.push_back("panel:began");
    return true;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(l, panel);
  oneByOne("under", child(m_scene, 1), false, false);
  begin(0, 1, 1);
  EXPECT_EQ(log, (Log{"panel:began", "under:began"}));
  EXPECT_EQ(m_scene->getChildrenCount(), 2u);  // the camera and "under"
}

TEST_F(TouchTest, ListenersOfNodesOutsideTheRunningSceneAreSilent) {
  Node* loose = Node::create();
  // Our own reference, given back at the end of the test; without it only the pool would hold this
  // parentless node.
  loose->retain();
  oneByOne("loose", loose, true, false);
  Node* leaving = child(m_scene);
  oneByOne("leaving", leaving, true, false);
  leaving->removeFromParent(false);
  begin(0, 1, 1);
  EXPECT_TRUE(log.empty());
  m_scene->addChild(loose);
  // Lifts finger 0 first, so that the begin after it counts as a new touch.
  end(0, 1, 1);
  begin(0, 1, 1);
  EXPECT_EQ(log, (Log{"loose:began"}));
  loose->release();
}

TEST_F(TouchTest, EachListenerHearsThroughTheTopmostCameraThatDrawsItsNode) {
  Camera* camera3d = Camera::createPerspective(45, 1.5f, 0.1f, 300);
  camera3d->setCameraFlag(CameraFlag::USER1);
  m_scene->addChild(camera3d);
  Node* world = child(m_scene);
  world->setCameraMask(2);
  Node* model = child(world);
  Node* hiddenParent = child(world);
  hiddenParent->setVisible(false);
  Node* hiddenModel = child(hiddenParent);
  std::vector<std::pair<std::string, bool>> heard;
  auto listen = [&](const std::string& name, Node* node) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, name, node](Touch*, Event*) {
      EXPECT_TRUE(node->isVisitableByVisitingCamera()) << name;
      // Being hidden doesn't silence a listener: "hidden" is called as well and learns only from
      // this query that its node can't be seen. A handler that cares has to ask.
      heard.emplace_back(name, node->isVisibleToVisitingCamera());
      return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
  };
  // Both sit under the same parent at z 0, and the hidden branch was added after the model. It
  // ranks as drawn later and is therefore heard before it.
  listen("model", model);
  listen("hidden", hiddenModel);
  listen("ui", child(m_scene, 1));
  begin(0, 1, 1);
  // The default camera (depth 0) draws last, so its nodes hear first.
  EXPECT_EQ(heard, (decltype(heard){{"ui", true}, {"hidden", false}, {"model", true}}));
  // The visiting camera is set only while handlers run and must not leak out of the dispatch.
  EXPECT_EQ(Camera::getVisitingCamera(), nullptr);
}

TEST_F(TouchTest, TouchesCarryDesignLocationsWithYUpAndTheirHistory) {
  auto* all = EventListenerTouchAllAtOnce::create();
  std::vector<Touch> seen;
  // Stores a copy, so the first entry keeps its state when the next move arrives.
  all->onTouchesMoved = [&](const std::vector<Touch*>& t, Event*) { seen.push_back(*t[0]); };
  dispatcher().addEventListenerWithSceneGraphPriority(all, m_scene);
  begin(42, 100, 40);
  move(42, 110, 60);
  move(42, 130, 70);
  ASSERT_EQ(seen.size(), 2u);
  const Touch& t = seen.back();
  EXPECT_EQ(t.getId(), 0);
  // y is flipped against the height of 640: 640 - 70 = 570 now, 640 - 60 = 580 at the move before,
  // and 640 - 40 = 600 where the finger went down.
  EXPECT_EQ(t.getLocation(), Vec2(130, 570));
  EXPECT_EQ(t.getPreviousLocation(), Vec2(110, 580));
  EXPECT_EQ(t.getStartLocation(), Vec2(100, 600));
  EXPECT_EQ(t.getLocationInView(), Vec2(130, 70));
  move(43, 0, 0);  // a finger that never went down
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TouchTest, ADisabledDispatcherDeliversNothingAndDropsClaimsOnEnd) {
  EventListenerTouchOneByOne* l = oneByOne("l", child(m_scene), true, true);
  begin(0, 1, 1);
  dispatcher().setEnabled(false);
  move(0, 2, 2);
  // Not delivered, but the claim has to go all the same, or the listener would still hold finger 0
  // after the dispatcher is enabled again.
  end(0, 2, 2);
  EXPECT_FALSE(l->hasClaimed(0));
  dispatcher().setEnabled(true);
  EXPECT_EQ(log, (Log{"l:began"}));
}

}  // namespace
