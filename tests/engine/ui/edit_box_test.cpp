/// @file The edit box: a tap opens the keyboard into it, typing and an input method's
/// composition show in it, and the delegate hears begin, change, return and end in that order.
#include "engine/ui/EditBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"

namespace {

using namespace engine::ui;
using engine::Size;
using engine::Vec2;

// Each callback becomes one string in a single list, so one comparison checks the order, the texts
// and that nothing extra was heard.
class Recorder : public EditBoxDelegate {
 public:
  std::vector<std::string> heard;
  void editBoxEditingDidBegin(EditBox*) override { heard.push_back("begin"); }
  void editBoxEditingDidEnd(EditBox*) override { heard.push_back("end"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override {
    heard.push_back("changed " + text);
  }
  // The text is read from the box at the moment of the call.
  void editBoxReturn(EditBox* box) override { heard.push_back("return " + box->getText()); }
};

class EditBoxTest : public enginetest::UiTest {
 protected:
  // The picture has to be written before create, which gives null without it. With its anchor at
  // (0, 0) the box covers x 0 to 700 and y 0 to 100, so a tap at (50, 50) lands in it.
  EditBox* makeBox() {
    writePng("res/ui/inputback.png", 64, 64);
    EditBox* box = EditBox::create(Size(700, 100), "res/ui/inputback.png");
    EXPECT_NE(box, nullptr);
    box->setAnchorPoint(Vec2(0, 0));
    box->setDelegate(&delegate);
    scene->addChild(box);
    return box;
  }
  Recorder delegate;
};

TEST_F(EditBoxTest, TapTypeAndReturnReachTheDelegateInOrder) {
  EditBox* box = makeBox();
  box->setMaxLength(20);
  // The delegate is already set here, yet the expected list has no "changed A" before "begin":
  // text set from code is not reported.
  box->setText("A");
  EXPECT_FALSE(box->isKeyboardOpen());
  tap(50, 50);
  ASSERT_TRUE(box->isKeyboardOpen());
  TextField::getFocused()->insertText("b");
  TextField::getFocused()->deleteBackward();
  // Return closes the keyboard first, so "end" is heard before "return".
  TextField::getFocused()->keyboardReturn();
  EXPECT_FALSE(box->isKeyboardOpen());
  EXPECT_EQ(delegate.heard,
            (std::vector<std::string>{"begin", "changed Ab", "changed A", "end", "return A"}));
}

TEST_F(EditBoxTest, CompositionShowsAfterTheTextWithoutCounting) {
  EditBox* box = makeBox();
  box->setMaxLength(2);
  box->setPlaceHolder("name");
  box->openKeyboard();
  TextField* field = box->getTextField();
  field->setComposition("\xE3\x81\x88\xE3\x81\x8D");  // えき, still being composed
  EXPECT_EQ(field->getLabel()->getString(), "\xE3\x81\x88\xE3\x81\x8D");
  EXPECT_EQ(box->getText(), "");
  // The limit counts characters, not bytes: nine bytes come in as three characters, and the first
  // two, six bytes, stay. Committing also empties the composition.
  field->insertText("\xE9\xA7\x85\xE5\x90\x8D\xE5\x89\x8D");  // 駅名前 committed: cut to two
  EXPECT_EQ(box->getText(), "\xE9\xA7\x85\xE5\x90\x8D");
  EXPECT_EQ(field->getComposition(), "");
  field->setComposition("x");
  field->setComposition("");
  EXPECT_EQ(field->getLabel()->getString(), box->getText());
}

TEST_F(EditBoxTest, ALongTextShrinksToTheBoxInsteadOfWrapping) {
  EditBox* box = makeBox();
  box->setFont("", 40);
  box->setText(std::string(60, 'W'));
  frame();
  TextField* field = box->getTextField();
  EXPECT_EQ(field->getLabel()->getStringNumLines(), 1);
  // The label's width is unscaled, so it is multiplied by the field's scale; the half unit allows
  // for rounding.
  float shown = field->getLabel()->getContentSize().width * field->getScale();
  EXPECT_LE(shown, 700.0f - 2 * EditBox::kTextMargin + 0.5f);
  // The scale is worked out afresh for the new text, so a short one returns to full size.
  box->setText("W");
  frame();
  EXPECT_FLOAT_EQ(field->getScale(), 1.0f);
}

TEST_F(EditBoxTest, ABoxWithoutItsPictureIsNotMade) {
  EXPECT_EQ(EditBox::create(Size(700, 100), "res/ui/missing.png"), nullptr);
}

}  // namespace
