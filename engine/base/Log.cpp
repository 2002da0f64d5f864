/// @file The engine's log.
#include "engine/base/Log.h"
#include "engine/base/LogSink.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {
// Filters messages by level, formats them into a fixed buffer, writes them to standard error and
// then hands them to an optional listener. The level and the listener flag are atomic, so dropped
// lines and runs without a listener take no lock. The mutex guards the listener itself and stays
// held while it runs.
std::atomic<LogLevel> g_level{LogLevel::Info};
std::atomic<bool> g_hasSink{false};
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}
LogSink& sink() {
  static LogSink s;
  return s;
}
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
LogLevel getLogLevel() { return g_level.load(); }

void setLogSink(LogSink s) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  g_hasSink = static_cast<bool>(s);
  sink() = std::move(s);
}

void log(LogLevel level, const char* format, ...) {
  if (level < g_level.load()) return;
  char line[2048];
  va_list args;
  va_start(args, format);
  // Text beyond 2047 characters is cut off; the buffer stays terminated.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "station %s: %s\n", prefix(level), line);
  if (!g_hasSink.load()) return;
  std::lock_guard<std::mutex> lock(sinkMutex());
  // Checked again under the lock, as the listener may have been removed since the flag was read.
  if (sink()) sink()(level, line);
}

}  // namespace engine
