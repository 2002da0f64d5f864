/// @file The one log line a station piece writes for a part it has to go without (a picture,
/// a sub-model), after which it works on without that part.
#pragma once

#include <string>

namespace game {

/// Logs that piece goes without part and what that leaves out. Callers log each part once.
void logMissingPart(const std::string& piece, const std::string& part, const char* leftOut);

}  // namespace game
