/// @file A one-line text entry with a delegate.
#include "engine/ui/EditBox.h"

#include <algorithm>

namespace engine {
namespace ui {

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
  EditBox* box = makeAutoreleased<EditBox>();
  if (!box) return nullptr;
  // The background already exists here, as init() made it. On failure the box is not returned, and
  // its autorelease disposes of it.
  if (!box->m_background->setTexture(backgroundFile)) return nullptr;
  box->setContentSize(size);
  return box;
}

bool EditBox::init() {
  if (!Widget::init()) return false;
  m_background = Scale9Sprite::create();
  m_field = TextField::create();
  if (!m_background || !m_field) return false;
  m_background->setScale9Enabled(true);
  addProtectedChild(m_background, -1);
  // The box takes the touches; the field only shows and holds the text.
  m_field->setTouchEnabled(false);
  // The lambda holds a plain pointer to the box, so the destructor has to take the listener off
  // before the field detaches.
  m_field->addEventListener([this](Ref*, TextField::EventType type) { onFieldEvent(type); });
  addProtectedChild(m_field, 0);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  ignoreContentAdaptWithSize(false);
  setTouchEnabled(true);
  return true;
}

EditBox::~EditBox() {
  // The field goes with the box; its detaching must reach neither the box nor the delegate.
  m_delegate = nullptr;
  if (m_field) {
    m_field->addEventListener(nullptr);
    m_field->detachWithIME();
  }
}

void EditBox::setFont(const std::string& fontFile, float size) {
  m_field->setFontSize(size);
  m_field->setFontName(fontFile);
  // A new font changes the width of the label, so the scale is worked out again.
  fitText();
}

void EditBox::setMaxLength(int length) {
  // A length of -5 switches the limit off and stores 0, so the field is never given a negative
  // limit.
  m_field->setMaxLengthEnabled(length > 0);
  m_field->setMaxLength(std::max(length, 0));
}

void EditBox::openKeyboard() { m_field->attachWithIME(); }

void EditBox::closeKeyboard() { m_field->detachWithIME(); }

void EditBox::onSizeChanged() {
  const Size& s = getContentSize();
  m_background->setContentSize(s);
  m_background->setPosition(0.0f, 0.0f);
  m_field->setPosition(s.width * 0.5f, s.height * 0.5f);
  fitText();
}

void EditBox::releaseUpEvent() {
  Widget::releaseUpEvent();
  openKeyboard();
}

void EditBox::onFieldEvent(TextField::EventType type) {
  // Keeps the box alive through the delegate's calls, which may remove it from the scene.
  RefPtr<EditBox> keep(this);
  fitText();
  if (!m_delegate) return;
  switch (type) {
    case TextField::EventType::ATTACH_WITH_IME:
      m_delegate->editBoxEditingDidBegin(this);
      break;
    case TextField::EventType::DETACH_WITH_IME:
      m_delegate->editBoxEditingDidEnd(this);
      break;
    case TextField::EventType::INSERT_TEXT:
    case TextField::EventType::DELETE_BACKWARD:
      m_delegate->editBoxTextChanged(this, m_field->getString());
      break;
    case TextField::EventType::KEYBOARD_RETURN:
      // Closing detaches the field, and that event comes back through this method, so the delegate
      // hears that editing ended before it hears of the return key. It may clear itself during
      // that call, hence the second null check.
      closeKeyboard();
      if (m_delegate) m_delegate->editBoxReturn(this);
      break;
  }
}

void EditBox::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  fitText();
  Widget::visit(renderer, parentTransform, parentFlags);
}

void EditBox::fitText() {
  if (!m_field) return;
  // Takes the margin off both sides: a box 200 wide leaves 160, and a text 320 wide is then scaled
  // to 0.5. The lower bound of 1 keeps the scale positive for a box narrower than its margins: at
  // width 30 the difference would be -10.
  float room = std::max(getContentSize().width - 2.0f * kTextMargin, 1.0f);
  float width = m_field->getLabel()->getContentSize().width;
  // The full scale is set again once the text fits, so deleting characters brings it back to its
  // normal size.
  m_field->setScale(width > room ? room / width : 1.0f);
}

}  // namespace ui
}  // namespace engine
