/*
 * Checks the base behaviour of panels through a small probe panel that writes its steps into a
 * log. The probe is registered by name at start-up and made through the same factory as real
 * panels; it then logs work, action start, action loop and destruction, so that the tests can
 * compare whole frames in order. The log is reached through a global pointer that the fixture sets
 * and clears. The mask test uses touches on a button beneath the panel instead.
 */
#include "game/ui/uiBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/ui/UiFixture.h"
#include "zul/StaticInit.h"

namespace {

using Log = std::vector<std::string>;
// Null outside a test, so that a probe destroyed late writes nothing.
Log* g_log = nullptr;
void note(const std::string& line) {
  if (g_log) g_log->push_back(line);
}

/// Made with a tag; steps its work and an action, closes itself from the action when asked and
/// says when it is destroyed.
class uiProbeImp : public game::uiBase {
 public:
  struct ACT_Run : call::Action {
    ACT_Run() : Action("ACT_Run") {}
  };

  // The argument is read as a C string, so the caller must pass exactly that after the name; the
  // tag keeps its own copy of it.
  explicit uiProbeImp(va_list args) : m_tag(va_arg(args, const char*)) {
    registActionStart<uiProbeImp, ACT_Run>();
    registActionLoop<uiProbeImp, ACT_Run>();
    changeAction<ACT_Run>();
  }
  ~uiProbeImp() override { note(m_tag + " destroyed"); }

  void onExecute(float) override { note(m_tag + " work"); }
  void action(ACT_Run&, call::ActionStart) { note(m_tag + " start"); }
  void action(ACT_Run&, call::ActionLoop) {
    note(m_tag + " loop");
    // Closes once, then clears the flag, so the loop step of the next frame does not close again.
    if (closeInLoop) {
      close();
      note(m_tag + (getParent() ? " closed, still in place" : " closed, gone"));
      closeInLoop = false;
    }
  }

  std::string m_tag;
  bool closeInLoop = false;
};

const zul::StaticInit s_init(
    [] { zul::EntryArgClass<game::uiBase, uiProbeImp>("game::uiBase", "uiProbe"); });

class UiBaseTest : public stationtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_log = &log;
  }
  void TearDown() override {
    // Cleared before the base tear-down, where panels still in the tree may be destroyed.
    g_log = nullptr;
    UiTest::TearDown();
  }
  uiProbeImp* make(const char* tag) {
    auto* probe = static_cast<uiProbeImp*>(zul::NewArgClass<game::uiBase>("uiProbe", tag));
    EXPECT_NE(probe, nullptr);
    return probe;
  }
  Log log;
};

TEST_F(UiBaseTest, APanelStepsItsWorkBeforeItsActionOnlyInTheRunningScene) {
  uiProbeImp* probe = make("a");
  frame();
  // Nothing owns the panel, so it is gone by the end of the frame.
  EXPECT_EQ(log, (Log{"a destroyed"})) << "a panel added nowhere never steps";
  log.clear();
  probe = make("b");
  manager->getUINode()->addChild(probe);
  frame();
  frame();
  // The start step and the first loop step fall in the same frame; the second frame has the loop
  // alone.
  EXPECT_EQ(log, (Log{"b work", "b start", "b loop", "b work", "b loop"}));
}

TEST_F(UiBaseTest, CloseFromAHandlerRemovesThePanelOnlyAtTheNextFrame) {
  uiProbeImp* probe = make("p");
  manager->getUINode()->addChild(probe);
  frame();
  log.clear();
  probe->closeInLoop = true;
  frame();
  EXPECT_EQ(log, (Log{"p work", "p loop", "p closed, still in place"}));
  log.clear();
  // Its step of that frame runs before the removal, which comes later in the same pass.
  frame();
  EXPECT_EQ(log, (Log{"p work", "p loop", "p destroyed"}));
  EXPECT_EQ(util::findChildByName(manager->getUINode(), "uiProbe", true), nullptr);
}

TEST_F(UiBaseTest, TheBlackMaskFadesInAndBlocksTouchesBeneathOnlyWhileAsked) {
  int taps = 0;
  auto* below = engine::ui::Button::create();
  // The button has no picture to take a size from, so one is set by hand to give the tap something
  // to hit.
  below->setContentSize(engine::Size(400.0f, 200.0f));
  below->ignoreContentAdaptWithSize(false);
  below->setPosition(engine::Vec2(500.0f, 500.0f));
  below->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) ++taps;
  });
  manager->getUINode()->addChild(below);
  uiProbeImp* panel = make("m");
  manager->getUINode()->addChild(panel);
  frame();
  EXPECT_EQ(panel->getBlackMask()->getOpacity(), 0);
  EXPECT_EQ(panel->getBlackMask()->getLocalZOrder(), game::uiBase::kBlackMaskZ);

  tap(engine::Vec2(500.0f, 500.0f));
  EXPECT_EQ(taps, 1);

  panel->setBlackMask(true, 0);  // invisible, yet nothing beneath can be reached
  run(0.3f);
  EXPECT_EQ(panel->getBlackMask()->getOpacity(), 0);
  EXPECT_EQ(panel->getContentSize().width, kWidth);
  tap(engine::Vec2(500.0f, 500.0f));
  EXPECT_EQ(taps, 1);

  panel->setBlackMask(true, 128);
  run(0.1f);
  // Half of 128 after 0.1 s, so the fade lasts about 0.2 s; the margin of 8 allows for frame
  // steps.
  EXPECT_NEAR(panel->getBlackMask()->getOpacity(), 64, 8);
  run(0.15f);
  EXPECT_EQ(panel->getBlackMask()->getOpacity(), 128);

  panel->setBlackMask(false, 0);
  // Tapped with no wait: touches pass again at once, before the mask could have faded out.
  tap(engine::Vec2(500.0f, 500.0f));
  EXPECT_EQ(taps, 2);
}

TEST_F(UiBaseTest, AnUnregisteredNameMakesNoPanel) {
  EXPECT_EQ(zul::NewArgClass<game::uiBase>("uiNoSuchPanel"), nullptr);
}

}  // namespace
