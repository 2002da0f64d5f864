/// @file What the desktop reports as the application's details.
#include "host/MachineInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>

namespace host {
namespace {

// "de_DE.UTF-8" and "pt_BR@euro" give "de" and "pt"; "C" and "POSIX" name no language.
std::string localeLanguage() {
  // The first variable that names a language wins, and empty or "C" values are passed over:
  // LC_ALL=C with LANG=de_DE.UTF-8 gives "de".
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    const std::string locale = value;
    if (locale == "C" || locale == "POSIX" || locale.compare(0, 2, "C.") == 0) continue;
    return locale.substr(0, locale.find_first_of("_.@"));
  }
  return "en";
}

// A file that is missing or cannot be read gives an empty string, which collectMachineInfo takes
// as no product name.
std::string firstLineOf(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string clean(const std::string& value) {
  std::string out = value;
  for (char& c : out) {
    const unsigned char u = static_cast<unsigned char>(c);
    // The unsigned copy matters: as a signed char, the bytes of UTF-8 letters would be negative,
    // fall below 0x20 and be blanked.
    if (c == ',' || c == '=' || u < 0x20 || u == 0x7F) c = ' ';
  }
  const auto first = out.find_first_not_of(' ');
  // Without this check a value of blanks alone would pass npos to substr, which throws.
  if (first == std::string::npos) return std::string();
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

}  // namespace

MachineInfo collectMachineInfo(const std::string& appName, const std::string& appVersion,
                               int screenWidth, int screenHeight) {
  MachineInfo info;
  info.name = appName;
  info.version = appVersion;
  info.language = localeLanguage();
  info.screenWidth = screenWidth;
  info.screenHeight = screenHeight;
  utsname names{};
  if (::uname(&names) == 0) {
    info.os = std::string(names.sysname) + " " + names.release;
    info.hardware = names.machine;
  }
  const std::string product = firstLineOf("/sys/devices/virtual/dmi/id/product_name");
  // Needs the machine type from uname first, as it wraps it: "Laptop 5" and "x86_64" become
  // "Laptop 5 (x86_64)". Without a product name the machine type stands alone.
  if (!product.empty()) info.hardware = product + " (" + info.hardware + ")";
  return info;
}

std::string appInfoText(const MachineInfo& info) {
  return "vadu_name=" + clean(info.name) + ",vadu_lang=" + clean(info.language) +
         ",vadu_os=" + clean(info.os) + ",vadu_hard=" + clean(info.hardware) +
         ",vadu_ver=" + clean(info.version) + ",vadu_scw=" + std::to_string(info.screenWidth) +
         ",vadu_sch=" + std::to_string(info.screenHeight);
}

}  // namespace host
