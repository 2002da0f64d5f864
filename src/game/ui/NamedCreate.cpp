/// @file Creation by registered name for the buttons of panels.
#include "game/ui/NamedCreate.h"

#include <unordered_set>

#include "engine/base/Log.h"

namespace game {

void warnNotMade(const std::string& name) {
  static std::unordered_set<std::string> warned;
  if (!warned.insert(name).second) return;
  engine::log(engine::LogLevel::Warning, "\"%s\" is not a registered class; nothing is made",
              name.c_str());
}

}  // namespace game
