/// @file The one log line of a piece that goes without a part.
#include "game/obj/MissingPart.h"

#include "engine/base/Log.h"

namespace game {

void logMissingPart(const std::string& piece, const std::string& part, const char* leftOut) {
  engine::log(engine::LogLevel::Warning, "%s: \"%s\" is missing; %s", piece.c_str(), part.c_str(),
              leftOut);
}

}  // namespace game
