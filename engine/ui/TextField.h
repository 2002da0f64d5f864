/// @file A one-line text input: its string or, while empty, its placeholder; an optional
/// maximum length in characters.
///
/// A tap attaches it to the keyboard (it becomes the focused field); the host hands typed text
/// to the focused field through insertText and deleteBackward, the text an input method is still
/// composing through setComposition, and the return key through keyboardReturn. The maximum
/// length counts characters as splitUtf8 does, never bytes, so a Japanese name is cut between
/// characters.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class TextField : public Widget {
 public:
  enum class EventType {
    ATTACH_WITH_IME,
    DETACH_WITH_IME,
    INSERT_TEXT,
    DELETE_BACKWARD,
    KEYBOARD_RETURN
  };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;

  static TextField* create();
  static TextField* create(const std::string& placeholder, const std::string& fontFile,
                           float fontSize);
  bool init() override;

  /// Cut to the maximum length when one is set.
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return m_placeholder; }
  void setPlaceHolderColor(const Color4B& color);
  const Color4B& getPlaceHolderColor() const { return m_placeholderColor; }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return m_textColor; }
  void setFontName(const std::string& fontFile);
  void setFontSize(float size);
  float getFontSize() const { return m_label->getFontSize(); }

  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
  /// In characters.
  void setMaxLength(int length);
  int getMaxLength() const { return m_maxLength; }

  void attachWithIME();
  void detachWithIME();
  bool isAttached() const { return s_focused == this; }
  /// The field the keyboard types into, or null.
  static TextField* getFocused() { return s_focused; }
  /// Typed text, cut so the string stays within the maximum length.
  void insertText(const std::string& text);
  /// Removes the last character.
  void deleteBackward();
  /// What an input method is composing, shown after the text until it commits (insertText) or
  /// gives up (an empty composition); it is not part of the string.
  void setComposition(const std::string& text);
  const std::string& getComposition() const { return m_composition; }
  /// The return key: tells the listener, the text stays as it is.
  void keyboardReturn();
  void addEventListener(EventCallback callback) { m_callback = std::move(callback); }

  Size getVirtualRendererSize() const override { return m_label->getContentSize(); }
  Node* getVirtualRenderer() override { return m_label; }
  Label* getLabel() const { return m_label; }

 public:
  TextField() = default;

 protected:
  ~TextField() override;
  void onSizeChanged() override;
  void releaseUpEvent() override;

 private:
  void refresh();
  void notify(EventType type);

  static TextField* s_focused;
  Label* m_label = nullptr;  // a protected child
  std::string m_text;
  std::string m_placeholder;
  std::string m_composition;
  Color4B m_textColor{255, 255, 255, 255};
  Color4B m_placeholderColor{127, 127, 127, 255};
  bool m_maxLengthEnabled = false;
  int m_maxLength = 0;
  EventCallback m_callback;
};

}  // namespace ui
}  // namespace engine
