/// @file Widget touch routing: claiming, swallowing, cancel on release outside, states.
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::Widget;
using enginetest::Events;

class WidgetTest : public enginetest::UiTest {
 protected:
  // Places a widget, turns its touch on and records what it hears in `events` as "name:event". A
  // later addTouchEventListener on the same widget replaces that recorder.
  Widget* touchable(const std::string& name, float x, float y, float w, float h,
                    engine::Node* parent = nullptr) {
    Widget* widget = place(Widget::create(), name, x, y, w, h, parent);
    widget->setTouchEnabled(true);
    watch(widget);
    return widget;
  }
};

TEST_F(WidgetTest, ReleaseOutsideCancelsAndComingBackEnds) {
  touchable("w", 100, 100, 100, 50);
  // The widget spans x 100 to 200, so 150 releases inside and 400 outside. The move is reported
  // either way, since a claimed touch stays with its widget wherever it goes.
  struct Case {
    float upX;
    Events expected;
  } cases[] = {
      {150, {"w:began", "w:moved", "w:ended"}},
      {400, {"w:began", "w:moved", "w:canceled"}},
  };
  for (const Case& c : cases) {
    events.clear();
    down(120, 120);
    move(c.upX, 120);
    up(c.upX, 120);
    EXPECT_EQ(events, c.expected) << c.upX;
  }
  // Only the release position decides between ended and canceled: leaving to 400 and returning to
  // 130 still ends normally. Just the last event is compared, so the number of moves does not
  // matter.
  events.clear();
  down(120, 120);
  move(400, 120);
  move(130, 120);
  up(130, 120);
  EXPECT_EQ(events.back(), "w:ended");
  events.clear();
  down(50, 50);  // outside: not claimed
  up(50, 50);
  EXPECT_TRUE(events.empty());
}

// Both widgets cover (60, 60); the one added later lies on top and is asked first. Once it stops
// swallowing, each phase reaches both, top widget first.
TEST_F(WidgetTest, SwallowingKeepsTheTouchFromWidgetsBelow) {
  touchable("below", 0, 0, 300, 300);
  Widget* above = touchable("above", 50, 50, 100, 100);
  tap(60, 60);
  EXPECT_EQ(events, (Events{"above:began", "above:ended"}));

  events.clear();
  above->setSwallowTouches(false);
  tap(60, 60);
  EXPECT_EQ(events, (Events{"above:began", "below:began", "above:ended", "below:ended"}));
}

TEST_F(WidgetTest, AFullScreenTouchLayoutBlocksWhatIsBeneath) {
  touchable("button", 100, 100, 100, 100);
  // The mask is not watched, so a touch it claims leaves `events` empty.
  Layout* mask = place(Layout::create(), "mask", 0, 0, 960, 640);
  mask->setTouchEnabled(true);
  tap(150, 150);
  EXPECT_TRUE(events.empty());
  mask->setTouchEnabled(false);
  tap(150, 150);
  EXPECT_EQ(events, (Events{"button:began", "button:ended"}));
}

// The widget covers 250 to 350 in the world and the panel ends at 300. A tap at 260 lies within
// both, while 320 hits only the part that sticks out.
TEST_F(WidgetTest, NoTouchWhenDisabledHiddenOrClippedAway) {
  Layout* panel = place(Layout::create(), "panel", 100, 100, 200, 200);
  // At 250..350 in the world, reaching 50 past the panel's right edge.
  Widget* w = touchable("w", 150, 150, 100, 100, panel);
  struct Case {
    const char* what;
    std::function<void(bool)> set;
    float x;
  } cases[] = {
      {"disabled", [w](bool on) { w->setEnabled(!on); }, 260},
      {"parent disabled", [panel](bool on) { panel->setEnabled(!on); }, 260},
      {"parent hidden", [panel](bool on) { panel->setVisible(!on); }, 260},
      {"outside the clipping parent", [panel](bool on) { panel->setClippingEnabled(on); }, 320},
  };
  for (const Case& c : cases) {
    c.set(true);
    events.clear();
    tap(c.x, 260);
    EXPECT_TRUE(events.empty()) << c.what;
    // Undoing the setting and tapping the same spot again proves that the setting blocked the
    // touch and not a missed position; the two events are began and ended.
    c.set(false);
    tap(c.x, 260);
    EXPECT_EQ(events.size(), 2u) << c.what;
  }
}

// The listener takes its own widget off the scene while the touch is still being delivered, so the
// routing code must cope with the widget going away during the call.
TEST_F(WidgetTest, AWidgetMayRemoveItselfInItsOwnCallback) {
  Widget* w = touchable("w", 0, 0, 100, 100);
  w->addTouchEventListener([w](engine::Ref*, Widget::TouchEventType t) {
    if (t == Widget::TouchEventType::ENDED) w->removeFromParent();
  });
  tap(10, 10);
  frame();
  EXPECT_EQ(scene->getChildByName("w"), nullptr);
  tap(10, 10);  // nothing left to hear it
}

TEST_F(WidgetTest, ACallbackMaySetANewCallbackOnItsOwnWidget) {
  Widget* w = touchable("w", 0, 0, 100, 100);
  // At 64 characters the text is too long for the usual in-place string buffer and lives on the
  // heap, so a closure destroyed while running would show up as a bad read.
  std::string label(64, 'x');  // owned by the closure, read after the replacement
  w->addTouchEventListener([this, w, label](engine::Ref*, Widget::TouchEventType t) {
    if (t != Widget::TouchEventType::BEGAN) return;
    // Began goes to the old listener alone, and the replacement first hears ended, hence one label
    // followed by one "new".
    w->addTouchEventListener(
        [this](engine::Ref*, Widget::TouchEventType) { events.push_back("new"); });
    events.push_back(label);
  });
  tap(10, 10);
  EXPECT_EQ(events, (std::vector<std::string>{label, "new"}));
}

// Shown states are 0 for normal, 1 for pressed and 2 for disabled. Brightness picks the disabled
// picture, whereas setEnabled only governs touch.
TEST_F(WidgetTest, ButtonShowsThePictureOfItsState) {
  writePng("n.png", 80, 40);
  writePng("p.png", 80, 40);
  Button* b = Button::create("n.png", "p.png", "");
  b->setAnchorPoint(engine::Vec2(0, 0));
  scene->addChild(b);
  EXPECT_EQ(b->getContentSize(), engine::Size(80, 40));
  EXPECT_EQ(b->getShownState(), 0);
  down(10, 10);
  EXPECT_EQ(b->getShownState(), 1);
  // Dragging off the button restores the normal picture at once, before the finger is lifted.
  move(300, 10);
  EXPECT_EQ(b->getShownState(), 0);
  up(300, 10);
  b->setBright(false);
  EXPECT_EQ(b->getShownState(), 0);  // no disabled picture: the normal one stands in
  b->loadTextureDisabled("n.png");
  EXPECT_EQ(b->getShownState(), 2);

  // Disabled but bright: untouchable and normal-looking.
  b->setBright(true);
  b->setEnabled(false);
  watch(b);
  tap(10, 10);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(b->getShownState(), 0);
}

TEST_F(WidgetTest, ButtonWithoutPicturesShowsOnlyItsTitle) {
  Button* b = Button::create();
  b->setTitleFontSize(60);
  b->setTitleText("English");
  b->setTitleColor(engine::Color3B(10, 20, 30));
  scene->addChild(b);
  EXPECT_EQ(b->getTitleText(), "English");
  EXPECT_EQ(b->getTitleColor(), engine::Color3B(10, 20, 30));
  // With no picture to size it, the button takes its size from the title.
  EXPECT_EQ(b->getContentSize(), b->getTitleRenderer()->getContentSize());
  EXPECT_TRUE(b->getChildren().empty());  // the title is a renderer, not a child
  frame();
  auto drawn = drawnTriangles();
  ASSERT_EQ(drawn.size(), 1u);  // the title's glyphs only
}

}  // namespace
