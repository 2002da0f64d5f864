/// @file The dialog base: the flight out of the opening point and back, the touch lock of the
/// flight back paired with its release whatever happens, the mask, and the liveness handle.
#include "game/dlg/dlgBase.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/uiDialogBase.h"
#include "zul/StaticInit.h"

namespace {

using engine::Vec2;

/// A dialog over a layout file that does not exist.
class dlgBrokenImp : public game::dlgBase {
 public:
  explicit dlgBrokenImp(va_list) {
    setBlackMask(true, 128);
    create("res/NoSuchLayout.csb", 100, 100);
    if (engine::Node* ui = uiNode()) ui->addChild(this);
  }
};

const zul::StaticInit s_init([] {
  zul::EntryArgClass<game::dlgBase, dlgBrokenImp>("game::dlgBase", "dlgTestBroken");
});

class DlgBaseTest : public stationtest::DialogTest {
 protected:
  /// A button of the scene under every dialog, counting its taps.
  engine::ui::Button* sceneButton() {
    auto* button = engine::ui::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(kWidth, kHeight));
    button->setAnchorPoint(Vec2(0, 0));
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      if (type == engine::ui::Widget::TouchEventType::ENDED) ++sceneTaps;
    });
    scene->addChild(button, -1);
    return button;
  }
  int sceneTaps = 0;
};

TEST_F(DlgBaseTest, GrowsOutOfItsPointAndFliesBackIntoIt) {
  game::dlgBase* dialog = open("dlgOk", 300, 200);
  ASSERT_NE(dialog, nullptr);
  engine::Node* layout = dialog->getLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getPosition(), Vec2(300, 200));
  EXPECT_FLOAT_EQ(layout->getScale(), 0.01f);
  EXPECT_TRUE(dialog->isRunAction());
  run(0.55f);
  EXPECT_FALSE(dialog->isRunAction());
  EXPECT_NEAR(layout->getPositionX(), kWidth / 2, 0.01f);
  EXPECT_NEAR(layout->getPositionY(), kHeight / 2, 0.01f);
  EXPECT_FLOAT_EQ(layout->getScale(), 1.0f);
  EXPECT_EQ(dialog->getBlackMask()->getOpacity(), 128);

  zul::OneHandle handle = dialog->handle();
  dialog->closeAnime();
  run(0.45f);
  EXPECT_TRUE(dialog->isRunAction());
  EXPECT_TRUE(handle.isAlive());
  run(0.1f);
  EXPECT_FALSE(handle.isAlive());
  EXPECT_EQ(zul::ownerAs<game::dlgBase>(handle), nullptr);
  EXPECT_EQ(manager->getUINode()->getChildrenCount(), 0u);
}

TEST_F(DlgBaseTest, OnlyTheFlightBackIsLockedAndTheLockComesBack) {
  sceneButton();
  auto* dialog = open<game::uiDialogBase>("dlgOk");
  int answers = 0;
  dialog->setReturn([&] { ++answers; }, nullptr);
  run(0.6f);
  EXPECT_EQ(manager->getTouchLock(), 0);  // open: its own buttons must answer
  tap(Vec2(40, 40));
  EXPECT_EQ(sceneTaps, 0);  // the mask swallows it

  tapNamed(dialog->getLayout(), "BT_OK");
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(manager->getTouchLock(), 1);
  dialog->closeAnime();  // a second request takes no second lock
  EXPECT_EQ(manager->getTouchLock(), 1);
  run(0.2f);
  tapNamed(dialog->getLayout(), "BT_OK");  // swallowed by the lock
  EXPECT_EQ(answers, 1);
  manager->setTouchEnable(false);  // someone else's lock, taken during the flight
  run(0.4f);
  EXPECT_EQ(manager->getTouchLock(), 1);
  frame();
  manager->setTouchEnable(true);
  tap(Vec2(40, 40));
  EXPECT_EQ(sceneTaps, 1);  // the dialog is gone, and with it its mask
}

TEST_F(DlgBaseTest, ADialogTakenAwayInItsFlightBackStillGivesItsLockBack) {
  game::dlgBase* dialog = open("dlgYesNo");
  run(0.6f);
  dialog->closeAnime();
  run(0.2f);
  EXPECT_EQ(manager->getTouchLock(), 1);
  manager->getUINode()->removeAllChildren();  // its scene goes away mid-flight
  EXPECT_EQ(manager->getTouchLock(), 0);
}

TEST_F(DlgBaseTest, AnOpenMaskBlocksEvenWhenClearAndAClearOneNeedNotBlock) {
  sceneButton();
  struct Case {
    bool block;
    std::uint8_t opacity;
    int taps;
  };
  for (const Case& c : {Case{true, 0, 0}, Case{false, 128, 1}}) {
    sceneTaps = 0;
    game::dlgBase* dialog = open("dlgOk");
    dialog->setBlackMask(c.block, c.opacity);
    run(0.6f);
    EXPECT_EQ(dialog->getBlackMask()->getOpacity(), c.opacity);
    tap(Vec2(40, 40));
    EXPECT_EQ(sceneTaps, c.taps) << c.block;
    dialog->close();
    frame();
  }
}

TEST_F(DlgBaseTest, AnUnknownNameMakesNothingAndAMissingLayoutDoesNotHoldTheScreen) {
  EXPECT_EQ(open("dlgNoSuchDialog"), nullptr);
  game::dlgBase* broken = open("dlgTestBroken");
  ASSERT_NE(broken, nullptr);
  zul::OneHandle handle = broken->handle();
  EXPECT_EQ(broken->getLayout(), nullptr);
  broken->closeAnime();                                  // no flight without content, and no lock
  EXPECT_EQ(broken->getParent(), manager->getUINode());  // a close is never inside its caller
  frame();
  EXPECT_FALSE(handle.isAlive());
  EXPECT_EQ(manager->getTouchLock(), 0);
}

}  // namespace
