/// @file A titled long text in a vertical scroll view (the privacy policy).
#pragma once

#include <cstdarg>

#include "engine/ui/Widget.h"
#include "game/dlg/uiDialogBase.h"

namespace game {

/// Made by name ("dlgScrollText") with (title message id, text message id), both const char*;
/// it opens from the screen centre. Only the title and the body are looked up as messages.
class dlgScrollTextImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UIScrollText.csb";
  /// The width of the scroll view's inner container.
  static constexpr float kInnerWidth = 950.0f;

  explicit dlgScrollTextImp(va_list args);

  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

 protected:
  ~dlgScrollTextImp() override = default;

 private:
  /// The body wrapped at its text box's width and the scroll range stretched over it, never
  /// shorter than the box the layout gives it.
  void setBody(const std::string& text);
};

}  // namespace game
