/// @file The game API server's base address.
#pragma once

#include <string>

/// Base address of the game API server, ending in "/"; every server path is appended to it.
/// HTTPS by default; the launch step switches it to the plain-HTTP form of the same host on
/// platform build levels of 19 or lower. The default comes from the setting
/// STATION_API_BASE_URL when it is set (a value without a trailing "/" gets one).
extern std::string BASE_URL;

namespace platform {
/// The built-in default of BASE_URL.
extern const char* const kDefaultBaseUrl;
/// BASE_URL in its plain-HTTP form ("https://host/" becomes "http://host/").
std::string plainHttpForm(const std::string& url);
}  // namespace platform
