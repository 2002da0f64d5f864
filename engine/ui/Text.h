/// @file A text widget: a label with the widget's touch, size and state handling.
///
/// Adapting (the default), the widget is as large as its text. With adaptation off, the custom
/// size is the text area: the label wraps at its width and aligns inside it. A text area with
/// height 0 lets the height follow the text, which is how texts are refitted after a change.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Text : public Widget {
 public:
  static Text* create();
  /// fontFile: an asset font, else the system font.
  static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
  bool init() override;

  void setString(const std::string& text);
  const std::string& getString() const { return m_label->getString(); }
  int getStringLength() const { return m_label->getStringLength(); }
  void setFontName(const std::string& fontFile);
  const std::string& getFontName() const { return m_label->getFontFile(); }
  void setFontSize(float size);
  float getFontSize() const { return m_label->getFontSize(); }
  void setTextColor(const Color4B& color) { m_label->setTextColor(color); }
  const Color4B& getTextColor() const { return m_label->getTextColor(); }
  void enableOutline(const Color4B& color, int width);
  void enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    m_label->enableShadow(color, offset, blurRadius);
  }
  void disableEffect();
  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const { return m_label->getHorizontalAlignment(); }
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getTextVerticalAlignment() const { return m_label->getVerticalAlignment(); }
  /// The label's box; a zero side follows the text.
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const { return m_label->getDimensions(); }

  Size getVirtualRendererSize() const override { return m_label->getContentSize(); }
  Node* getVirtualRenderer() override { return m_label; }
  Label* getLabel() const { return m_label; }

 public:
  Text() = default;

 protected:
  ~Text() override = default;
  void onSizeChanged() override;

 private:
  Label* m_label = nullptr;  // a protected child
};

}  // namespace ui
}  // namespace engine
