/// @file The message boxes: yes/no, OK and help (OK with its message aligned left), one layout
/// and one set of handlers for all three.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "game/dlg/uiDialogBase.h"

namespace game {

/// Made by name ("dlgYesNo", "dlgOk", "dlgHelp") with (creator pointer, x, y): the pointer is
/// read and not used, (x, y) is the opening point. A button runs its callback, when one is set,
/// while the dialog is still open, and then closes it with its animation.
class dlgYesNoImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UIDialogYN.csb";

  explicit dlgYesNoImp(va_list args);

  /// Shows the text in TX_MSG, with the characters of the system icon map as inline icons.
  void setMessage(std::string text) override;
  /// Replaces both callbacks; either may be empty. OK runs the first.
  void setReturn(std::function<void()> yes, std::function<void()> no) override;

  void touchYes(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchNo(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

 protected:
  ~dlgYesNoImp() override = default;
  /// OK shown, yes and no hidden.
  void showOkOnly();

 private:
  void answer(engine::Ref* sender, engine::ui::Widget::TouchEventType type, bool yes);

  std::function<void()> m_yes;
  std::function<void()> m_no;
};

/// The one-button form: OK runs the yes callback.
class dlgOkImp : public dlgYesNoImp {
 public:
  explicit dlgOkImp(va_list args);

 protected:
  ~dlgOkImp() override = default;
};

/// The OK form for help pages and hints: the message is aligned left.
class dlgHelpImp : public dlgYesNoImp {
 public:
  explicit dlgHelpImp(va_list args);

 protected:
  ~dlgHelpImp() override = default;
};

}  // namespace game
