#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/action/MoveActions.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScissorState.h"
#include "engine/ui/Layout.h"
#include "gc/GCScrollView.h"
#include "gc/ViewFixture.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using Direction = gc::GCScrollView::Direction;

constexpr float kDt = 0.05f;

void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

/// A finger in world (design) coordinates.
struct Finger {
  engine::Touch touch;
  Finger(int id, float x, float y) { touch.setTouchInfo(id, Vec2(x, y), Vec2(x, y)); }
  void to(float x, float y) { touch.setTouchInfo(touch.getId(), Vec2(x, y), Vec2(x, y)); }
};

/// A 200 x 200 window at (100, 100) in the scene over a 400 x 400 container; at the default
/// 160 dots per inch a drag starts after 7 units.
class ScrollViewTest : public stationtest::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view = gc::GCScrollView::create(Size(200, 200));
    ASSERT_NE(view, nullptr);
    view->setPosition(100, 100);
    view->setContentSize(Size(400, 400));
    view->setClock([this] { return micros; });
    scene->addChild(view);
    frame(0);
  }

  static void send(engine::EventTouch::Code code, Finger& f) {
    engine::EventTouch event(code, {&f.touch});
    director().getEventDispatcher().dispatchTouchEvent(event);
  }
  static void down(Finger& f) { send(engine::EventTouch::Code::Began, f); }
  static void move(Finger& f, float x, float y) {
    f.to(x, y);
    send(engine::EventTouch::Code::Moved, f);
  }
  static void up(Finger& f) { send(engine::EventTouch::Code::Ended, f); }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) frame(kDt);
  }
  Vec2 offset() const { return view->getContentOffset(); }

  /// Down at (200, 200), past the threshold with a first move of 10 to the right, then dx more.
  void drag(Finger& f, float dx) {
    down(f);
    move(f, 210, 200);
    move(f, 210 + dx, 200);
  }

  gc::GCScrollView* view = nullptr;
  int64_t micros = 1'000'000;
};

TEST_F(ScrollViewTest, ContentFollowsOnlyOnceTheFingerHasTravelledTheThreshold) {
  struct Case {
    Direction direction;
    Vec2 firstMove;  // from (200, 200)
    bool started;
    Vec2 thenBy;
    Vec2 expected;
  };
  const Case cases[] = {
      {Direction::BOTH, {4.8f, 0}, false, {10, 0}, {0, 0}},  // 0.03 inch
      {Direction::BOTH, {7.5f, 0}, true, {10, -5}, {10, -5}},
      {Direction::BOTH, {5, 5}, true, {-3, 4}, {-3, 4}},  // 7.07 along the diagonal
      {Direction::HORIZONTAL, {0, 30}, false, {5, 5}, {0, 0}},
      {Direction::HORIZONTAL, {8, 30}, true, {5, 5}, {5, 0}},
      {Direction::VERTICAL, {-8, -8}, true, {5, 5}, {0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstMove.x << "," << c.firstMove.y);
    view->setContentOffset(Vec2(0, 0));
    view->setDirection(c.direction);
    Finger f(0, 200, 200);
    down(f);
    move(f, 200 + c.firstMove.x, 200 + c.firstMove.y);
    EXPECT_EQ(view->isTouchMoved(), c.started);
    EXPECT_EQ(offset(), Vec2(0, 0));  // no jump by the travel so far
    move(f, 200 + c.firstMove.x + c.thenBy.x, 200 + c.firstMove.y + c.thenBy.y);
    EXPECT_EQ(offset(), c.expected);
    micros += 200'000;
    up(f);
  }
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowOrBeyondTwoFingersAreRefused) {
  Finger outside(0, 50, 200);
  down(outside);
  move(outside, 20, 200);
  move(outside, 0, 200);
  EXPECT_FALSE(view->isDragging());
  EXPECT_EQ(offset(), Vec2(0, 0));
  up(outside);

  Finger a(0, 150, 150), b(1, 160, 160), c(2, 170, 170), d(3, 180, 180);
  down(a);
  EXPECT_TRUE(view->isDragging());
  down(b);
  EXPECT_FALSE(view->isDragging());  // a pinch
  down(c);
  down(d);  // a fourth is not taken
  move(a, 150, 150);
  up(a);
  up(b);
  EXPECT_TRUE(view->isDragging());  // c alone is left
  up(c);
  EXPECT_FALSE(view->isDragging());

  view->setVisible(false);
  Finger e(0, 200, 200);
  down(e);
  EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, AFlickGlidesSlowingDownThenSpringsBack) {
  Finger f(0, 200, 200);
  drag(f, 20);
  EXPECT_EQ(offset(), Vec2(20, 0));
  up(f);
  // Each frame moves by the last step, which then keeps 0.7 of itself.
  frame(kDt);
  EXPECT_NEAR(offset().x, 40, 1e-4);
  frame(kDt);
  EXPECT_NEAR(offset().x, 54, 1e-4);
  frame(kDt);
  EXPECT_NEAR(offset().x, 63.8, 1e-4);
  frames(6);
  // The step is down to 1 or less: the glide stops there and the content springs back inside
  // over 0.15 s.
  const float glided = 20 + 20 * (1 - std::pow(0.7f, 9.0f)) / 0.3f;
  EXPECT_NEAR(offset().x, glided, 1e-3);
  frame(kDt);
  EXPECT_NEAR(offset().x, glided * 2 / 3, 1e-3);
  frames(3);
  EXPECT_EQ(offset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ReleasesThatDoNotGlide) {
  // The finger rested before it lifted: the content stays, even outside the allowed range.
  Finger f(0, 200, 200);
  drag(f, 20);
  micros += 200'000;
  up(f);
  frames(10);
  EXPECT_EQ(offset(), Vec2(20, 0));

  // The last step was shorter than 3: no glide, but the spring back.
  view->setContentOffset(Vec2(0, 0));
  Finger g(0, 200, 200);
  drag(g, 20);
  move(g, 232, 200);
  EXPECT_EQ(offset(), Vec2(22, 0));
  micros += 100'998;
  up(g);
  frame(kDt);
  EXPECT_EQ(offset(), Vec2(22, 0));
  frames(3);
  EXPECT_EQ(offset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, RelocationClampsTheAxesThatScroll) {
  struct Case {
    Direction direction;
    Vec2 from;
    Vec2 expected;
  };
  const Case cases[] = {
      {Direction::HORIZONTAL, {50, 50}, {0, 50}},
      {Direction::HORIZONTAL, {-300, -300}, {-200, -300}},
      {Direction::VERTICAL, {50, 50}, {50, 0}},
      {Direction::BOTH, {50, -250}, {0, -200}},
      {Direction::BOTH, {-10, -20}, {-10, -20}},
  };
  for (const Case& c : cases) {
    view->setDirection(c.direction);
    view->setContentOffset(c.from);
    view->relocateContainer(false);
    EXPECT_EQ(offset(), c.expected);
  }
  view->setContentOffset(Vec2(40, 0));
  view->relocateContainer(true);
  frame(kDt);
  EXPECT_NEAR(offset().x, 40 - 40 / 3.0f, 1e-3);
  frames(2);
  EXPECT_EQ(offset(), Vec2(0, 0));

  view->setBounceable(false);
  view->setContentOffset(Vec2(50, -300));
  EXPECT_EQ(offset(), Vec2(0, -200));
}

TEST_F(ScrollViewTest, ZoomStaysWithinItsLimitsAndKeepsItsFixedPoint) {
  view->setZoomScale(2.0f);
  EXPECT_EQ(view->getZoomScale(), 1.0f);

  // From a scale set by hand, the window's centre (200, 200 in the scene) stays in place.
  view->getContainer()->setScale(0.5f);
  Vec2 under = view->getContainer()->convertToNodeSpace(Vec2(200, 200));
  view->setZoomScale(2.0f);
  EXPECT_EQ(view->getZoomScale(), 1.0f);
  expectNear(view->getContainer()->convertToWorldSpace(under), Vec2(200, 200));
  expectNear(offset(), Vec2(-100, -100));

  // A pinch keeps the fingers' midpoint in place.
  view->setContentOffset(Vec2(0, 0));
  view->getContainer()->setScale(0.5f);
  Finger a(0, 120, 150), b(1, 180, 150);
  down(a);
  down(b);
  under = view->getContainer()->convertToNodeSpace(Vec2(150, 150));
  move(b, 240, 150);  // twice as far apart
  EXPECT_EQ(view->getZoomScale(), 1.0f);
  expectNear(view->getContainer()->convertToWorldSpace(under), Vec2(150, 150));
  expectNear(offset(), Vec2(-50, -50));
  up(a);
  up(b);

  // A tween drives the zoom through its key; the limits hold it at once.
  view->getContainer()->setScale(0.5f);
  view->setZoomScaleInDuration(2.0f, 0.2f);
  EXPECT_EQ(view->getZoomScale(), 0.5f);
  frame(0.1f);
  EXPECT_EQ(view->getZoomScale(), 1.0f);
  view->getContainer()->setScale(0.5f);
  view->updateTweenAction(1.0f, "opacity");
  EXPECT_EQ(view->getZoomScale(), 0.5f);
}

TEST_F(ScrollViewTest, WindowVisibilityAndContainerHandling) {
  engine::Node* item = engine::Node::create();
  item->setContentSize(Size(10, 10));
  item->setPosition(250, 0);
  view->addChild(item);
  EXPECT_EQ(item->getParent(), view->getContainer());
  EXPECT_FALSE(view->isNodeVisible(item));
  view->setContentOffset(Vec2(-100, 0));
  EXPECT_TRUE(view->isNodeVisible(item));

  // Paused with its container, and running again after.
  item->runAction(engine::MoveBy::create(1.0f, Vec2(0, 100)));
  view->pause(nullptr);
  frames(4);
  EXPECT_EQ(item->getPositionY(), 0.0f);
  view->resume(nullptr);
  frames(4);
  EXPECT_NEAR(item->getPositionY(), 20.0f, 1e-3);

  engine::Node* other = engine::Node::create();
  other->setAnchorPoint(Vec2(0.5f, 0.5f));
  other->setContentSize(Size(1000, 300));
  view->setContainer(other);
  EXPECT_EQ(view->getContainer(), other);
  EXPECT_EQ(other->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(view->getChildrenCount(), 1u);
  EXPECT_EQ(view->getContentSize(), Size(1000, 300));
  EXPECT_EQ(view->minContainerOffset(), Vec2(-800, -100));
  view->setContainer(other);  // the same one again survives
  EXPECT_EQ(view->getContainer()->getParent(), view);
}

TEST_F(ScrollViewTest, ViewRectFollowsTheAncestorsScale) {
  struct Case {
    float parentScaleX, parentScaleY;
    Rect expected;
  };
  const Case cases[] = {
      {1, 1, Rect(100, 100, 200, 200)},
      {2, 0.5f, Rect(200, 50, 400, 100)},
      {-1, 1, Rect(-300, 100, 200, 200)},  // mirrored: the origin moves to the other corner
  };
  for (const Case& c : cases) {
    scene->setScale(c.parentScaleX, c.parentScaleY);
    EXPECT_EQ(view->getViewRect(), c.expected);
  }
}

/// Writes down the scissor rectangle in force when its turn to draw comes (or none).
class ScissorProbe : public engine::Node {
 public:
  static ScissorProbe* create(std::vector<Rect>* log) {
    auto* p = engine::makeAutoreleased<ScissorProbe>();
    p->m_log = log;
    return p;
  }
  void draw(engine::Renderer* renderer, const engine::Mat4&, uint32_t) override {
    m_command.init(0);
    m_command.func = [this] {
      const engine::ScissorState& s = engine::ScissorState::instance();
      m_log->push_back(s.isEnabled() ? s.getRect() : Rect(-1, -1, 0, 0));
    };
    renderer->addCommand(&m_command);
  }

 private:
  std::vector<Rect>* m_log = nullptr;
  engine::CustomCommand m_command;
};

TEST_F(ScrollViewTest, ClipsItsSubtreeWithinTheClippingInForce) {
  std::vector<Rect> seen;
  view->addChild(ScissorProbe::create(&seen));
  scene->addChild(ScissorProbe::create(&seen));  // drawn after the view
  frame(kDt);
  EXPECT_EQ(seen, (std::vector<Rect>{Rect(100, 100, 200, 200), Rect(-1, -1, 0, 0)}));

  // Inside a clipping panel: cut down to the overlap, and the panel's clipping restored after.
  auto* panel = engine::ui::Layout::create();
  panel->setClippingEnabled(true);
  panel->setContentSize(Size(150, 400));
  panel->setPosition(Vec2(0, 0));
  scene->addChild(panel);
  engine::RefPtr<gc::GCScrollView> keep(view);
  view->removeFromParent();
  panel->addChild(view);
  panel->addChild(ScissorProbe::create(&seen));
  seen.clear();
  frame(kDt);
  // The probe left in the scene is drawn first now.
  EXPECT_EQ(seen,
            (std::vector<Rect>{Rect(-1, -1, 0, 0), Rect(100, 100, 50, 200), Rect(0, 0, 150, 400)}));

  view->setClippingToBounds(false);
  seen.clear();
  frame(kDt);
  EXPECT_EQ(seen,
            (std::vector<Rect>{Rect(-1, -1, 0, 0), Rect(0, 0, 150, 400), Rect(0, 0, 150, 400)}));
}

}  // namespace
