/// @file The message boxes: which button each form shows, which callback each button runs,
/// taps that do not complete, callbacks that open dialogs, the help alignment and inline icons.
#include "game/dlg/dlgYesNoImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dlg/DialogFixture.h"
#include "util/FontSprite.h"

namespace {

using engine::Vec2;
using Log = std::vector<std::string>;

// Callbacks made by note write a word to a shared log, and the tests compare the whole log. That
// shows which callback ran, how often and in which order, and equally that the others stayed
// silent.
class DlgYesNoTest : public stationtest::DialogTest {
 protected:
  game::uiDialogBase* box(const std::string& name, float x = kWidth / 2, float y = kHeight / 2) {
    auto* made = open<game::uiDialogBase>(name, x, y);
    EXPECT_NE(made, nullptr) << name;
    return made;
  }
  std::function<void()> note(const std::string& what) {
    // The word is copied into the function, so it outlives the caller's string. The fixture is
    // held by pointer, so the callback may run only during the test.
    return [this, what] { heard.push_back(what); };
  }
  Log heard;
};

TEST_F(DlgYesNoTest, EachFormShowsItsButtons) {
  struct Case {
    const char* name;
    bool yes, no, ok;
  };
  for (const Case& c : {Case{"dlgYesNo", true, true, false}, Case{"dlgOk", false, false, true},
                        Case{"dlgHelp", false, false, true}}) {
    game::uiDialogBase* dialog = box(c.name);
    EXPECT_EQ(util::isVisible(dialog->getLayout(), "BT_YES"), c.yes) << c.name;
    EXPECT_EQ(util::isVisible(dialog->getLayout(), "BT_NO"), c.no) << c.name;
    EXPECT_EQ(util::isVisible(dialog->getLayout(), "BT_OK"), c.ok) << c.name;
    // The closing is not waited for, so boxes may overlap here. Each check looks only inside its
    // own box's layout.
    dialog->close();
  }
}

TEST_F(DlgYesNoTest, EachButtonRunsItsOwnCallbackWhenSetAndThenCloses) {
  struct Case {
    bool setYes, setNo;
    const char* button;
    Log heard;
  };
  // Every pairing of a set or missing callback with a button matters: a button without a callback
  // must neither run the other one nor keep the box open.
  const Case cases[] = {
      {false, false, "BT_YES", {}},  {false, false, "BT_NO", {}}, {true, false, "BT_YES", {"yes"}},
      {true, false, "BT_NO", {}},    {false, true, "BT_YES", {}}, {false, true, "BT_NO", {"no"}},
      {true, true, "BT_NO", {"no"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    game::uiDialogBase* dialog = box("dlgYesNo");
    // With neither set, setReturn is not called at all, which covers a box that was never given
    // callbacks. Otherwise the missing one is passed as null.
    if (c.setYes || c.setNo)
      dialog->setReturn(c.setYes ? note("yes") : nullptr, c.setNo ? note("no") : nullptr);
    zul::OneHandle handle = dialog->handle();
    // The box finishes flying in first, so the tap meets the button at its final place. The same
    // time after the tap covers the closing.
    run(0.6f);
    tapNamed(dialog->getLayout(), c.button);
    // No frame has run since the tap, so the callback must have run within the touch itself, with
    // the box already closing.
    EXPECT_EQ(heard, c.heard) << c.button << " " << c.setYes << c.setNo;
    EXPECT_TRUE(dialog->isClosing());
    run(0.6f);
    EXPECT_FALSE(handle.isAlive());
  }
}

TEST_F(DlgYesNoTest, TheLaterPairReplacesTheEarlierAndOkRunsTheFirstOfItsPair) {
  game::uiDialogBase* yesNo = box("dlgYesNo");
  yesNo->setReturn(note("old yes"), note("old no"));
  // The null counts as part of the new pair and clears the old callback, so the no button below
  // must not write "old no".
  yesNo->setReturn(note("yes"), nullptr);
  run(0.6f);
  tapNamed(yesNo->getLayout(), "BT_NO");
  run(0.6f);
  EXPECT_TRUE(heard.empty());

  for (const char* name : {"dlgOk", "dlgHelp"}) {
    game::uiDialogBase* ok = box(name);
    // The OK button uses the first callback, so "second" must never appear in the log.
    ok->setReturn(note(std::string(name) + " first"), note("second"));
    tapNamed(ok->getLayout(), "BT_OK");  // during the fly-in: answers as when open
    run(0.6f);
  }
  EXPECT_EQ(heard, (Log{"dlgOk first", "dlgHelp first"}));
  // Three buttons were tapped and three clicks are expected, so the no button clicked although it
  // had no callback.
  EXPECT_EQ(audio->played, (std::vector<std::string>(3, "sound/se/push.mp3")));
}

TEST_F(DlgYesNoTest, ATapThatEndsElsewhereOrALateOneAnswersNothing) {
  game::uiDialogBase* dialog = box("dlgYesNo");
  dialog->setReturn(note("yes"), note("no"));
  run(0.6f);
  // The first touch begins on one button and ends on the other, and the second ends outside both.
  // Neither is a complete tap, so there is no callback, no click and no closing.
  touch(engine::EventTouch::Code::Began, middleOf(dialog->getLayout(), "BT_YES"));
  touch(engine::EventTouch::Code::Ended, middleOf(dialog->getLayout(), "BT_NO"));
  touch(engine::EventTouch::Code::Began, middleOf(dialog->getLayout(), "BT_NO"));
  touch(engine::EventTouch::Code::Ended, Vec2(10, 10));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(audio->played.empty());
  EXPECT_FALSE(dialog->isClosing());

  // A tap that was under way when another answer closed the box.
  auto* yesNo = static_cast<game::dlgYesNoImp*>(dialog);
  engine::Ref* yes = util::findChildByName(dialog->getLayout(), "BT_YES", true);
  tapNamed(dialog->getLayout(), "BT_NO");
  // The handler is called directly, as for a finger already down on the yes button. No frame has
  // run since the no button was tapped, so the closing box and its button still exist.
  yesNo->touchYes(yes, engine::ui::Widget::TouchEventType::BEGAN);
  yesNo->touchYes(yes, engine::ui::Widget::TouchEventType::ENDED);
  EXPECT_EQ(heard, (Log{"no"}));
}

TEST_F(DlgYesNoTest, ACallbackThatOpensABoxPutsItAboveTheClosingOne) {
  game::uiDialogBase* first = box("dlgYesNo", 200, 300);
  game::uiDialogBase* second = nullptr;
  // The callback opens a box while the first is still handling its own touch, and stores it in a
  // local that outlives the tap.
  first->setReturn([&] { second = box("dlgOk"); }, nullptr);
  zul::OneHandle firstHandle = first->handle();
  run(0.6f);
  tapNamed(first->getLayout(), "BT_YES");
  ASSERT_NE(second, nullptr);
  // Checked before the next frame, while the closing box is still in the node. The later child is
  // drawn above the earlier, so the new box must be the last one.
  const auto& children = manager->getUINode()->getChildren();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children.back(), second);
  zul::OneHandle secondHandle = second->handle();
  run(0.6f);
  EXPECT_FALSE(firstHandle.isAlive());
  EXPECT_TRUE(secondHandle.isAlive());
  // Every lock taken during the two flights has to be given back, or the box that remains could
  // not be touched.
  EXPECT_EQ(manager->getTouchLock(), 0);
}

TEST_F(DlgYesNoTest, MessagesShowTheirIconsAndHelpIsAlignedLeft) {
  data->moji["\xF0\x9F\x92\xB0"] = "gold.png";  // 💰
  // The literal is split because a hex escape takes every hex digit that follows: written
  // together, \xB0 and 120 would be read as one escape that is too large for a character.
  const std::string text =
      "Fee \xF0\x9F\x92\xB0"
      "120";
  std::vector<engine::TextHAlignment> aligned;
  for (const char* name : {"dlgOk", "dlgHelp"}) {
    game::uiDialogBase* dialog = box(name);
    dialog->setMessage(text);
    auto* msg =
        dynamic_cast<engine::ui::Text*>(util::findChildByName(dialog->getLayout(), "TX_MSG", true));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->getString(),
              "Fee \xE2\x96\xA0"
              "120")
        << name;  // the icon's square
    int icons = 0;
    // The text holds only a square where the icon belongs, and the sprite is a child of the label,
    // so both are checked.
    for (engine::Node* child : msg->getLabel()->getChildren())
      if (dynamic_cast<util::FontSprite*>(child)) ++icons;
    EXPECT_EQ(icons, 1) << name;
    aligned.push_back(msg->getTextHorizontalAlignment());
    // An empty message has to clear the text set before it.
    dialog->setMessage("");
    EXPECT_EQ(msg->getString(), "");
  }
  EXPECT_EQ(aligned[0], engine::TextHAlignment::CENTER);
  EXPECT_EQ(aligned[1], engine::TextHAlignment::LEFT);
}

TEST_F(DlgYesNoTest, TheLayoutsTextsAreMessagesOfTheDisplayLanguage) {
  // Only one id has a text here, so a "Yes" in the layout shows that the id stored there was
  // looked up as a message.
  data->message = [](const std::string& id) { return id == "UIYN000" ? "Yes" : id; };
  game::uiDialogBase* dialog = box("dlgYesNo");
  EXPECT_EQ(util::getWidgetText(dialog->getLayout(), "TX_YES"), "Yes");
  // The four nodes the code relies on, of the kinds it needs.
  for (const char* name : {"BT_YES", "BT_NO", "BT_OK"})
    EXPECT_NE(
        dynamic_cast<engine::ui::Button*>(util::findChildByName(dialog->getLayout(), name, true)),
        nullptr)
        << name;
  EXPECT_NE(
      dynamic_cast<engine::ui::Text*>(util::findChildByName(dialog->getLayout(), "TX_MSG", true)),
      nullptr);
}

}  // namespace
