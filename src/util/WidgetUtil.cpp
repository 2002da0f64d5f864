/// @file Helpers over loaded widget trees.
#include "util/WidgetUtil.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace util {
namespace {

using engine::Node;
namespace ui = engine::ui;

// The parent itself is never tested. Each level checks its own children before going deeper, but a
// whole subtree is finished before the next one starts, so a match three levels down in the first
// child beats one two levels down in the second.
template <class Match>
Node* findChild(Node* parent, const Match& match, bool recursive) {
  if (!parent) return nullptr;
  for (Node* child : parent->getChildren())
    if (match(child)) return child;
  if (!recursive) return nullptr;
  for (Node* child : parent->getChildren())
    if (Node* found = findChild(child, match, true)) return found;
  return nullptr;
}

/// The named node when it is a T, else null.
template <class T>
T* find(Node* parent, const std::string& name) {
  // The name is settled before the type: if the first node of that name is not a T, the result is
  // null even when a later namesake is one.
  return dynamic_cast<T*>(findChildByName(parent, name, true));
}

}  // namespace

// The rows stand in the order of the TextColor numbers, so a new colour needs its enumerator and
// its row at the same position.
engine::Color4B textColor(TextColor color) {
  static const engine::Color4B table[] = {
      {255, 255, 255, 255}, {255, 0, 0, 255},   {0, 0, 255, 255},   {0, 255, 0, 255},
      {255, 255, 0, 255},   {255, 127, 0, 255}, {255, 0, 255, 255}, {166, 166, 166, 255},
      {0, 0, 0, 255},       {49, 33, 14, 255},
  };
  const int index = static_cast<int>(color);
  // The enum may hold any int, negative ones included, so both ends are checked before the table
  // is indexed.
  if (index < 0 || index >= static_cast<int>(sizeof(table) / sizeof(table[0])))
    return {0, 0, 0, 255};
  return table[index];
}

Node* findChildByName(Node* parent, const std::string& name, bool recursive) {
  return findChild(
      parent, [&name](Node* n) { return n->getName() == name; }, recursive);
}

Node* findChildByTag(Node* parent, int tag, bool recursive) {
  return findChild(
      parent, [tag](Node* n) { return n->getTag() == tag; }, recursive);
}

// The callback is taken by value and moved into the widget; when no widget has the name it is
// simply dropped.
void setTouchEventListener(Node* parent, const std::string& name,
                           ui::Widget::TouchCallback callback) {
  if (auto* widget = find<ui::Widget>(parent, name))
    widget->addTouchEventListener(std::move(callback));
}

engine::Label* setWidgetText(Node* parent, const std::string& name, const std::string& text,
                             bool resize) {
  Node* node = findChildByName(parent, name, true);
  if (auto* label = dynamic_cast<ui::Text*>(node)) {
    label->setString(text);
    // The refit has to follow setString, because the height is measured from the new text. Buttons
    // and text-input fields ignore the resize flag.
    if (resize) resizeTextArea(label);
    return label->getLabel();
  }
  if (auto* button = dynamic_cast<ui::Button*>(node)) {
    button->setTitleText(text);
    return button->getTitleRenderer();
  }
  if (auto* field = dynamic_cast<ui::TextField*>(node)) field->setString(text);
  return nullptr;
}

engine::Label* setWidgetText(Node* parent, const std::string& name, long value) {
  // The longest 64-bit value takes 20 characters with its sign, so 32 leaves room for the
  // terminator.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
  return setWidgetText(parent, name, std::string(digits), false);
}

void resizeTextArea(ui::Text* text) {
  // A text that ignores the custom size has no fixed width to wrap at, so it is left alone.
  if (!text || text->isIgnoreContentAdaptWithSize()) return;
  const float width = text->getCustomSize().width;
  // The area gets the kept width and height 0 before the text is measured; the line below then
  // takes only the height from that measurement and keeps the width.
  text->setTextAreaSize(engine::Size(width, 0));
  text->setContentSize(engine::Size(width, text->getVirtualRendererSize().height));
}

void resizeTextArea(Node* parent, const std::string& name) {
  resizeTextArea(find<ui::Text>(parent, name));
}

void shrinkToWidth(Node* text, float width) {
  if (!text) return;
  const float natural = text->getContentSize().width;
  // A text 300 wide in a limit of 240 gets scale 0.8, and one 200 wide gets 1. The scale is set
  // and not multiplied, so it replaces any scale the node had before. The test for a positive size
  // prevents a division by zero when the limit is negative.
  text->setScale(natural > width && natural > 0.0f ? width / natural : 1.0f);
}

void shrinkToWidth(Node* parent, const std::string& name, float width) {
  shrinkToWidth(find<ui::Text>(parent, name), width);
}

std::string getWidgetText(Node* parent, const std::string& name) {
  Node* node = findChildByName(parent, name, true);
  if (auto* field = dynamic_cast<ui::TextField*>(node)) return field->getString();
  if (auto* button = dynamic_cast<ui::Button*>(node)) return button->getTitleText();
  if (auto* text = dynamic_cast<ui::Text*>(node)) return text->getString();
  return std::string();
}

void setTextColor(Node* parent, const std::string& name, const engine::Color4B& color) {
  Node* node = findChildByName(parent, name, true);
  if (auto* text = dynamic_cast<ui::Text*>(node)) {
    text->setTextColor(color);
  } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
    button->setTitleColor(engine::Color3B(color.r, color.g, color.b));
  } else if (auto* field = dynamic_cast<ui::TextField*>(node)) {
    field->setTextColor(color);
  }
}

// A number outside the colour table sets opaque black, as textColor decides.
void setTextColor(Node* parent, const std::string& name, TextColor color) {
  setTextColor(parent, name, textColor(color));
}

engine::Color4B getTextColor(Node* parent, const std::string& name) {
  if (auto* text = find<ui::Text>(parent, name)) return text->getTextColor();
  // Alpha 0 sets this apart from every colour textColor can give, since those are all opaque.
  return {0, 0, 0, 0};
}

bool setImage(Node* parent, const std::string& name, const std::string& file) {
  // A missing node needs no check of its own: dynamic_cast of null gives null, so it falls through
  // both kinds to false.
  Node* node = findChildByName(parent, name, true);
  if (auto* image = dynamic_cast<ui::ImageView*>(node)) return image->loadTexture(file);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return setSpriteImage(sprite, file);
  return false;
}

bool setSpriteImage(engine::Sprite* sprite, const std::string& file) {
  if (!sprite) return false;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  // The cache is asked first, so the file is loaded only when no frame has its name yet.
  engine::SpriteFrame* frame = frames.getSpriteFrameByName(file);
  if (!frame) {
    engine::Texture2D* texture = engine::TextureCache::instance().addImage(file);
    // Both failure exits come before setSpriteFrame, so the sprite keeps the picture it had.
    if (!texture) return false;
    frame = engine::SpriteFrame::createWithTexture(texture);
    if (!frame) return false;
    // Storing the frame under the file name lets the next call with that name, for any sprite,
    // find it without loading.
    frames.addSpriteFrame(frame, file);
  }
  sprite->setSpriteFrame(frame);
  return true;
}

bool isCheckSelected(Node* parent, const std::string& name) {
  auto* box = find<ui::CheckBox>(parent, name);
  return box && box->isSelected();
}

void setCheckSelected(Node* parent, const std::string& name, bool selected) {
  if (auto* box = find<ui::CheckBox>(parent, name)) box->setSelected(selected);
}

bool isVisible(Node* parent, const std::string& name) {
  Node* node = findChildByName(parent, name, true);
  // Only the node's own flag is asked; a node under a hidden parent can still give true.
  return node && node->isVisible();
}

void setVisible(Node* parent, const std::string& name, bool visible) {
  if (Node* node = findChildByName(parent, name, true)) node->setVisible(visible);
}

bool isEnable(Node* parent, const std::string& name) {
  auto* widget = find<ui::Widget>(parent, name);
  // False can mean a disabled widget, a missing node or a node that is no widget, so it does not
  // prove that the widget exists.
  return widget && widget->isEnabled();
}

void setEnable(Node* parent, const std::string& name, bool enabled) {
  if (auto* widget = find<ui::Widget>(parent, name)) {
    widget->setBright(enabled);
    widget->setEnabled(enabled);
  }
}

void setNoPush(Node* parent, const std::string& name, bool enabled) {
  if (auto* widget = find<ui::Widget>(parent, name)) {
    widget->setEnabled(enabled);
    // The bright state is set last, so the widget ends up bright whatever setEnabled does to its
    // look.
    widget->setBright(true);
  }
}

void setTag(Node* parent, const std::string& name, int tag) {
  if (Node* node = findChildByName(parent, name, true)) node->setTag(tag);
}

// Every flag in the subtree is overwritten, so a later call with the opposite value does not bring
// back settings that differed between nodes.
void setCascadeOpacitiy(Node* node, bool enabled) {
  if (!node) return;
  node->setCascadeOpacityEnabled(enabled);
  for (Node* child : node->getChildren()) setCascadeOpacitiy(child, enabled);
}

// Passing false sets the ordinary program and does not restore another one the node may have had
// before.
void setGrayScaleShader(Node* parent, const std::string& name, bool gray) {
  ui::setProgram2D(findChildByName(parent, name, true),
                   gray ? engine::Program2D::GrayScale : engine::Program2D::Ordinary);
}

void setAllText(Node* node, const TextReplacer& replace) {
  // Calling an empty std::function throws, so a missing replacer ends the walk before it starts.
  if (!node || !replace) return;
  // The child list is being walked while replace runs, so the replacer must not add or remove
  // nodes in this tree.
  for (Node* child : node->getChildren()) {
    if (auto* text = dynamic_cast<ui::Text*>(child)) {
      // The old text is overwritten, so a second pass hands replace its own earlier results and
      // not the texts from the layout.
      text->setString(replace(text->getString()));
    } else if (auto* field = dynamic_cast<ui::TextField*>(child)) {
      field->setPlaceHolder(replace(field->getPlaceHolder()));
    }
    // The descent happens for every child, whatever its kind, so texts nested inside buttons,
    // panels or other texts are reached too.
    setAllText(child, replace);
  }
}

std::string getLanguageCode() { return engine::Application::getCurrentLanguageCode(); }

}  // namespace util
