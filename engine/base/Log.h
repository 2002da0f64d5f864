/// @file The engine's log: one line to standard error per message.
#pragma once

namespace engine {

/// Debug lines are for a developer following the program and are dropped unless asked for.
enum class LogLevel { Debug, Info, Warning, Error };

/// printf-style; a newline is added.
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Lines below this level are dropped (Info by default; tests may raise it).
void setLogLevel(LogLevel level);

}  // namespace engine
