/// @file Command-line options of the desktop host.
#include "host/Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace host {
namespace {

// Turns the command line into an Options and checks the folders it names. parseOptions walks argv
// once and hands numbers, sizes and log levels to small parsers that write their result only on
// success; this one takes 0 to 1000000000 with nothing after the digits. A failure returns false
// with a message in error, and options read before it stay set in out. checkFolders comes after
// parsing and is the step that touches the disk.
bool parseInt(const char* text, int& out) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || end == text || value < 0 || value > 1000000000) return false;
  out = static_cast<int>(value);
  return true;
}

bool parseSize(const char* text, int& w, int& h) {
  unsigned width = 0, height = 0;
  char tail = 0;
  // The extra %c catches leftovers: "1280x720" converts two items and passes, "1280x720p" converts
  // three and "1280" one, and both are refused.
  if (std::sscanf(text, "%ux%u%c", &width, &height, &tail) != 2) return false;
  // %u accepts a minus sign and wraps, so "-1x720" arrives as a huge width and is stopped by the
  // upper limit, which also keeps the casts to int in range.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return true;
}

// The match is exact and case-sensitive, so "Warning" is refused. out keeps its value when nothing
// matches.
bool parseLogLevel(const char* text, engine::LogLevel& out) {
  struct Name {
    const char* text;
    engine::LogLevel level;
  };
  static const Name kNames[] = {{"debug", engine::LogLevel::Debug},
                                {"info", engine::LogLevel::Info},
                                {"warning", engine::LogLevel::Warning},
                                {"error", engine::LogLevel::Error}};
  for (const Name& name : kNames) {
    if (std::strcmp(text, name.text) != 0) continue;
    out = name.level;
    return true;
  }
  return false;
}

}  // namespace

// Written by hand apart from the parser: a new option needs a line here and a branch in
// parseOptions, and the default size has to agree with Options.
const char* usageText() {
  return "usage: station [options]\n"
         "  --headless         draw off screen, no window\n"
         "  --frames N         stop after N frames\n"
         "  --screenshot FILE  write the last frame to FILE (PNG or JPEG by extension)\n"
         "  --size WxH         window or surface size in pixels (default 1280x720)\n"
         "  --assets DIR       folder of the authored assets (default: the source tree's)\n"
         "  --writable DIR     folder for saves and settings\n"
         "  --lang CODE        display language, also chosen for the player on a first start\n"
         "                     (ja en ko zh es id hi de)\n"
         "  --scene NAME       after the boot, open a registered scene in place of the next one\n"
         "                     (which stays in the history beneath it)\n"
         "  --skip-tutorial    for development: the tutorial counts as done, so the game saved\n"
         "                     at a first start is kept by the next\n"
         "  --timings          print how long the start took to the first station frame\n"
         "                     (and, on a first run, to the language select)\n"
         "  --dev              developer switch: F1 in the window opens the debug panel\n"
         "  --debug-panel      with --dev: open the debug panel once the station shows\n"
         "  --log-level LEVEL  lines of the log shown from LEVEL up: debug, info (the default),\n"
         "                     warning or error\n"
         "  --help             this text\n";
}

// out keeps the caller's values for options not given, and a repeated option takes its last value.
// --help does not stop the walk, so a bad argument after it still fails.
bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Takes the next argument whatever it looks like, and moves i so that the loop does not read
    // it as an option: "--scene --dev" opens a scene named "--dev" and leaves the developer switch
    // off.
    auto value = [&](const char*& dest) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      dest = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
      out.help = true;
    } else if (!std::strcmp(arg, "--headless")) {
      out.headless = true;
    } else if (!std::strcmp(arg, "--frames")) {
      if (!value(v)) return false;
      if (!parseInt(v, out.frames)) {
        error = "--frames takes a whole number";
        return false;
      }
    } else if (!std::strcmp(arg, "--size")) {
      if (!value(v)) return false;
      if (!parseSize(v, out.width, out.height)) {
        error = "--size takes WIDTHxHEIGHT, for example 1280x720";
        return false;
      }
    } else if (!std::strcmp(arg, "--screenshot")) {
      if (!value(v)) return false;
      out.screenshot = v;
    } else if (!std::strcmp(arg, "--assets")) {
      if (!value(v)) return false;
      out.assets = v;
    } else if (!std::strcmp(arg, "--writable")) {
      if (!value(v)) return false;
      out.writable = v;
    } else if (!std::strcmp(arg, "--lang")) {
      if (!value(v)) return false;
      out.lang = v;
    } else if (!std::strcmp(arg, "--skip-tutorial")) {
      out.skipTutorial = true;
    } else if (!std::strcmp(arg, "--timings")) {
      out.timings = true;
    } else if (!std::strcmp(arg, "--dev")) {
      out.dev = true;
    } else if (!std::strcmp(arg, "--debug-panel")) {
      out.debugPanel = true;
    } else if (!std::strcmp(arg, "--log-level")) {
      if (!value(v)) return false;
      if (!parseLogLevel(v, out.logLevel)) {
        error = "--log-level takes debug, info, warning or error";
        return false;
      }
      // Tells an explicit "--log-level info" from the default, which has the same level.
      out.hasLogLevel = true;
    } else if (!std::strcmp(arg, "--scene")) {
      if (!value(v)) return false;
      out.scene = v;
    } else {
      error = std::string("unknown option ") + arg;
      return false;
    }
  }
  // Checked after the loop so that --dev may come before or after --debug-panel.
  if (out.debugPanel && !out.dev) {
    error = "--debug-panel needs the developer switch --dev";
    return false;
  }
  return true;
}

bool checkFolders(const Options& options, std::string& error) {
  namespace fs = std::filesystem;
  // Passing ec picks the filesystem calls that report errors through it instead of throwing;
  // is_directory then answers false.
  std::error_code ec;
  if (!options.assets.empty() && !fs::is_directory(options.assets, ec)) {
    error = "--assets: " + options.assets + " is not a folder";
    return false;
  }
  if (!options.writable.empty()) {
    // The result is not looked at, since the checks below decide: they cover a folder that was
    // already there as well as one that could not be made.
    fs::create_directories(options.writable, ec);
    // Creating files in a folder takes the search permission (X_OK) as well as the write
    // permission.
    if (!fs::is_directory(options.writable, ec) ||
        ::access(options.writable.c_str(), W_OK | X_OK) != 0) {
      error = "--writable: " + options.writable + " is not a folder that can be written";
      return false;
    }
  }
  return true;
}

}  // namespace host
