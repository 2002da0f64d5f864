/// @file The engine's log.
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {
std::atomic<LogLevel> g_level{LogLevel::Info};
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "";
}
}  // namespace

void setLogLevel(LogLevel level) { g_level = level; }

void log(LogLevel level, const char* format, ...) {
  if (level < g_level.load()) return;
  char line[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "station %s: %s\n", prefix(level), line);
}

}  // namespace engine
