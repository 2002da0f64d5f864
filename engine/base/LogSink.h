/// @file Reading the engine's log from inside the program: its level and a listener to every
/// line written.
#pragma once

#include <functional>

#include "engine/base/Log.h"

namespace engine {

LogLevel getLogLevel();

/// Hears every line that passes the level, as written (without the "station debug: " prefix),
/// besides standard error; one line at a time, on whatever thread logged it, so it must not
/// log itself. An empty function removes it.
using LogSink = std::function<void(LogLevel level, const char* line)>;
void setLogSink(LogSink sink);

}  // namespace engine
