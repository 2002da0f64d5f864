/// @file The game API server's base address.
#pragma once

#include <string>

/// Base address of the game API server, ending in "/"; every server path is appended to it.
/// It comes from the setting STATION_API_BASE_URL (a value without a trailing "/" gets one).
/// Unset, it is empty: every request to the server then fails at once and the game plays
/// offline.
extern std::string BASE_URL;

namespace platform {
/// The built-in default of BASE_URL: no server.
extern const char* const kDefaultBaseUrl;
}  // namespace platform
