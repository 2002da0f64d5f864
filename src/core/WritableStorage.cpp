/// @file Where the game's writable files live, and how folders are made there.
#include "core/WritableStorage.h"

#include "engine/platform/FileUtils.h"

// The writable folder belongs to the engine's file utilities (the host's --writable, the test
// harness's STATION_WRITABLE, then the XDG default); this is the game's one door to it.

namespace core {

std::string writablePath() { return engine::FileUtils::instance().writablePath(); }

void setWritablePath(const std::string& path) {
  engine::FileUtils::instance().setWritablePath(path);
}

bool makeDirectories(const std::string& path) {
  if (path.empty()) return false;
  return engine::FileUtils::instance().createDirectory(path);
}

}  // namespace core
