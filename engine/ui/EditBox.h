/// @file A one-line text entry with a stretched background picture that tells a delegate when
/// editing begins and ends, when the text changes and when the player presses return.
///
/// The typing itself is its inner TextField's: a tap on the box (or openKeyboard) attaches that
/// field to the keyboard, and the host hands it what is typed. A text wider than the box is
/// shown smaller rather than wrapped.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class EditBox;

/// Told of what happens in an edit box; every call comes on the main thread.
class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* /*editBox*/) {}
  virtual void editBoxEditingDidEnd(EditBox* /*editBox*/) {}
  virtual void editBoxTextChanged(EditBox* /*editBox*/, const std::string& /*text*/) {}
  /// The return key; the keyboard is already closed.
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Widget {
 public:
  /// Side margin between the box's edge and its text.
  static constexpr float kTextMargin = 20.0f;

  /// A box of that size over the nine-sliced picture; null when the picture cannot be loaded.
  static EditBox* create(const Size& size, const std::string& backgroundFile);
  bool init() override;

  void setText(const std::string& text) { m_field->setString(text); }
  const std::string& getText() const { return m_field->getString(); }
  void setPlaceHolder(const std::string& text) { m_field->setPlaceHolder(text); }
  const std::string& getPlaceHolder() const { return m_field->getPlaceHolder(); }
  void setPlaceholderFontColor(const Color4B& color) { m_field->setPlaceHolderColor(color); }
  void setFontColor(const Color4B& color) { m_field->setTextColor(color); }
  void setFont(const std::string& fontFile, float size);
  /// In characters; 0 or less: no limit.
  void setMaxLength(int length);
  int getMaxLength() const { return m_field->isMaxLengthEnabled() ? m_field->getMaxLength() : 0; }

  /// Not owned; the delegate must outlive the box or clear itself.
  void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
  EditBoxDelegate* getDelegate() const { return m_delegate; }

  /// What a completed tap on the box does: the keyboard types into it from now on.
  void openKeyboard();
  void closeKeyboard();
  bool isKeyboardOpen() const { return m_field->isAttached(); }

  TextField* getTextField() const { return m_field; }
  Scale9Sprite* getBackground() const { return m_background; }

  /// Fits the text first: an input method's composition changes it without telling the box.
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

 public:
  EditBox() = default;

 protected:
  ~EditBox() override;
  void onSizeChanged() override;
  void releaseUpEvent() override;

 private:
  void onFieldEvent(TextField::EventType type);
  void fitText();

  Scale9Sprite* m_background = nullptr;  // a protected child
  TextField* m_field = nullptr;          // a protected child
  EditBoxDelegate* m_delegate = nullptr;
};

}  // namespace ui
}  // namespace engine
