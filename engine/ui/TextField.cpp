/// @file A one-line text input.
#include "engine/ui/TextField.h"

#include "engine/base/Utf8.h"

namespace engine {
namespace ui {

// Keeps the committed text and an unfinished composition apart and shows them joined, or the
// placeholder when both are empty, through one protected label. Changes to text, placeholder or
// colours end in refresh, which rewrites the label and refits the size; font changes only refit.
// The fields share one focus pointer, and attachWithIME detaches its old holder before taking it.
// State is updated before notify tells the listener.
TextField* TextField::s_focused = nullptr;

TextField* TextField::create() { return makeAutoreleased<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontFile,
                             float fontSize) {
  TextField* f = create();
  if (!f) return nullptr;
  // Set on the label directly: the two setters that follow refit the size anyway.
  f->m_label->setFontSize(fontSize);
  f->setFontName(fontFile);
  f->setPlaceHolder(placeholder);
  return f;
}

bool TextField::init() {
  if (!Widget::init()) return false;
  m_label = Label::createWithTTF("", "", 20);
  if (!m_label) return false;
  addProtectedChild(m_label, -1);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setTouchEnabled(true);
  ignoreContentAdaptWithSize(true);
  refresh();
  return true;
}

TextField::~TextField() {
  // The focus pointer holds no reference, so it must not outlive its field.
  if (s_focused == this) s_focused = nullptr;
}

void TextField::setString(const std::string& text) {
  // With the limit on, a maximum of 0 leaves an empty string.
  m_text = m_maxLengthEnabled ? utf8Prefix(text, static_cast<size_t>(m_maxLength)) : text;
  refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
  m_placeholder = text;
  refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
  m_placeholderColor = color;
  refresh();
}

void TextField::setTextColor(const Color4B& color) {
  m_textColor = color;
  refresh();
}

void TextField::setFontName(const std::string& fontFile) {
  m_label->setFontFile(fontFile);
  updateContentSizeWithContent();
}

void TextField::setFontSize(float size) {
  m_label->setFontSize(size);
  updateContentSizeWithContent();
}

void TextField::setMaxLengthEnabled(bool enabled) {
  m_maxLengthEnabled = enabled;
  // Enabling may shorten the current text; disabling cannot bring back what was cut.
  setString(m_text);
}

void TextField::setMaxLength(int length) {
  m_maxLength = length < 0 ? 0 : length;
  setString(m_text);
}

void TextField::attachWithIME() {
  if (s_focused == this) return;
  if (s_focused) s_focused->detachWithIME();
  s_focused = this;
  notify(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
  if (s_focused != this) return;
  // Cleared first, so the listener already finds the field detached.
  s_focused = nullptr;
  setComposition("");
  notify(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
  // Committed text ends the composition it came from.
  setComposition("");
  if (text.empty()) return;
  // With a limit of 5, "abcd" plus "xy" becomes "abcdx" and is reported; a further "z" changes
  // nothing and stays silent.
  std::string before = m_text;
  setString(m_text + text);
  if (m_text != before) notify(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
  std::vector<Utf8Char> chars = splitUtf8(m_text);
  if (chars.empty()) return;
  // Erases from the last character's first byte to the end, so a multi-byte character goes whole.
  m_text.erase(chars.back().offset);
  refresh();
  notify(EventType::DELETE_BACKWARD);
}

void TextField::setComposition(const std::string& text) {
  if (text == m_composition) return;
  m_composition = text;
  refresh();
}

void TextField::keyboardReturn() { notify(EventType::KEYBOARD_RETURN); }

void TextField::refresh() {
  bool empty = m_text.empty() && m_composition.empty();
  m_label->setString(empty ? m_placeholder : m_text + m_composition);
  m_label->setTextColor(empty ? m_placeholderColor : m_textColor);
  updateContentSizeWithContent();
}

void TextField::onSizeChanged() {
  const Size& s = getContentSize();
  if (!isIgnoreContentAdaptWithSize()) m_label->setDimensions(s.width, s.height);
  m_label->setPosition(s.width * 0.5f, s.height * 0.5f);
}

void TextField::releaseUpEvent() {
  Widget::releaseUpEvent();
  attachWithIME();
}

void TextField::notify(EventType type) {
  // The callback may drop the last other reference to the field.
  RefPtr<TextField> keep(this);
  if (auto callback = m_callback) callback(this, type);  // a copy: it may replace itself
}

}  // namespace ui
}  // namespace engine
