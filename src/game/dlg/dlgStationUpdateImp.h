/// @file The station update: the path network rebuilt for the new arrangement of the station,
/// its route table renewed on the game manager's worker behind a progress meter, then the
/// path files and the game saved.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

#include "game/dlg/uiDialogBase.h"
#include "zul/Action.h"

namespace game {

/// Made by name ("dlgStationUpdate") with (creator pointer, x, y); it always opens at the
/// screen centre. Modal, without buttons: it closes itself when the route table is complete
/// and the station is saved, and then calls the first callback given to setReturn (the second
/// is kept and never called). The background save is off while it is open.
class dlgStationUpdateImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UIDlgStationUpdate.csb";
  static constexpr const char* kForeignLogo = "img/2d/logo_mark300.png";
  static constexpr float kHopSeconds = 1.0f;
  static constexpr float kHopHeight = 30.0f;

  struct ACT_Execute : call::Action {
    ACT_Execute() : Action("ACT_Execute") {}
  };
  struct ACT_Close : call::Action {
    ACT_Close() : Action("ACT_Close") {}
  };

  explicit dlgStationUpdateImp(va_list args);

  void setMessage(std::string text) override;
  void setReturn(std::function<void()> yes, std::function<void()> no) override;

  void action(ACT_Execute& /*act*/, call::ActionStart) {}
  void action(ACT_Execute& act, call::ActionLoop);
  void action(ACT_Execute& /*act*/, call::ActionEnd) {}
  void action(ACT_Close& act, call::ActionStart);
  void action(ACT_Close& act, call::ActionLoop);
  void action(ACT_Close& act, call::ActionEnd);

 protected:
  ~dlgStationUpdateImp() override;

 private:
  std::function<void()> m_yes;
  std::function<void()> m_no;
  bool m_autoSaveOff = false;  // this dialog switched the background save off
  bool m_renewing = false;     // this dialog's renewal has started (another may run first)
};

}  // namespace game
