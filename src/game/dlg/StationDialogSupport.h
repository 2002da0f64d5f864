/// @file What the station dialogs share: the player state, the message boxes they open at the
/// screen centre, the name put into a confirmation text, and the tap test of their buttons.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace game {

class GameStatus;
class uiDialogBase;

namespace stationdlg {

/// The player state; null without a data manager.
GameStatus* status();
/// "dlgOk", "dlgYesNo" or "dlgHelp" opened from the screen centre with the text; null when the
/// box cannot be made.
uiDialogBase* openBox(const char* name, const std::string& text);
/// The text with its first "[p]" replaced by the name; a text without one stays as it is.
std::string withName(const std::string& text, const std::string& name);
/// Makes station index the current one (saving the one left when save is set) and changes to
/// the station-change scene, which builds it.
void goToStation(int index, bool save);
/// A completed tap (with its click), as every button asks before it acts.
bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

}  // namespace stationdlg
}  // namespace game
