/*
 * Checks where a talk's speech balloons start, come to rest, get dropped and fade, using a real
 * BalloonView in a running scene. The fixture creates the view by its registered name and hangs it
 * under the manager's UI node, so that its movements advance with the frames. push() adds a
 * balloon of a chosen height and then runs frames, and the tests compare the resulting positions
 * with sums of heights and gaps. Coordinates are design units with y up, so lower on the screen
 * means a smaller y.
 */
#include "game/event/BalloonView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/event/EventFixture.h"
#include "gc/CallRegistry.h"

namespace {

class BalloonViewTest : public stationtest::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    view = static_cast<game::BalloonView*>(gc::NewCall<engine::Node>("BalloonView"));
    ASSERT_NE(view, nullptr);
    view->setContentSize(engine::Size(kWidth, kHeight));
    manager->getUINode()->addChild(view);
  }

  /// A balloon of that height whose first child is its text.
  static engine::Node* balloon(float height) {
    auto* node = engine::ui::Layout::create();
    node->setContentSize(engine::Size(400, height));
    auto* text = engine::Label::createWithTTF("x", "res/ui/font_main.otf", 40);
    node->addChild(text);
    return node;
  }
  // The default 2.1 s lets all movement end. A settle of 0 runs no frame at all and shows the
  // balloon as it was just pushed, while 0.2 catches it still growing.
  engine::Node* push(float height, gc::PLS_POS side, float settle = 2.1f) {
    engine::Node* node = balloon(height);
    view->pushItem(node, side);
    run(settle);
    return node;
  }
  size_t count() const { return view->getBalloons().size(); }

  game::BalloonView* view = nullptr;
};

TEST_F(BalloonViewTest, TheNewestGrowsOutOfItsSpeakersSideToTheTop) {
  // On the 1920 x 1080 view the left balloon starts at (300, 805) and rests at (910, 1030); the
  // right one goes from (1620, 530) to (1010, 1030). A side of 5 is expected to behave like the
  // right.
  struct Case {
    gc::PLS_POS side;
    engine::Vec2 start, rest;
  } cases[] = {{gc::PLS_LEFT, {300, kHeight - 275}, {kWidth / 2 - 50, kHeight - 50}},
               {gc::PLS_RIGHT, {kWidth - 300, kHeight - 550}, {kWidth / 2 + 50, kHeight - 50}},
               {5, {kWidth - 300, kHeight - 550}, {kWidth / 2 + 50, kHeight - 50}}};
  for (const Case& c : cases) {
    // A new view for each case, so that no earlier balloon shares the layout.
    view->removeFromParent();
    view = static_cast<game::BalloonView*>(gc::NewCall<engine::Node>("BalloonView"));
    view->setContentSize(engine::Size(kWidth, kHeight));
    manager->getUINode()->addChild(view);
    engine::Node* node = push(100, c.side, 0.0f);
    EXPECT_EQ(node->getPosition(), c.start) << c.side;
    EXPECT_EQ(node->getScaleX(), 0.0f);
    // Anchored at the middle of its top edge, so the position gives the balloon's top whatever its
    // height.
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(node->getLocalZOrder(), 1);
    run(0.51f);
    EXPECT_NEAR(node->getPositionX(), c.rest.x, 1e-3f) << c.side;
    EXPECT_NEAR(node->getPositionY(), c.rest.y, 1e-3f) << c.side;
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4f);
  }
}

TEST_F(BalloonViewTest, OlderBalloonsHangBelowOnTheirOwnSpeakersSide) {
  engine::Node* first = push(100, gc::PLS_LEFT);
  engine::Node* second = push(200, gc::PLS_RIGHT);
  engine::Node* third = push(150, gc::PLS_LEFT);
  ASSERT_EQ(count(), 3u);
  EXPECT_EQ(view->getBalloons()[0].node, third);
  // Newest at the top; each older one 50 below the one above it, zigzagging by speaker.
  EXPECT_NEAR(third->getPositionY(), kHeight - 50, 1e-2f);
  // The height of the balloon above counts, not its own: the tops lie at 1030, then 1030 - 150 -
  // 50 = 830, then 830 - 200 - 50 = 580.
  EXPECT_NEAR(second->getPositionY(), kHeight - 50 - 150 - 50, 1e-2f);
  EXPECT_NEAR(first->getPositionY(), kHeight - 50 - 150 - 50 - 200 - 50, 1e-2f);
  EXPECT_NEAR(third->getPositionX(), kWidth / 2 - 50, 1e-2f);
  EXPECT_NEAR(second->getPositionX(), kWidth / 2 + 50, 1e-2f);
  EXPECT_NEAR(first->getPositionX(), kWidth / 2 - 50, 1e-2f);
  // Above the characters' pictures (at 0) only the newest.
  EXPECT_EQ(third->getLocalZOrder(), 1);
  EXPECT_EQ(second->getLocalZOrder(), -1);
  EXPECT_EQ(first->getLocalZOrder(), -1);
  EXPECT_EQ(second->getScaleX(), 1.0f);
}

TEST_F(BalloonViewTest, OneBalloonBelowTheBottomGoesAtEachPush) {
  engine::Node* a = push(100, gc::PLS_LEFT);
  engine::Node* b = push(100, gc::PLS_LEFT);
  engine::Node* c = push(100, gc::PLS_LEFT);
  // Its top is at 1030, so the next balloon begins at 1030 - 1000 - 50 = -20, already below the
  // edge, and the two older ones lie lower still.
  push(1000, gc::PLS_RIGHT);  // pushes a, b and c below the bottom edge
  EXPECT_LT(a->getPositionY(), 0.0f);
  EXPECT_LT(b->getPositionY(), 0.0f);
  EXPECT_LT(c->getPositionY(), 0.0f);
  EXPECT_EQ(count(), 4u);

  // One comes and one goes, so the count stays at 4. Of the three below the edge it is the newest,
  // c, that leaves first, and a remains last in the list.
  push(100, gc::PLS_LEFT);
  ASSERT_EQ(count(), 4u);  // c went; b and a stay where they were until the next pushes
  for (const auto& entry : view->getBalloons()) EXPECT_NE(entry.node, c);
  EXPECT_EQ(view->getBalloons().back().node, a);
  push(100, gc::PLS_LEFT);
  ASSERT_EQ(count(), 4u);
  for (const auto& entry : view->getBalloons()) EXPECT_NE(entry.node, b);
  EXPECT_EQ(a->getParent(), view);
}

TEST_F(BalloonViewTest, ClosingOutFadesBalloonsAndTextsAndRemovesNothing) {
  view->closeOut(1.0f);  // nothing to fade
  engine::Node* first = push(100, gc::PLS_LEFT);
  engine::Node* second = push(100, gc::PLS_RIGHT, 0.2f);  // still growing
  view->closeOut(1.0f);
  // Closing out does not wait for the growth: the balloon jumps to full size and drops behind the
  // pictures at once.
  EXPECT_EQ(second->getScaleX(), 1.0f);
  EXPECT_EQ(second->getLocalZOrder(), -1);
  run(1.05f);
  for (engine::Node* node : {first, second}) {
    EXPECT_EQ(node->getOpacity(), 0);
    // The text is checked on its own, since a balloon that faded alone would leave its words
    // standing.
    EXPECT_EQ(node->getChildren().front()->getOpacity(), 0);
    EXPECT_EQ(node->getParent(), view);
  }
  EXPECT_EQ(count(), 2u);
}

}  // namespace
