/// @file Base of the dialogs that hand a typed text to one callback.
#pragma once

#include <functional>
#include <string>

#include "game/dlg/dlgBase.h"

namespace game {

class dlgInputBase : public dlgBase {
 public:
  /// Set right after creation, before the player can answer.
  virtual void setReturn(std::function<void(std::string)> onText) = 0;

 protected:
  dlgInputBase() = default;
  ~dlgInputBase() override = default;
};

}  // namespace game
