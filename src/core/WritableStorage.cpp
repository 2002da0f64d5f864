/// @file Where the game's writable files live, and how folders are made there.
#include "core/WritableStorage.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

// The one place that knows where the writable folder comes from: once the engine's file
// utilities own the writable path, writablePath() and makeDirectories() forward to them.

namespace core {
namespace {

std::string& configured() {
  static std::string path;
  return path;
}

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string defaultPath() {
  if (const char* env = std::getenv("STATION_WRITABLE"); env && *env) return withSlash(env);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return withSlash(xdg) + "station/";
  if (const char* home = std::getenv("HOME"); home && *home)
    return withSlash(home) + ".local/share/station/";
  return "./";
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string writablePath() {
  if (!configured().empty()) return configured();
  std::string path = defaultPath();
  makeDirectories(path);
  return path;
}

void setWritablePath(const std::string& path) { configured() = withSlash(path); }

bool makeDirectories(const std::string& path) {
  if (path.empty()) return false;
  // Walk the levels from the top, so every missing parent is made before its children.
  for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string level = path.substr(0, at);
    if (::mkdir(level.c_str(), 0755) != 0 && !isDirectory(level)) return false;
  }
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  return isDirectory(path);
}

}  // namespace core
