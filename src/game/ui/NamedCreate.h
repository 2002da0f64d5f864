/// @file Creation by registered name for the buttons of panels: what a name makes, or null with
/// one warning per name when nothing is registered under it yet.
#pragma once

#include <string>

#include "zul/ClassRegistry.h"

namespace game {

/// Logs, once per name for the whole run, that nothing could be made under the name.
void warnNotMade(const std::string& name);

/// Whether a class is registered under the name in Base's family (warning once when not).
template <class Base>
bool isNamed(const std::string& name) {
  if (zul::ClassArgEntryMap<Base>::instance().byName(name)) return true;
  warnNotMade(name);
  return false;
}

/// zul::NewArgClass<Base>(name, args...), warning once per name when it yields null. A button
/// whose panel or dialog does not exist then does nothing, and says so once.
template <class Base, class... Args>
Base* newNamed(const std::string& name, Args... args) {
  Base* made = zul::NewArgClass<Base>(name, args...);
  if (!made) warnNotMade(name);
  return made;
}

}  // namespace game
