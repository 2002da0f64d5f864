/// @file The text input: the keyboard opens at once into a box in the middle of the screen,
/// the text is at most 20 characters, and the return key hands it over before the dialog goes.
#include "game/dlg/dlgStringInputImp.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextField.h"
#include "game/dlg/DialogFixture.h"

namespace {

using engine::ui::TextField;

// Every test creates the dialog by its registered name and then types through whichever text field
// holds the focus. The tests therefore depend on the dialog taking the focus as soon as it is
// made, before any frame has run.
class DlgStringInputTest : public stationtest::DialogTest {
 protected:
  game::dlgStringInputImp* input(const char* placeholder, const char* initial) {
    auto* made = dynamic_cast<game::dlgStringInputImp*>(
        zul::NewArgClass<game::dlgBase>("dlgStringInput", placeholder, initial));
    // ASSERT_NE returns without a value, so it cannot be used in a function that returns one. The
    // expectation records a null, which is what the cast gives when the registry made another
    // class.
    EXPECT_NE(made, nullptr);
    return made;
  }
  static std::string repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  }
};

TEST_F(DlgStringInputTest, OpensTheKeyboardInTheMiddleOfTheScreenOverItsMask) {
  game::dlgStringInputImp* dialog = input("UISS000", "");
  ASSERT_NE(dialog, nullptr);
  engine::ui::EditBox* box = dialog->getEditBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(dialog->getName(), "dlgStringInput");
  EXPECT_EQ(dialog->getParent(), manager->getUINode());
  // The box hangs from the scene while the dialog hangs from the UI node, so removing the dialog
  // from its parent does not by itself remove the box.
  EXPECT_EQ(box->getParent(), scene);
  EXPECT_EQ(box->getPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
  EXPECT_EQ(box->getContentSize(), engine::Size(700, 100));
  EXPECT_EQ(TextField::getFocused(), box->getTextField());
  EXPECT_EQ(box->getTextField()->getLabel()->getString(), "UISS000");
  run(0.25f);
  EXPECT_EQ(dialog->getBlackMask()->getOpacity(), 128);
}

TEST_F(DlgStringInputTest, KeepsTwentyCharactersWhateverTheirWidth) {
  const std::string eki = "\xE9\xA7\x85";  // 駅
  struct Case {
    std::string typed;
    std::string kept;
  };
  // The limit counts characters, not bytes: 25 three-byte characters keep 20, which is 60 of 75
  // bytes, and after 19 of them "a" is the twentieth and "b" is dropped.
  for (const Case& c :
       {Case{repeat(eki, 25), repeat(eki, 20)}, Case{repeat("a", 21), repeat("a", 20)},
        Case{repeat(eki, 19) + "ab", repeat(eki, 19) + "a"}}) {
    game::dlgStringInputImp* dialog = input("", "");
    std::string got;
    dialog->setReturn([&](std::string text) { got = text; });
    // One character goes in at a time, cut out by its byte offset and length, so the limit is met
    // while typing.
    for (const auto& ch : engine::splitUtf8(c.typed))
      TextField::getFocused()->insertText(c.typed.substr(ch.offset, ch.length));
    TextField::getFocused()->keyboardReturn();
    EXPECT_EQ(got, c.kept);
    frame();
  }
}

TEST_F(DlgStringInputTest, ReturnHandsTheTextOverWhileShownThenEverythingGoes) {
  game::dlgStringInputImp* dialog =
      input("UISS000", "\xE3\x81\xBF\xE3\x81\xA9\xE3\x82\x8A");  // みどり
  zul::OneHandle handle = dialog->handle();
  // The extra reference keeps the box alive after the dialog is gone, so its parent can still be
  // read at the end.
  engine::RefPtr<engine::ui::EditBox> box(dialog->getEditBox());
  int calls = 0;
  std::string got;
  dialog->setReturn([&](std::string text) {
    ++calls;
    got = text;
    EXPECT_TRUE(handle.isAlive());
    EXPECT_EQ(dialog->getParent(), manager->getUINode());  // the mask still shows
  });
  TextField::getFocused()->keyboardReturn();
  EXPECT_EQ(got, "\xE3\x81\xBF\xE3\x81\xA9\xE3\x82\x8A");  // unchanged, as it was given
  EXPECT_EQ(TextField::getFocused(), nullptr);
  // Opening the keyboard again gives the box the focus back, so a second return really reaches it.
  // The count must still stay at one.
  box->openKeyboard();  // a tap on the box before it has gone
  TextField::getFocused()->keyboardReturn();
  EXPECT_EQ(calls, 1);
  frame();
  EXPECT_FALSE(handle.isAlive());
  EXPECT_EQ(box->getParent(), nullptr);
  EXPECT_EQ(TextField::getFocused(), nullptr);
}

TEST_F(DlgStringInputTest, AnEmptyTextIsPassedOnAsTyped) {
  game::dlgStringInputImp* dialog = input(nullptr, nullptr);
  // The starting value tells an empty text that was handed over from a callback that never ran.
  std::string got = "unset";
  dialog->setReturn([&](std::string text) { got = text; });
  TextField::getFocused()->keyboardReturn();
  EXPECT_EQ(got, "");
}

}  // namespace
