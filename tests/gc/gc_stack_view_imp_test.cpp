#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/Ease.h"
#include "gc/CallRegistry.h"
#include "gc/GCStackViewImp.h"
#include "gc/ViewFixture.h"

namespace {

using engine::Ease;
using engine::Node;
using engine::Vec2;

constexpr float kDt = 0.1f;

class StackViewTest : public stationtest::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Node* made = gc::NewCall<Node>("gc::GCStackView");
    view = dynamic_cast<gc::GCStackView*>(made);
    ASSERT_NE(view, nullptr);
    view->setContentSize(engine::Size(800, 400));
    scene->addChild(view);
  }

  static Node* item(float height = 100) {
    Node* n = Node::create();
    n->setContentSize(engine::Size(200, height));
    return n;
  }
  std::vector<Node*> stack() {
    std::vector<Node*> out;
    view->getStackNodes([&](int index, Node* n) {
      EXPECT_EQ(index, static_cast<int>(out.size()));
      out.push_back(n);
    });
    return out;
  }
  void settle() {
    for (int i = 0; i < 25; ++i) frame(kDt);
  }

  gc::GCStackView* view = nullptr;
};

/// The value a move of the given curve has reached after `elapsed` of `duration` seconds.
float along(Ease::Curve curve, float period, float from, float to, float elapsed, float duration) {
  return from + (to - from) * Ease::apply(curve, std::min(1.0f, elapsed / duration), period);
}

TEST_F(StackViewTest, MadeByNameAsAClippingPanel) {
  EXPECT_TRUE(view->isClippingEnabled());
  EXPECT_TRUE(stack().empty());  // nothing pushed: the visitor is never called
}

TEST_F(StackViewTest, DownwardPushesGrowTheNewestAndSpringTheOlderOnesApart) {
  view->setScrollDir(gc::PLS_TOP, 10);
  Node* a = item();
  Node* b = item();
  Node* c = item();
  for (Node* n : {a, b, c}) view->pushItem(n, gc::PLS_CENTER);
  ASSERT_EQ(stack(), (std::vector<Node*>{c, b, a}));
  EXPECT_EQ(c->getAnchorPoint(), Vec2(0.5f, 1.0f));
  EXPECT_EQ(c->getPosition(), Vec2(300, 390));
  EXPECT_EQ(c->getScale(), 0.0f);

  float elapsed = 0;
  for (int i = 0; i < 25; ++i) {
    frame(kDt);
    elapsed += kDt;
    SCOPED_TRACE(elapsed);
    // The newest grows and slides to the centre line with a back-out curve over 0.5 s.
    EXPECT_NEAR(c->getScale(), along(Ease::Curve::BackOut, 0, 0, 1, elapsed, 0.5f), 1e-4);
    EXPECT_NEAR(c->getPositionX(), along(Ease::Curve::BackOut, 0, 300, 400, elapsed, 0.5f), 1e-3);
    EXPECT_NEAR(c->getPositionY(), 390, 1e-3);
    // The older ones spring apart over 2 s, the older the slower.
    EXPECT_NEAR(b->getPositionY(), along(Ease::Curve::ElasticOut, 0.3f, 390, 280, elapsed, 2),
                1e-3);
    EXPECT_NEAR(a->getPositionY(), along(Ease::Curve::ElasticOut, 0.4f, 390, 170, elapsed, 2),
                1e-3);
  }
  EXPECT_EQ(a->getPosition(), Vec2(400, 170));
  EXPECT_EQ(b->getPosition(), Vec2(400, 280));
  EXPECT_EQ(c->getPosition(), Vec2(400, 390));
  // Pushed in one frame, the older two never had their own entrance: they grow all the same.
  EXPECT_EQ(a->getScale(), 1.0f);
  EXPECT_EQ(b->getScale(), 1.0f);
}

TEST_F(StackViewTest, DownwardDropsOneItemBelowTheBottomPerPush) {
  view->setScrollDir(gc::PLS_TOP, 10);
  std::vector<engine::RefPtr<Node>> items = {item(), item(), item()};  // seen after they go
  for (auto& n : items) view->pushItem(n.get(), gc::PLS_RIGHT);
  settle();
  EXPECT_EQ(items[0]->getAnchorPoint(), Vec2(1, 1));
  // Two of them pushed out of sight at once.
  items[0]->setPositionY(-1);
  items[1]->setPositionY(-5);

  view->pushItem(item(), gc::PLS_RIGHT);
  std::vector<Node*> now = stack();
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[2], items[0].get());  // left for the next pass, where it was
  EXPECT_EQ(items[1]->getParent(), nullptr);
  settle();
  EXPECT_EQ(items[0]->getPositionY(), -1.0f);

  view->pushItem(item(), gc::PLS_RIGHT);
  EXPECT_EQ(stack().size(), 3u);
  EXPECT_EQ(items[0]->getParent(), nullptr);
}

TEST_F(StackViewTest, UpwardPushesRiseFromTheBottomEdgeAndShow) {
  view->setScrollDir(gc::PLS_BOTTOM, 10);
  Node* a = item();
  view->pushItem(a, gc::PLS_RIGHT);
  EXPECT_EQ(a->getPosition(), Vec2(800, -100));
  for (int i = 0; i < 10; ++i) frame(kDt);
  EXPECT_NEAR(a->getPositionY(), 0, 1e-3);  // a plain move
  for (int i = 0; i < 10; ++i) frame(kDt);
  EXPECT_EQ(a->getPosition(), Vec2(800, 100));
  // Its bottom rests on the view's bottom edge, and it is shown at full size.
  EXPECT_EQ(a->getScale(), 1.0f);

  Node* b = item();
  view->pushItem(b, gc::PLS_RIGHT);
  float elapsed = 0;
  for (int i = 0; i < 20; ++i) {
    frame(kDt);
    elapsed += kDt;
    EXPECT_NEAR(a->getPositionY(), along(Ease::Curve::ElasticOut, 0.3f, 100, 210, elapsed, 2),
                1e-3);
  }
  EXPECT_EQ(b->getPositionY(), 100.0f);
  EXPECT_EQ(a->getPositionY(), 210.0f);

  engine::RefPtr<Node> oldest(a);
  view->pushItem(item(), gc::PLS_RIGHT);
  settle();
  view->pushItem(item(), gc::PLS_RIGHT);
  settle();
  EXPECT_EQ(a->getPositionY(), 430.0f);  // above the top edge now
  view->pushItem(item(), gc::PLS_RIGHT);
  EXPECT_EQ(oldest->getParent(), nullptr);
  EXPECT_EQ(stack().size(), 4u);
}

TEST_F(StackViewTest, AlignmentsAndNodesTakenAwayFromOutside) {
  view->setScrollDir(gc::PLS_TOP, 0);
  Node* left = item();
  left->setAnchorPoint(Vec2(0.25f, 0.5f));
  view->pushItem(left, gc::PLS_LEFT);
  EXPECT_EQ(left->getAnchorPoint(), Vec2(0.25f, 0.5f));
  EXPECT_EQ(left->getPosition(), Vec2(0, 400));

  Node* other = item();
  view->pushItem(other, gc::PLS_CENTER);
  view->pushItem(other, gc::PLS_CENTER);  // already in the view: not stacked twice
  EXPECT_EQ(stack().size(), 2u);

  view->removeChild(left);
  EXPECT_EQ(stack(), (std::vector<Node*>{other}));
  view->removeAllChildren();
  EXPECT_TRUE(stack().empty());
  view->pushItem(item(), gc::PLS_CENTER);
  settle();
  EXPECT_EQ(stack().size(), 1u);
}

}  // namespace
