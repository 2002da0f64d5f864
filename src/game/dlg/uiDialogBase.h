/// @file Base of the dialogs that take a message text and a pair of yes/no callbacks after
/// they are made.
#pragma once

#include <functional>
#include <string>

#include "game/dlg/dlgBase.h"

namespace game {

/// Creators call these right after creation, in the same frame; the registered name fixes the
/// class, so they need no type check. Dialogs without a message or answers ignore both.
class uiDialogBase : public dlgBase {
 public:
  virtual void setMessage(std::string /*text*/) {}
  virtual void setReturn(std::function<void()> /*yes*/, std::function<void()> /*no*/) {}

 protected:
  uiDialogBase() = default;
  ~uiDialogBase() override = default;
};

}  // namespace game
