/*
 * Checks the helpers that find a node by name or tag below a parent and then read or change its
 * text, colour, image, state, shader or touch listener. Each test builds a small tree under a
 * fresh root layout, calls a helper with a parent and a name, and inspects the node through the
 * engine's own getters. The helpers tell node kinds apart, so several tests pair a suitable node
 * with one the helper must leave alone. Image tests write their PNG files first, since loading
 * goes through the real caches.
 */
#include "util/WidgetUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::Program2D;
using engine::Size;
using namespace engine::ui;

class WidgetUtilTest : public enginetest::UiTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the root is attached to its scene below.
    UiTest::SetUp();
    root = Layout::create();
    root->setName("root");
    scene->addChild(root);
  }
  // Returns the node with its own type, so calls can nest: add(add(panel, ...), ...) builds a
  // grandchild of panel in one statement. The parent must not be null, as it is used directly.
  template <class T>
  static T* add(Node* parent, T* node, const std::string& name, int tag = Node::INVALID_TAG) {
    node->setName(name);
    node->setTag(tag);
    parent->addChild(node);
    return node;
  }
  static Text* text(Node* parent, const std::string& name, const std::string& s = "") {
    return add(parent, Text::create(s, "", 40), name);
  }

  Layout* root = nullptr;
};

TEST_F(WidgetUtilTest, FindPrefersDirectChildrenThenEarlierSubtrees) {
  Node* panel = add(root, Node::create(), "panel");
  Node* deepX = add(add(panel, Node::create(), "inner"), Node::create(), "X", 7);
  Node* directX = add(root, Node::create(), "X", 7);
  Node* other = add(root, Node::create(), "other");
  Node* lateY = add(other, Node::create(), "Y", 3);
  // Created after lateY and one level deeper, yet found first from the root: panel precedes other
  // among the root's children, so its whole subtree is searched before other's. Neither creation
  // order nor depth across subtrees decides.
  Node* earlyY = add(add(panel, Node::create(), "box"), Node::create(), "Y", 3);

  // The direct child wins although panel, which holds another X, comes before it in child order.
  EXPECT_EQ(util::findChildByName(root, "X", true), directX);
  EXPECT_EQ(util::findChildByTag(root, 7, true), directX);
  EXPECT_EQ(util::findChildByName(panel, "X", true), deepX);
  EXPECT_EQ(util::findChildByName(root, "Y", true), earlyY);
  EXPECT_EQ(util::findChildByTag(root, 3, true), earlyY);
  EXPECT_EQ(util::findChildByName(other, "Y", false), lateY);

  // With false the search stops at direct children, and both Y nodes lie deeper under the root.
  EXPECT_EQ(util::findChildByName(root, "Y", false), nullptr);
  EXPECT_EQ(util::findChildByTag(root, 3, false), nullptr);
  EXPECT_EQ(util::findChildByName(root, "root", true),
            nullptr);  // the parent itself is not searched
  EXPECT_EQ(util::findChildByName(root, "missing", true), nullptr);
  EXPECT_EQ(util::findChildByName(nullptr, "X", true), nullptr);
  EXPECT_EQ(util::findChildByTag(nullptr, 7, true), nullptr);
}

// Layouts are shared by dialogs that lack some nodes: every helper must shrug at a missing name,
// a null parent or a node of another kind.
TEST_F(WidgetUtilTest, EveryHelperIgnoresMissingAndUnsuitableNodes) {
  Node* plain = add(root, Node::create(), "PLAIN");
  for (Node* parent : {static_cast<Node*>(root), static_cast<Node*>(nullptr)}) {
    // "NONE" does not exist and "PLAIN" is a bare Node, neither widget nor sprite. With the two
    // parents this gives four combinations, and under the null parent even "PLAIN" cannot be
    // found.
    for (const char* name : {"NONE", "PLAIN"}) {
      SCOPED_TRACE(name);
      util::setTouchEventListener(parent, name, [](engine::Ref*, Widget::TouchEventType) {});
      util::setGrayScaleShader(parent, name, true);
      EXPECT_EQ(util::setWidgetText(parent, name, "x", true), nullptr);
      EXPECT_EQ(util::setWidgetText(parent, name, 5L), nullptr);
      util::resizeTextArea(parent, name);
      EXPECT_EQ(util::getWidgetText(parent, name), "");
      util::setTextColor(parent, name, Color4B(1, 2, 3, 4));
      util::setTextColor(parent, name, util::TEXT_COLOR_RED);
      // Transparent black is the answer when there is no text colour to read, so callers cannot
      // tell it from a text that really has that colour.
      EXPECT_EQ(util::getTextColor(parent, name), Color4B(0, 0, 0, 0));
      EXPECT_FALSE(util::setImage(parent, name, "none.png"));
      util::setCheckSelected(parent, name, true);
      EXPECT_FALSE(util::isCheckSelected(parent, name));
      util::setEnable(parent, name, false);
      util::setNoPush(parent, name, false);
      EXPECT_FALSE(util::isEnable(parent, name));
    }
    // Visibility and tag belong to every Node, so "PLAIN" would be a valid target here; only the
    // missing name is tried. The checks after the loop confirm that the plain node kept its state.
    util::setVisible(parent, "NONE", false);
    util::setTag(parent, "NONE", 1);
    EXPECT_FALSE(util::isVisible(parent, "NONE"));
    util::setAllText(parent, [](const std::string& s) { return s + "!"; });
  }
  util::resizeTextArea(nullptr);
  EXPECT_FALSE(util::setSpriteImage(nullptr, "none.png"));
  util::setCascadeOpacitiy(nullptr, true);
  EXPECT_TRUE(plain->isVisible());
  EXPECT_EQ(plain->getTag(), Node::INVALID_TAG);
}

TEST_F(WidgetUtilTest, TextsAreSetAndReadByKind) {
  Node* panel = add(root, Node::create(), "panel");
  Text* label = text(panel, "TX_NAME");
  Button* button = add(panel, Button::create(), "BT_OK");
  TextField* field = add(panel, TextField::create("UISC011", "", 40), "TF_NAME");
  ImageView* image = add(panel, ImageView::create(), "IMG");

  // The result is the label that draws the text: the text's own label, or a button's title
  // renderer.
  EXPECT_EQ(util::setWidgetText(root, "TX_NAME", "駅長"), label->getLabel());
  EXPECT_EQ(label->getString(), "駅長");
  EXPECT_EQ(util::setWidgetText(root, "BT_OK", "OK"), button->getTitleRenderer());
  EXPECT_EQ(button->getTitleText(), "OK");
  // Null does not mean failure here: the field took the text but has no label to hand back.
  EXPECT_EQ(util::setWidgetText(root, "TF_NAME", "abc"), nullptr);
  EXPECT_EQ(field->getString(), "abc");
  // Only the entered text is replaced; the placeholder stays.
  EXPECT_EQ(field->getPlaceHolder(), "UISC011");
  EXPECT_EQ(util::setWidgetText(root, "IMG", "abc"), nullptr);
  // An unsuitable widget must not gain a label as a side effect.
  EXPECT_EQ(image->getChildrenCount(), 0u);

  // The number overload writes plain digits, without grouping commas.
  EXPECT_EQ(util::setWidgetText(root, "TX_NAME", -9876543210L), label->getLabel());
  EXPECT_EQ(label->getString(), "-9876543210");

  EXPECT_EQ(util::getWidgetText(root, "TX_NAME"), "-9876543210");
  EXPECT_EQ(util::getWidgetText(root, "BT_OK"), "OK");
  EXPECT_EQ(util::getWidgetText(root, "TF_NAME"), "abc");
  EXPECT_EQ(util::getWidgetText(root, "IMG"), "");
}

TEST_F(WidgetUtilTest, ResizeKeepsTheWidthAndLetsTheHeightFollowTheText) {
  Text* fixed = text(root, "TX_FIXED", "short");
  // Turns off sizing by content, so the 120 by 30 set next is the widget's own size; resizing only
  // acts on texts in this mode.
  fixed->ignoreContentAdaptWithSize(false);
  fixed->setContentSize(Size(120, 30));
  const std::string longText = "many words that need several lines to fit";
  // The last argument asks for the resize: the width stays 120, the text wraps to several lines,
  // and the height grows from 30 to that of the label.
  util::setWidgetText(root, "TX_FIXED", longText, true);
  EXPECT_EQ(fixed->getCustomSize().width, 120.0f);
  EXPECT_EQ(fixed->getContentSize().width, 120.0f);
  EXPECT_GT(fixed->getLabel()->getStringNumLines(), 1);
  EXPECT_GT(fixed->getContentSize().height, 30.0f);
  EXPECT_EQ(fixed->getContentSize().height, fixed->getLabel()->getContentSize().height);

  Text* unresized = text(root, "TX_KEEP", "short");
  unresized->ignoreContentAdaptWithSize(false);
  unresized->setContentSize(Size(120, 30));
  util::setWidgetText(root, "TX_KEEP", longText, false);
  // Without the resize flag the box keeps 120 by 30, even though the same text needs more height.
  EXPECT_EQ(unresized->getContentSize(), Size(120, 30));

  Text* adapting = text(root, "TX_ADAPT", "short");
  const Size before = adapting->getCustomSize();
  util::resizeTextArea(root, "TX_ADAPT");
  // A text that still sizes itself by content is left alone: no custom size and no text area is
  // imposed, which would otherwise fix its width.
  EXPECT_EQ(adapting->getCustomSize(), before);
  EXPECT_EQ(adapting->getTextAreaSize(), Size());
}

TEST_F(WidgetUtilTest, ColoursGoToTextsTitlesAndFields) {
  Text* label = text(root, "TX");
  Button* button = add(root, Button::create(), "BT");
  button->setTitleText("go");
  TextField* field = add(root, TextField::create(), "TF");

  util::setTextColor(root, "TX", Color4B(10, 20, 30, 40));
  util::setTextColor(root, "BT", Color4B(10, 20, 30, 40));
  util::setTextColor(root, "TF", Color4B(10, 20, 30, 40));
  EXPECT_EQ(label->getTextColor(), Color4B(10, 20, 30, 40));
  // A button title takes three colour components, so the 40 passed as alpha is lost and the
  // renderer stays opaque.
  EXPECT_EQ(button->getTitleColor(), Color3B(10, 20, 30));
  EXPECT_EQ(button->getTitleRenderer()->getTextColor().a, 255);  // alpha dropped
  EXPECT_EQ(field->getTextColor(), Color4B(10, 20, 30, 40));
  EXPECT_EQ(util::getTextColor(root, "TX"), Color4B(10, 20, 30, 40));
  // A button's colour can be set by name but not read back: the answer is the same as for a
  // missing node.
  EXPECT_EQ(util::getTextColor(root, "BT"), Color4B(0, 0, 0, 0));

  // Pairs the number of each TextColor with its colour. The numbers 10 and -1 have no colour of
  // their own and fall back to opaque black, like 8.
  const std::pair<int, Color4B> table[] = {
      {0, {255, 255, 255, 255}}, {1, {255, 0, 0, 255}},     {2, {0, 0, 255, 255}},
      {3, {0, 255, 0, 255}},     {4, {255, 255, 0, 255}},   {5, {255, 127, 0, 255}},
      {6, {255, 0, 255, 255}},   {7, {166, 166, 166, 255}}, {8, {0, 0, 0, 255}},
      {9, {49, 33, 14, 255}},    {10, {0, 0, 0, 255}},      {-1, {0, 0, 0, 255}},
  };
  for (const auto& [number, colour] : table) {
    SCOPED_TRACE(number);
    // Casting from the number pins the enumerator values, so reordering them fails this test.
    util::setTextColor(root, "TX", static_cast<util::TextColor>(number));
    EXPECT_EQ(label->getTextColor(), colour);
  }
}

TEST_F(WidgetUtilTest, ImagesLoadIntoImageViewsAndSprites) {
  // The two files differ in size, so a content size shows which picture a sprite took.
  writePng("img/a.png", 8, 4);
  writePng("img/b.png", 16, 16);
  ImageView* image = add(root, ImageView::create(), "IMG");
  engine::Sprite* sprite = add(root, engine::Sprite::create(), "SPR");
  text(root, "TX");

  EXPECT_TRUE(util::setImage(root, "IMG", "img/a.png"));
  EXPECT_EQ(image->getTextureFile(), "img/a.png");
  EXPECT_FALSE(util::setImage(root, "IMG", "img/none.png"));
  // A failed load must leave the former picture in place; the sprite is held to the same rule
  // below.
  EXPECT_EQ(image->getTextureFile(), "img/a.png");
  EXPECT_FALSE(util::setImage(root, "TX", "img/a.png"));

  EXPECT_TRUE(util::setImage(root, "SPR", "img/a.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
  // Loading a sprite from a file also stores a frame under the file's name, so that name can
  // afterwards be answered from the cache.
  EXPECT_NE(engine::SpriteFrameCache::instance().getSpriteFrameByName("img/a.png"), nullptr);
  EXPECT_FALSE(util::setSpriteImage(sprite, "img/none.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(8, 4));

  // A frame cached under the name (an atlas entry) wins over the file of that name.
  engine::Texture2D* atlas = engine::TextureCache::instance().addImage("img/b.png");
  ASSERT_NE(atlas, nullptr);
  // This test writes no img/c.png, so the success below can only come from the cached frame. Its 5
  // by 6 cut-out, not the 16 by 16 sheet, sets the sprite's size.
  engine::SpriteFrameCache::instance().addSpriteFrame(
      engine::SpriteFrame::createWithTexture(atlas, engine::Rect(0, 0, 5, 6)), "img/c.png");
  EXPECT_TRUE(util::setSpriteImage(sprite, "img/c.png"));
  EXPECT_EQ(sprite->getTexture(), atlas);
  EXPECT_EQ(sprite->getContentSize(), Size(5, 6));
}

TEST_F(WidgetUtilTest, ChecksEnablingAndNoPushSetTheirStates) {
  CheckBox* box = add(root, CheckBox::create(), "CB_S");
  Button* button = add(root, Button::create(), "BT_GO");
  util::setCheckSelected(root, "CB_S", true);
  EXPECT_TRUE(box->isSelected());
  EXPECT_TRUE(util::isCheckSelected(root, "CB_S"));
  // A button has no check state, so it reads as not selected.
  EXPECT_FALSE(util::isCheckSelected(root, "BT_GO"));

  // Blocks presses but keeps the normal look, whereas setEnable(false) below also dims the button.
  util::setNoPush(root, "BT_GO", false);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(button->isBright());
  EXPECT_FALSE(util::isEnable(root, "BT_GO"));
  // The button is already disabled at this point, so the helper has to change the brightness
  // regardless of the enabled state.
  util::setEnable(root, "BT_GO", false);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(button->isBright());
  // Restores both states, including the one setNoPush had cleared.
  util::setEnable(root, "BT_GO", true);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(button->isBright());
  EXPECT_TRUE(util::isEnable(root, "BT_GO"));

  util::setVisible(root, "CB_S", false);
  EXPECT_FALSE(box->isVisible());
  EXPECT_FALSE(util::isVisible(root, "CB_S"));
  util::setTag(root, "CB_S", 42);
  EXPECT_EQ(box->getTag(), 42);
}

TEST_F(WidgetUtilTest, GrayScaleSwitchesTheProgramBackAndForth) {
  writePng("lock.png", 4, 4);
  ImageView* image = add(root, ImageView::create("lock.png"), "IMG_LOCK");
  engine::Sprite* sprite = add(root, engine::Sprite::create("lock.png"), "SPR_LOCK");
  // True comes first, so the second pass proves that the ordinary program is put back, on a widget
  // and on a bare sprite alike.
  for (bool gray : {true, false}) {
    util::setGrayScaleShader(root, "IMG_LOCK", gray);
    util::setGrayScaleShader(root, "SPR_LOCK", gray);
    const Program2D expected = gray ? Program2D::GrayScale : Program2D::Ordinary;
    EXPECT_EQ(image->getProgram(), expected);
    EXPECT_EQ(sprite->getProgram(), expected);
  }
}

TEST_F(WidgetUtilTest, CascadeOpacityReachesEveryDescendant) {
  Node* a = add(root, Node::create(), "a");
  Node* b = add(a, Node::create(), "b");
  Node* c = add(root, Node::create(), "c");
  util::setCascadeOpacitiy(root, true);
  // The flag is set on the node handed in as well as on its descendants.
  for (Node* n : {static_cast<Node*>(root), a, b, c}) EXPECT_TRUE(n->isCascadeOpacityEnabled());
  util::setCascadeOpacitiy(a, false);
  // Switching a off reaches its child b, while the sibling c keeps the value from the first call.
  EXPECT_FALSE(b->isCascadeOpacityEnabled());
  EXPECT_TRUE(c->isCascadeOpacityEnabled());
}

TEST_F(WidgetUtilTest, TouchListenerReachesTheNamedWidget) {
  Button* button = place(Button::create(), "BT_OK", 100, 100, 80, 40, root);
  button->setTouchEnabled(true);
  std::vector<Widget::TouchEventType> heard;
  // Captures by reference: heard and button must outlive the tap, which they do within this test.
  util::setTouchEventListener(root, "BT_OK", [&](engine::Ref* sender, Widget::TouchEventType t) {
    EXPECT_EQ(sender, button);
    heard.push_back(t);
  });
  // The tap is 20 and 10 away from the placed point, within half of the button's 80 by 40 size. A
  // tap without movement gives just BEGAN and ENDED.
  tap(120, 110);
  EXPECT_EQ(heard, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::BEGAN,
                                                        Widget::TouchEventType::ENDED}));
}

TEST_F(WidgetUtilTest, SetAllTextLocalisesTextsAndPlaceholdersInPreOrder) {
  const std::map<std::string, std::string> messages = {{"UISC001", "駅を作る"},
                                                       {"UISC002", "名前"},
                                                       {"UISC003", "入力してください"},
                                                       {"UISC009", "戻る"}};
  std::vector<std::string> asked;
  auto getMessage = [&](const std::string& id) {
    asked.push_back(id);
    auto it = messages.find(id);
    // An unknown id comes back unchanged, so "UISC404" stays visible as its own text.
    return it == messages.end() ? id : it->second;
  };
  Text* self = text(root, "TX_SELF", "UISC009");  // the node handed in is not visited
  Node* panel = add(self, Node::create(), "panel");
  Text* title = text(panel, "TX_TITLE", "UISC001");
  // Sits below another text, so the walk must go on into the children of a node it has just
  // changed.
  Text* nested = text(title, "TX_NESTED", "UISC002");
  Button* button = add(panel, Button::create(), "BT_BACK");
  // This id has a message, so a lookup made for button titles by mistake would change the title
  // and show up in asked.
  button->setTitleText("UISC009");
  TextField* field = add(panel, TextField::create("UISC003", "", 40), "TF_NAME");
  // The entered text also looks like a known id; only the placeholder may be translated.
  field->setString("UISC001");
  Text* unknown = text(self, "TX_UNKNOWN", "UISC404");

  util::setAllText(self, getMessage);
  // Parent before children, siblings in order: title, its child nested, the field's placeholder,
  // then unknown. Each id is asked for once.
  EXPECT_EQ(asked, (std::vector<std::string>{"UISC001", "UISC002", "UISC003", "UISC404"}));
  EXPECT_EQ(self->getString(), "UISC009");
  EXPECT_EQ(title->getString(), "駅を作る");
  EXPECT_EQ(nested->getString(), "名前");
  EXPECT_EQ(button->getTitleText(), "UISC009");
  EXPECT_EQ(field->getPlaceHolder(), "入力してください");
  EXPECT_EQ(field->getString(), "UISC001");
  EXPECT_EQ(unknown->getString(), "UISC404");

  util::setAllText(self, util::TextReplacer());  // no function: nothing to do
  EXPECT_EQ(title->getString(), "駅を作る");
}

}  // namespace
