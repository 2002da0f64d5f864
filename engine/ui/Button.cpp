/// @file A push button.
#include "engine/ui/Button.h"

#include "engine/text/Label.h"

namespace engine {
namespace ui {

Button* Button::create() { return makeAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
  Button* b = create();
  // The result is not checked: a button whose picture failed to load is still returned, without
  // that picture.
  if (b) b->loadTextures(normal, pressed, disabled);
  return b;
}

bool Button::init() {
  if (!Widget::init()) return false;
  // The loop variable is a reference, so this fills m_renderers itself, in order. The third entry
  // is made last, which is why the two callbacks below test m_renderers[2] to learn whether all
  // three exist.
  for (Scale9Sprite*& r : m_renderers) {
    r = Scale9Sprite::create();
    if (!r) return false;
    addProtectedChild(r, -2);
  }
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setTouchEnabled(true);
  ignoreContentAdaptWithSize(true);
  onPressStateChanged();
  return true;
}

bool Button::load(int state, const std::string& file) {
  if (file.empty()) {
    m_renderers[state]->setTexture(static_cast<Texture2D*>(nullptr));
    m_loaded[state] = false;
  } else if (m_renderers[state]->setTexture(file)) {
    m_loaded[state] = true;
  } else {
    return false;
  }
  // Only the normal picture counts in getVirtualRendererSize(), so the other two states leave the
  // size alone.
  if (state == 0) updateContentSizeWithContent();
  // The loaded flags decide which picture is shown, so the choice is made again: a pressed picture
  // loaded while the button is held down appears at once.
  onPressStateChanged();
  return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  // Three separate calls rather than one && chain, which would stop at the first failure and leave
  // the later pictures unloaded.
  bool a = load(0, normal), b = load(1, pressed), c = load(2, disabled);
  return a && b && c;
}

bool Button::loadTextureNormal(const std::string& file) { return load(0, file); }
bool Button::loadTexturePressed(const std::string& file) { return load(1, file); }
bool Button::loadTextureDisabled(const std::string& file) { return load(2, file); }

void Button::setScale9Enabled(bool enabled) {
  m_scale9 = enabled;
  for (Scale9Sprite* r : m_renderers) r->setScale9Enabled(enabled);
  if (enabled) {
    // Read before adaptation is switched off, while it is still the adapted size. A button showing
    // a 120 by 40 picture with no custom size gets 120 by 40 as its custom size; one that already
    // has a custom size keeps it.
    Size shown = getContentSize();
    ignoreContentAdaptWithSize(false);
    if (getCustomSize() == Size()) setContentSize(shown);
  }
  onSizeChanged();
}

void Button::setCapInsets(const Rect& insets) {
  for (Scale9Sprite* r : m_renderers) r->setCapInsets(insets);
}

// Every title setter goes through here, so even setting a colour or a font size creates the label.
// It can return null, and the callers check for that.
Label* Button::getTitleRenderer() {
  if (!m_title) {
    m_title = Label::createWithTTF("", m_titleFont, m_titleFontSize, Size(), TextHAlignment::CENTER,
                                   TextVAlignment::CENTER);
    if (!m_title) return nullptr;
    addProtectedChild(m_title, -1);
    // The label may be made long after the button was given its program, so it has to pick it up
    // here.
    m_title->setProgram(getProgram());
    // Puts the new label in the middle of the button.
    onSizeChanged();
  }
  return m_title;
}

void Button::setTitleText(const std::string& text) {
  if (Label* l = getTitleRenderer()) {
    l->setString(text);
    updateContentSizeWithContent();
  }
}

std::string Button::getTitleText() const { return m_title ? m_title->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color) {
  if (Label* l = getTitleRenderer()) {
    // The label's alpha is carried over, as the new colour has none.
    Color4B c = l->getTextColor();
    l->setTextColor(Color4B(color, c.a));
  }
}

Color3B Button::getTitleColor() const {
  if (!m_title) return Color3B::WHITE;
  const Color4B& c = m_title->getTextColor();
  return Color3B(c.r, c.g, c.b);
}

void Button::setTitleFontSize(float size) {
  // Stored first, so that a label created by the next line already starts with this size.
  m_titleFontSize = size;
  if (Label* l = getTitleRenderer()) l->setFontSize(size);
  updateContentSizeWithContent();
}

void Button::setTitleFontName(const std::string& fontFile) {
  m_titleFont = fontFile;
  if (Label* l = getTitleRenderer()) l->setFontFile(fontFile);
  updateContentSizeWithContent();
}

Size Button::getVirtualRendererSize() const {
  if (m_loaded[0]) return m_renderers[0]->getOriginalSize();
  // Without a picture the title decides.
  return m_title ? m_title->getContentSize() : Size();
}

Node* Button::getVirtualRenderer() { return m_renderers[m_shown]; }

void Button::onSizeChanged() {
  if (!m_renderers[2]) return;
  const Size& s = getContentSize();
  for (Scale9Sprite* r : m_renderers) r->setContentSize(s);
  if (m_title) m_title->setPosition(s.width * 0.5f, s.height * 0.5f);
}

void Button::onPressStateChanged() {
  if (!m_renderers[2]) return;  // still being made
  // Not bright wins over highlighted. A held button without a pressed picture goes from state 1
  // back to 0, and m_shown then reads 0 as well. If the normal picture is missing too, m_shown
  // stays 0 and the loop below hides all three.
  int state = !isBright() ? 2 : isHighlighted() ? 1 : 0;
  if (!m_loaded[state]) state = 0;
  m_shown = state;
  for (int i = 0; i < 3; ++i) m_renderers[i]->setVisible(i == state && m_loaded[i]);
}

}  // namespace ui
}  // namespace engine
