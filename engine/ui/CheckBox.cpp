/// @file A check box.
#include "engine/ui/CheckBox.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create() { return makeAutoreleased<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled) {
  CheckBox* box = create();
  if (box)
    box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled);
  return box;
}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  // Made in enum order, so the last entry being set tells refresh() that all of them exist.
  for (int i = 0; i < kCount; ++i) {
    m_renderers[i] = Scale9Sprite::create();
    if (!m_renderers[i]) return false;
    // Crosses over backgrounds.
    addProtectedChild(m_renderers[i], (i == kCross || i == kCrossDisabled) ? -1 : -2);
  }
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setTouchEnabled(true);
  ignoreContentAdaptWithSize(true);
  refresh();
  return true;
}

bool CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled) {
  // Must list the files in the order of the enum, because one index picks the file, the renderer
  // and the loaded flag.
  const std::string* files[kCount] = {&background, &backgroundSelected, &cross, &backgroundDisabled,
                                      &crossDisabled};
  bool all = true;
  for (int i = 0; i < kCount; ++i) {
    if (files[i]->empty()) {
      m_renderers[i]->setTexture(static_cast<Texture2D*>(nullptr));
      m_loaded[i] = false;
    } else if (m_renderers[i]->setTexture(*files[i])) {
      m_loaded[i] = true;
    } else {
      // The renderer and its flag are left as they were, and the loop goes on to the next file.
      all = false;
    }
  }
  updateContentSizeWithContent();
  refresh();
  return all;
}

void CheckBox::setSelected(bool selected) {
  if (m_selected == selected) return;
  m_selected = selected;
  refresh();
}

Size CheckBox::getVirtualRendererSize() const {
  // The background gives the size; the cross stands in when no background is loaded, and with
  // neither the size is a default one.
  for (int i : {kBackground, kCross})
    if (m_loaded[i]) return m_renderers[i]->getOriginalSize();
  return Size();
}

bool CheckBox::isCrossShown() const {
  return m_renderers[kCross]->isVisible() || m_renderers[kCrossDisabled]->isVisible();
}

bool CheckBox::isBackgroundPressedShown() const {
  return m_renderers[kBackgroundSelected]->isVisible();
}

// Works out all five visibilities from the bright, highlighted and selected states and the loaded
// flags, so it has to run after any of these changes. Background and cross fall back separately: a
// selected box that is not bright, with a disabled background but no disabled cross, shows the
// disabled background under the normal cross.
void CheckBox::refresh() {
  if (!m_renderers[kCount - 1]) return;  // still being made
  bool dim = !isBright();
  bool pressed = isHighlighted() && m_loaded[kBackgroundSelected];
  bool dimBack = dim && m_loaded[kBackgroundDisabled];
  m_renderers[kBackground]->setVisible(!pressed && !dimBack && m_loaded[kBackground]);
  // The disabled background wins over the pressed one. Without a disabled picture, a highlighted
  // box can still show the pressed one.
  m_renderers[kBackgroundSelected]->setVisible(pressed && !dimBack);
  m_renderers[kBackgroundDisabled]->setVisible(dimBack);
  bool dimCross = dim && m_loaded[kCrossDisabled];
  m_renderers[kCross]->setVisible(m_selected && !dimCross && m_loaded[kCross]);
  m_renderers[kCrossDisabled]->setVisible(m_selected && dimCross);
}

void CheckBox::onSizeChanged() {
  for (Scale9Sprite* r : m_renderers) r->setContentSize(getContentSize());
}

void CheckBox::onPressStateChanged() { refresh(); }

void CheckBox::releaseUpEvent() {
  // Holds the box until the end of the method: a listener may remove it from its parent, and
  // members are still used after the calls.
  RefPtr<CheckBox> keep(this);
  Widget::releaseUpEvent();
  // Toggled before the callback runs, so isSelected() already agrees with the event type there:
  // tapping an unselected box gives true and SELECTED.
  setSelected(!m_selected);
  // Through a copy: the callback may set a new one while it runs.
  if (auto callback = m_callback)
    callback(this, m_selected ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace ui
}  // namespace engine
