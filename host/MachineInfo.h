/// @file What the desktop reports as the application's details: name, language, operating
/// system, hardware, version and screen size.
#pragma once

#include <string>

namespace host {

struct MachineInfo {
  std::string name;
  std::string language;
  std::string os;
  std::string hardware;
  std::string version;
  int screenWidth = 0;
  int screenHeight = 0;
};

/// This machine's language (from the locale settings, "en" when there are none), operating
/// system and hardware, with the given name, version and screen size.
MachineInfo collectMachineInfo(const std::string& appName, const std::string& appVersion,
                               int screenWidth, int screenHeight);

/// The game's key=value list: "vadu_name=...,vadu_lang=...,...". Commas, "=" and control
/// characters inside a value become blanks, since either would cut the list short.
std::string appInfoText(const MachineInfo& info);

}  // namespace host
