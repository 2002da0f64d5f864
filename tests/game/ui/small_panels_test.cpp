/*
 * Checks four small panels on their own: the pointing finger, the black mask, the character
 * picture and the clock. Each is created by its registered name with its own arguments, then
 * frames are run by hand and the resulting nodes are read. The finger is in two parts, a mover
 * that bounces in its target's coordinates and a picture under the UI node that follows it on the
 * screen, so its tests compare the two. Changes to a target, to visibility or to the game time are
 * picked up in a frame, which is why a frame comes before the checks on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/ui/UiFixture.h"
#include "game/ui/uiBlackMaskImp.h"
#include "game/ui/uiCharacterImp.h"
#include "game/ui/uiClockImp.h"
#include "game/ui/uiFingerImp.h"

namespace {

using engine::Vec2;

class SmallPanelsTest : public stationtest::UiTest {
 protected:
  /// A 200 x 80 button with its bottom-left corner at (600, 300).
  engine::ui::Button* target() {
    auto* button = engine::ui::Button::create();
    // Set before the size, so that the button keeps the 200 x 80 the expected positions are worked
    // out from.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(200.0f, 80.0f));
    button->setAnchorPoint(Vec2(0.0f, 0.0f));
    button->setPosition(Vec2(600.0f, 300.0f));
    manager->getUINode()->addChild(button);
    return button;
  }
  // The offset is handed over as a pointer to this function's own parameter, which is gone on
  // return. The finger therefore has to copy it while being created, as it still applies it in
  // later frames.
  game::uiFingerImp* finger(engine::Node* on, char direction, Vec2 offset = {}) {
    return dynamic_cast<game::uiFingerImp*>(
        zul::NewArgClass<game::uiBase>("uiFinger", on, direction, &offset));
  }
  static Vec2 at(engine::Node* node) { return node->getPosition(); }
};

// Half a unit of play on each axis, for positions that went through coordinate conversions.
void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 0.5f);
  EXPECT_NEAR(got.y, want.y, 0.5f);
}

TEST_F(SmallPanelsTest, TheFingerBouncesOntoTheEdgeItsLetterNames) {
  // The letter is the way the finger points, not the side it stands on: D comes from above and
  // lands on the middle of the top edge (100, 80), U on the bottom, L on the right and R on the
  // left edge. Each starts 100 units outside the edge.
  const struct {
    char letter;
    float rotation;
    Vec2 start, end;  // in the target's coordinates
  } cases[] = {{'D', 225.0f, {100, 180}, {100, 80}},
               {'U', 45.0f, {100, -100}, {100, 0}},
               {'L', -45.0f, {300, 40}, {200, 40}},
               {'R', 135.0f, {-100, 40}, {0, 40}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    engine::ui::Button* button = target();
    game::uiFingerImp* f = finger(button, c.letter, Vec2(5.0f, -7.0f));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getParent(), button);
    EXPECT_EQ(f->getPicture()->getParent(), manager->getUINode());
    EXPECT_FLOAT_EQ(f->getPicture()->getRotation(), c.rotation);
    EXPECT_EQ(f->getPicture()->getAnchorPoint(), Vec2(0.0f, 1.0f));
    expectNear(at(f->getMover()), c.start);
    frame();
    // The picture is where the mover is on the screen, plus the offset.
    expectNear(at(f->getPicture()), Vec2(600.0f, 300.0f) + at(f->getMover()) + Vec2(5, -7));
    // One bounce takes about 1.5 seconds. Just before that the mover is within 2 units of the
    // edge, and 0.1 seconds later it must be back more than 80 units out, so the motion restarts
    // from the far end instead of swinging back.
    run(1.45f);  // the bounce has all but landed
    EXPECT_LT((at(f->getMover()) - c.end).length(), 2.0f);
    run(0.1f);  // and starts over from afar
    EXPECT_GT((at(f->getMover()) - c.end).length(), 80.0f);
    button->removeFromParent();
    frame();
  }
}

// Without a known direction there is no turn and no bounce. The mover rests at the target's
// origin, so the picture stands at (600, 300) plus the offset (10, 20).
TEST_F(SmallPanelsTest, AFingerWithAnUnknownLetterStandsStillAtTheTargetsCorner) {
  engine::ui::Button* button = target();
  game::uiFingerImp* f = finger(button, 'X', Vec2(10.0f, 20.0f));
  ASSERT_NE(f, nullptr);
  run(0.5f);
  EXPECT_FLOAT_EQ(f->getPicture()->getRotation(), 0.0f);
  expectNear(at(f->getMover()), Vec2(0.0f, 0.0f));
  EXPECT_EQ(f->getMover()->getNumberOfRunningActions(), 0u);
  expectNear(at(f->getPicture()), Vec2(610.0f, 320.0f));
}

TEST_F(SmallPanelsTest, TheFingerFollowsItsTargetAndTakesItsPictureAlongWhenItGoes) {
  engine::ui::Button* button = target();
  game::uiFingerImp* f = finger(button, 'U');
  ASSERT_NE(f, nullptr);
  // Keeps the picture alive past the finger's end, so that its parent can still be asked for after
  // the close.
  engine::RefPtr<engine::Node> picture(f->getPicture());
  frame();
  const Vec2 before = at(picture.get());
  button->setPosition(Vec2(100.0f, 900.0f));
  frame();
  // The bounce moved on by a frame as well; the jump is the target's.
  EXPECT_NEAR(at(picture.get()).x - before.x, -500.0f, 1.0f);
  // The target moves by (-500, 600). A U finger bounces along y only, so y gets the wider
  // tolerance for the one frame of bounce in between.
  EXPECT_NEAR(at(picture.get()).y - before.y, 600.0f, 5.0f);

  f->close();
  frame();
  EXPECT_EQ(picture->getParent(), nullptr);
  EXPECT_EQ(button->getChildrenCount(), 0u);
}

TEST_F(SmallPanelsTest, TheFingerShowsOnlyWhileItsTargetIsOnTheScreen) {
  auto* panel = engine::ui::Layout::create();
  manager->getUINode()->addChild(panel);
  engine::ui::Button* button = target();
  // Without this reference the button would be freed when it leaves its parent, both here and
  // further down.
  engine::RefPtr<engine::Node> held(button);  // as a closed dialog may still be held
  button->removeFromParent();
  panel->addChild(button);
  game::uiFingerImp* f = finger(button, 'D');
  ASSERT_NE(f, nullptr);
  frame();
  EXPECT_TRUE(f->isShowing());
  // The button itself stays visible; the finger has to notice that a parent of its target is
  // hidden.
  panel->setVisible(false);  // a panel hidden, not closed
  frame();
  EXPECT_FALSE(f->isShowing());
  panel->setVisible(true);
  frame();
  EXPECT_TRUE(f->isShowing());
  button->removeFromParent();
  frame();
  EXPECT_FALSE(f->isShowing());
  // Off the screen the picture is detached, not just hidden, and it comes back by itself once the
  // target is in the tree again.
  EXPECT_EQ(f->getPicture()->getParent(), nullptr);
  panel->addChild(button);
  frame();
  EXPECT_TRUE(f->isShowing());
}

TEST_F(SmallPanelsTest, TheBlackMaskCoversTheScreenAndSwallowsEveryTouch) {
  int taps = 0;
  engine::ui::Button* button = target();
  button->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) ++taps;
  });
  auto* mask = zul::NewArgClass<game::uiBase>("uiBlackMask", static_cast<void*>(nullptr));
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getBackGroundColorOpacity(), 128);
  EXPECT_EQ(mask->getBackGroundColorType(), engine::ui::Layout::BackGroundColorType::SOLID);
  EXPECT_EQ(mask->getContentSize(), engine::Size(kWidth, kHeight));
  manager->getUINode()->addChild(mask);
  frame();
  // The middle of the button, which spans 600 to 800 by 300 to 380. The same tap gets through once
  // the mask is closed, so the zero here is the mask's doing.
  tap(Vec2(700.0f, 340.0f));
  EXPECT_EQ(taps, 0);
  mask->close();
  frame();
  tap(Vec2(700.0f, 340.0f));
  EXPECT_EQ(taps, 1);
}

TEST_F(SmallPanelsTest, TheCharacterStandsInTheCornerItsPlacementNames) {
  // An unknown placement such as 5 still shows the picture, centred on the origin, while a picture
  // number outside the table, 4 or -1, gives a panel without a sprite.
  const struct {
    int picture, placement;
    bool shown;
    Vec2 anchor, position;
  } cases[] = {{0, 0, true, {0, 1}, {0, kHeight}},
               {3, 1, true, {1, 1}, {kWidth, kHeight - 300}},
               {1, 5, true, {0.5f, 0.5f}, {0, 0}},
               {4, 0, false, {}, {}},
               {-1, 1, false, {}, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture * 10 + c.placement);
    auto* panel = dynamic_cast<game::uiCharacterImp*>(zul::NewArgClass<game::uiBase>(
        "uiCharacter", static_cast<void*>(nullptr), c.picture, c.placement));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getSprite() != nullptr, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(panel->getSprite()->getParent(), panel);
    EXPECT_EQ(panel->getSprite()->getTexture(), engine::TextureCache::instance().addImage(
                                                    game::uiCharacterImp::kPictures[c.picture]));
    EXPECT_EQ(panel->getSprite()->getAnchorPoint(), c.anchor);
    EXPECT_EQ(panel->getSprite()->getPosition(), c.position);
  }
}

TEST_F(SmallPanelsTest, TheClockShowsTheGameTimeInHoursAndMinutes) {
  auto* clock = dynamic_cast<game::uiClockImp*>(
      zul::NewArgClass<game::uiBase>("uiClock", static_cast<void*>(nullptr)));
  ASSERT_NE(clock, nullptr);
  ASSERT_NE(clock->getLayout(), nullptr);
  EXPECT_EQ(clock->getLayout()->getPosition(), Vec2(kWidth - 10, kHeight - 10));
  manager->getUINode()->addChild(clock);
  auto* text = dynamic_cast<engine::ui::Text*>(util::findChildByName(clock, "TX_TIME", true));
  ASSERT_NE(text, nullptr);
  // The time is in minutes and is cut, not rounded: 545.7 is 9 hours and 5.7 minutes and reads
  // "09:05", and 1439.99 stays "23:59".
  for (const auto& c : {std::pair<float, const char*>{545.7f, "09:05"},
                        {0.0f, "00:00"},
                        {1439.99f, "23:59"},
                        {60.0f, "01:00"}}) {
    status->time = c.first;
    frame();
    EXPECT_EQ(text->getString(), c.second) << c.first;
  }
}

}  // namespace
