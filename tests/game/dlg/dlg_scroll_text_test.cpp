/// @file The scroll text: title and body by message id, the scroll range over the whole body
/// and never below the layout's box, and the close button.
#include "game/dlg/dlgScrollTextImp.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/dlg/DialogFixture.h"

namespace {

class DlgScrollTextTest : public stationtest::DialogTest {
 protected:
  // Both arguments are message ids; the dialog looks up the texts itself while it is built, so set
  // data->message first.
  game::uiDialogBase* scrollText(const char* title, const char* text) {
    auto* made = dynamic_cast<game::uiDialogBase*>(
        zul::NewArgClass<game::dlgBase>("dlgScrollText", title, text));
    EXPECT_NE(made, nullptr);
    return made;
  }
  static engine::ui::Text* text(game::dlgBase* dialog, const char* name) {
    // Null when there is no such node or it is not a text.
    return dynamic_cast<engine::ui::Text*>(util::findChildByName(dialog->getLayout(), name, true));
  }
  static engine::ui::ScrollView* view(game::dlgBase* dialog) {
    return dynamic_cast<engine::ui::ScrollView*>(
        util::findChildByName(dialog->getLayout(), "SV_BASE", true));
  }
};

TEST_F(DlgScrollTextTest, ALongBodyScrollsOverItsWholeHeightFromItsTop) {
  std::string body;
  // Sixty lines make the body taller than the view, which the check on its height below confirms.
  for (int i = 0; i < 60; ++i) body += "Line " + std::to_string(i) + " of the policy.\n";
  // Holds body by reference, so body must not go out of scope while the dialog can still look up a
  // text.
  data->message = [&](const std::string& id) {
    return id == "PRVT000" ? std::string("Privacy Policy") : id == "PRVT001" ? body : id;
  };
  game::uiDialogBase* dialog = scrollText("PRVT000", "PRVT001");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLayout()->getPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
  EXPECT_EQ(text(dialog, "TX_TITLE")->getString(), "Privacy Policy");
  engine::ui::Text* tx = text(dialog, "TX_TEXT");
  EXPECT_EQ(tx->getString(), body);
  const float height = tx->getContentSize().height;
  EXPECT_GT(height, view(dialog)->getContentSize().height);
  EXPECT_GE(height, tx->getLabel()->getContentSize().height);
  EXPECT_EQ(view(dialog)->getInnerContainerSize(), engine::Size(950, height));
  // y grows upwards, so y = height is the top edge of the inner container, where the text begins.
  EXPECT_EQ(tx->getPosition(), engine::Vec2(0, height));
  // Shown from its top: the inner container's top edge at the view's top edge.
  EXPECT_FLOAT_EQ(view(dialog)->getInnerContainerPosition().y + height,
                  view(dialog)->getContentSize().height);
}

TEST_F(DlgScrollTextTest, AShortBodyKeepsTheBoxAndAnUnknownIdShowsItself) {
  game::uiDialogBase* dialog = scrollText("NOSUCH_TITLE", "NOSUCH_TEXT");
  EXPECT_EQ(text(dialog, "TX_TITLE")->getString(), "NOSUCH_TITLE");
  EXPECT_EQ(text(dialog, "TX_TEXT")->getString(), "NOSUCH_TEXT");
  // The box is the lower bound: a label of one line would need less, yet the text and the inner
  // container both keep the height of the view.
  const float box = view(dialog)->getContentSize().height;
  EXPECT_EQ(text(dialog, "TX_TEXT")->getContentSize().height, box);
  EXPECT_EQ(view(dialog)->getInnerContainerSize().height, box);
}

TEST_F(DlgScrollTextTest, TheCloseButtonFliesItBack) {
  game::uiDialogBase* dialog = scrollText("PRVT000", "PRVT001");
  zul::OneHandle handle = dialog->handle();
  // Lets the opening flight finish, so that the lock counted after the tap belongs to the closing
  // flight. That lock must be released again by the time the dialog is gone.
  run(0.6f);
  tapNamed(dialog->getLayout(), "BT_X");
  EXPECT_EQ(manager->getTouchLock(), 1);
  run(0.6f);
  EXPECT_FALSE(handle.isAlive());
  EXPECT_EQ(manager->getTouchLock(), 0);
}

}  // namespace
