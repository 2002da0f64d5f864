/// @file A text widget.
#include "engine/ui/Text.h"

namespace engine {
namespace ui {

// Wraps a single label, made in init, and keeps the widget's size in step with it. Setters that
// can alter the layout change the label first, then call updateContentSizeWithContent to measure
// again. Size changes come back through onSizeChanged, which repositions the label and, when not
// adapting, gives it the widget's box.
Text* Text::create() { return makeAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
  Text* t = create();
  if (!t) return nullptr;
  // Set straight on the label without a refresh, since the two setters below refresh the size
  // anyway.
  t->m_label->setFontSize(fontSize);
  t->setFontName(fontFile);
  t->setString(text);
  return t;
}

bool Text::init() {
  if (!Widget::init()) return false;
  // Made before adaptation is switched on, because the size methods use m_label without checking
  // it.
  m_label = Label::createWithTTF("", "", 10);
  if (!m_label) return false;
  addProtectedChild(m_label, -1);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  ignoreContentAdaptWithSize(true);
  return true;
}

void Text::setString(const std::string& text) {
  m_label->setString(text);
  updateContentSizeWithContent();
}

void Text::setFontName(const std::string& fontFile) {
  m_label->setFontFile(fontFile);
  updateContentSizeWithContent();
}

void Text::setFontSize(float size) {
  m_label->setFontSize(size);
  updateContentSizeWithContent();
}

void Text::enableOutline(const Color4B& color, int width) {
  m_label->enableOutline(color, width);
  updateContentSizeWithContent();
}

void Text::disableEffect() {
  m_label->disableEffect();
  updateContentSizeWithContent();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
  m_label->setHorizontalAlignment(alignment);
  updateContentSizeWithContent();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
  m_label->setVerticalAlignment(alignment);
  updateContentSizeWithContent();
}

void Text::setTextAreaSize(const Size& size) {
  m_label->setDimensions(size.width, size.height);
  // Not adapting, the text area and the custom size are one: keep them so.
  if (isIgnoreContentAdaptWithSize())
    updateContentSizeWithContent();
  else
    setContentSize(size);
}

// While adapting, the label's dimensions are left alone, so a box from setTextAreaSize, say 200 by
// 0, is not overwritten by the measured size.
void Text::onSizeChanged() {
  const Size& s = getContentSize();
  // Not adapting: the custom size is the text's box.
  if (!isIgnoreContentAdaptWithSize()) m_label->setDimensions(s.width, s.height);
  m_label->setPosition(s.width * 0.5f, s.height * 0.5f);
}

}  // namespace ui
}  // namespace engine
