/// @file Where the game's writable files live, and how folders are made there.
#pragma once

#include <string>

namespace core {

/// The folder every relative save path is appended to: absolute and ending in "/". Unless set,
/// it is STATION_WRITABLE, else $XDG_DATA_HOME/station/, else ~/.local/share/station/, and the
/// folder is created when missing. Suitable for the standard file calls as it is.
std::string writablePath();

/// Points the writable path at another folder (a "/" is added when missing); the empty text
/// goes back to the default.
void setWritablePath(const std::string& path);

/// Creates path and its missing parents with mode 0755 (the umask still applies); true when
/// the folder exists afterwards.
[[nodiscard]] bool makeDirectories(const std::string& path);

}  // namespace core
