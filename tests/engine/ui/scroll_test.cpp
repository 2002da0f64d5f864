/// @file Scroll views, lists and pages: drags taken over from buttons, bounds, inertia, turns.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiFixture.h"

namespace {

using namespace engine::ui;
using engine::Size;
using engine::Vec2;
using enginetest::Events;

class ScrollTest : public enginetest::UiTest {
 protected:
  /// A 200 x 300 list at the origin holding `rows` buttons of 200 x 60, named "row<i>".
  ListView* list(int rows, bool swallow = true, engine::Node* parent = nullptr) {
    ListView* lv = ListView::create();
    lv->setAnchorPoint(Vec2());
    lv->setContentSize(Size(200, 300));
    for (int i = 0; i < rows; ++i) {
      Button* b = Button::create();
      b->setName("row" + std::to_string(i));
      b->ignoreContentAdaptWithSize(false);
      b->setContentSize(Size(200, 60));
      b->setSwallowTouches(swallow);
      watch(b);
      lv->pushBackCustomItem(b);
    }
    lv->addEventListener([this](engine::Ref* sender, ListView::EventType t) {
      auto* l = static_cast<ListView*>(sender);
      events.push_back(
          std::string(t == ListView::EventType::ON_SELECTED_ITEM_START ? "start:" : "end:") +
          std::to_string(l->getCurSelectedIndex()));
    });
    (parent ? parent : scene)->addChild(lv);
    return lv;
  }
};

TEST_F(ScrollTest, ADragStartedOnAButtonScrollsTheListAndCancelsTheTap) {
  for (bool swallow : {true, false}) {
    ListView* lv = list(10, swallow);
    EXPECT_EQ(lv->getInnerContainerPosition(), Vec2(0, -300));  // showing the top
    events.clear();
    down(100, 270);
    move(100, 275);  // within the threshold: still a tap
    move(100, 320);
    move(100, 330);
    up(100, 330);
    EXPECT_EQ(events, (Events{"start:0", "row0:began", "row0:moved", "row0:canceled"}))
        << "swallow " << swallow;
    EXPECT_FALSE(lv->isDragging());
    EXPECT_FLOAT_EQ(lv->getInnerContainerPosition().y, -240.0f);

    // A tap still taps, and selects its row.
    lv->jumpToTop();  // stops the glide the drag started
    frame();
    events.clear();
    tap(100, 150);  // the third row from the top
    EXPECT_EQ(events, (Events{"start:2", "row2:began", "end:2", "row2:ended"}));
    lv->removeFromParent();
  }
}

TEST_F(ScrollTest, ItemsStackFromTheTopWithMarginAndGravity) {
  ListView* lv = list(0);
  lv->setItemsMargin(20);
  for (float w : {100.0f, 200.0f}) {
    Widget* item = Widget::create();
    item->setContentSize(Size(w, 50));
    lv->pushBackCustomItem(item);
  }
  lv->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
  EXPECT_EQ(lv->getInnerContainerSize(), Size(200, 300));  // never smaller than the view
  EXPECT_EQ(lv->getItem(0)->getPosition(), Vec2(50, 250));
  EXPECT_EQ(lv->getItem(1)->getPosition(), Vec2(0, 180));
  lv->setGravity(ListView::Gravity::RIGHT);
  EXPECT_EQ(lv->getItem(0)->getPosition(), Vec2(100, 250));

  // An item that grows pushes the next one down at the next draw.
  lv->getItem(0)->setContentSize(Size(100, 80));
  frame();
  EXPECT_EQ(lv->getItem(1)->getPosition().y, 150.0f);
  lv->removeItem(0);
  EXPECT_EQ(lv->getItems().size(), 1u);
  EXPECT_EQ(lv->getItem(0)->getPosition().y, 250.0f);
  EXPECT_EQ(lv->getIndex(lv->getItem(0)), 0);
}

TEST_F(ScrollTest, ShortContentCentresWhenAskedAndLongContentStillStartsAtTheTop) {
  ListView* lv = list(0);
  lv->setItemsMargin(20);
  lv->setCentredWhenShort(true);
  for (int i = 0; i < 2; ++i) {
    Widget* item = Widget::create();
    item->setContentSize(Size(200, 50));
    lv->pushBackCustomItem(item);
  }
  // 120 of 300 taken: 90 free above and below.
  EXPECT_EQ(lv->getItem(0)->getPosition(), Vec2(0, 160));
  EXPECT_EQ(lv->getItem(1)->getPosition(), Vec2(0, 90));
  for (int i = 0; i < 4; ++i) {
    Widget* item = Widget::create();
    item->setContentSize(Size(200, 50));
    lv->pushBackCustomItem(item);
  }
  EXPECT_EQ(lv->getInnerContainerSize(), Size(200, 400));
  EXPECT_EQ(lv->getItem(0)->getPosition(), Vec2(0, 350));
}

TEST_F(ScrollTest, BoundsHoldUnlessBounceLetsTheContentSpringBack) {
  ListView* lv = list(10);
  down(100, 100);
  move(100, 60);  // pulling down past the top
  move(100, 20);
  EXPECT_FLOAT_EQ(lv->getInnerContainerPosition().y, -300.0f);
  up(100, 20);

  lv->setBounceEnabled(true);
  down(100, 100);
  move(100, 60);
  move(100, 20);
  float pulled = lv->getInnerContainerPosition().y;
  EXPECT_LT(pulled, -300.0f);
  EXPECT_GT(pulled, -380.0f);  // against resistance: less than the finger's 80
  up(100, 20);
  for (int i = 0; i < 30; ++i) frame(1.0f / 60);
  EXPECT_FLOAT_EQ(lv->getInnerContainerPosition().y, -300.0f);
}

TEST_F(ScrollTest, AFlingGlidesOnSlowsDownAndStaysInBounds) {
  ListView* lv = list(30);
  down(100, 50);
  frame(1.0f / 60);
  move(100, 80);
  frame(1.0f / 60);
  move(100, 110);
  frame(1.0f / 60);
  move(100, 140);
  up(100, 140);
  float released = lv->getInnerContainerPosition().y;
  frame(1.0f / 60);
  float step1 = lv->getInnerContainerPosition().y - released;
  frame(1.0f / 60);
  float step2 = lv->getInnerContainerPosition().y - released - step1;
  EXPECT_GT(step1, 0);
  EXPECT_LT(step2, step1);
  for (int i = 0; i < 600; ++i) frame(1.0f / 60);
  float y = lv->getInnerContainerPosition().y;
  EXPECT_LE(y, 0.0f);
  EXPECT_GE(y, -1500.0f);
  frame(1.0f / 60);
  EXPECT_EQ(lv->getInnerContainerPosition().y, y);  // come to rest
}

TEST_F(ScrollTest, TheScrollBarShowsWhereTheViewIsInTheContent) {
  // 300 of 600 in view: the bar is half the 296 track, on the right edge 2 in from the side.
  ListView* lv = list(10);
  struct Case {
    float percent;
    float barY;
  } cases[] = {{0, 150}, {50, 76}, {100, 2}};
  for (const Case& c : cases) {
    lv->jumpToPercentVertical(c.percent);
    EXPECT_EQ(lv->getScrollBarRect(true), engine::Rect(194, c.barY, 4, 148)) << c.percent;
  }
  EXPECT_EQ(lv->getScrollBarRect(false), engine::Rect());  // the list does not scroll across

  // Drawn over the content, in the list's own coordinates.
  frame();
  auto drawn = drawnTriangles();
  ASSERT_FALSE(drawn.empty());
  const engine::TrianglesCommand::Triangles& bar = drawn.back()->getTriangles();
  ASSERT_EQ(bar.vertexCount, 4u);
  EXPECT_EQ(bar.vertices[0].position, engine::Vec3(194, 2, 0));
  EXPECT_EQ(bar.vertices[3].position, engine::Vec3(198, 150, 0));

  lv->setScrollBarEnabled(false);
  frame();
  EXPECT_EQ(drawnTriangles().size(), drawn.size() - 1);
  EXPECT_EQ(lv->getScrollBarRect(true), engine::Rect());

  // Both ways: a bar along the bottom too; content that fits shows none.
  ScrollView* sv = ScrollView::create();
  sv->setContentSize(Size(200, 300));
  sv->setDirection(ScrollView::Direction::BOTH);
  sv->setInnerContainerSize(Size(400, 300));
  EXPECT_EQ(sv->getScrollBarRect(false), engine::Rect(2, 2, 98, 4));
  EXPECT_EQ(sv->getScrollBarRect(true), engine::Rect());
}

TEST_F(ScrollTest, ScrolledOutRowsCannotBeTapped) {
  ListView* lv = list(10);
  lv->setPositionY(100);  // rows now reach below the list's bottom edge at 100
  events.clear();
  tap(100, 50);
  EXPECT_TRUE(events.empty());
}

TEST_F(ScrollTest, PagesTurnByDragOrCodeAndReportTheTurn) {
  PageView* pv = PageView::create();
  pv->setAnchorPoint(Vec2());
  pv->setContentSize(Size(400, 300));
  for (int i = 0; i < 3; ++i) pv->addPage(Layout::create());
  scene->addChild(pv);
  int turns = 0;
  pv->addEventListener([&](engine::Ref*, PageView::EventType) { ++turns; });
  EXPECT_EQ(pv->getPage(1)->getPosition(), Vec2(400, 0));
  EXPECT_EQ(pv->getPage(1)->getContentSize(), Size(400, 300));

  auto settle = [this] {
    for (int i = 0; i < 40; ++i) frame(1.0f / 60);
  };
  // A short drag springs back.
  down(300, 150);
  frame(0.5f);
  move(260, 150);
  frame(0.5f);
  up(260, 150);
  settle();
  EXPECT_EQ(pv->getCurrentPageIndex(), 0);
  EXPECT_EQ(pv->getInnerContainerPosition(), Vec2(0, 0));
  EXPECT_EQ(turns, 0);

  down(300, 150);
  frame(0.5f);
  move(150, 150);
  frame(0.5f);
  up(150, 150);
  settle();
  EXPECT_EQ(pv->getCurrentPageIndex(), 1);
  EXPECT_EQ(pv->getInnerContainerPosition(), Vec2(-400, 0));
  EXPECT_EQ(turns, 1);

  pv->scrollToPage(0);
  settle();
  EXPECT_EQ(pv->getCurrentPageIndex(), 0);
  EXPECT_EQ(turns, 2);
  pv->setCurrentPageIndex(2);
  EXPECT_EQ(pv->getInnerContainerPosition(), Vec2(-800, 0));
  pv->scrollToPage(7);  // past the end: the last page
  settle();
  EXPECT_EQ(pv->getCurrentPageIndex(), 2);
}

TEST_F(ScrollTest, ADragInAListOnAPageGoesToTheViewScrollingItsWay) {
  // A vertical list on the first of two horizontal pages, wider than its rows so that it shows
  // its own background beside them (x 250 to 300).
  struct Case {
    float x;
    Events events;
  } cases[] = {
      {150, {"start:0", "row0:began", "row0:canceled"}},
      {280, {}},
  };
  for (const Case& c : cases) {
    PageView* pv = PageView::create();
    pv->setAnchorPoint(Vec2());
    pv->setContentSize(Size(400, 300));
    for (int i = 0; i < 2; ++i) pv->addPage(Layout::create());
    scene->addChild(pv);
    ListView* lv = list(10, true, pv->getPage(0));
    lv->setContentSize(Size(300, 300));
    frame();
    auto settle = [this] {
      for (int i = 0; i < 40; ++i) frame(1.0f / 60);
    };

    // Mostly upward, a little sideways: the list scrolls, the page stays.
    events.clear();
    down(c.x, 270);
    move(c.x + 6, 300);
    move(c.x + 8, 320);
    EXPECT_TRUE(lv->isDragging()) << c.x;
    EXPECT_FALSE(pv->isDragging()) << c.x;
    EXPECT_FLOAT_EQ(lv->getInnerContainerPosition().y, -250.0f) << c.x;
    up(c.x + 8, 320);
    EXPECT_EQ(events, c.events) << c.x;
    settle();
    EXPECT_EQ(pv->getInnerContainerPosition(), Vec2(0, 0)) << c.x;

    // Mostly sideways, a little upward: the page turns, the list stays.
    lv->jumpToTop();
    events.clear();
    down(c.x, 270);
    move(c.x - 30, 275);
    EXPECT_TRUE(pv->isDragging()) << c.x;
    EXPECT_FALSE(lv->isDragging()) << c.x;
    move(c.x - 130, 278);
    up(c.x - 130, 278);
    EXPECT_EQ(events, c.events) << c.x;
    settle();
    EXPECT_EQ(pv->getCurrentPageIndex(), 1) << c.x;
    EXPECT_FLOAT_EQ(lv->getInnerContainerPosition().y, -300.0f) << c.x;
    pv->removeFromParent();
  }
}

}  // namespace
