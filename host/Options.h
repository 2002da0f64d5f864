/// @file Command-line options of the desktop host.
#pragma once

#include <string>

#include "engine/base/Log.h"

namespace host {

struct Options {
  bool help = false;
  bool headless = false;
  int frames = -1;  // -1: run until the window closes
  std::string screenshot;
  int width = 1280;
  int height = 720;
  std::string assets;
  std::string writable;
  std::string lang;
  std::string scene;
  bool skipTutorial = false;
  bool timings = false;
  bool dev = false;
  bool debugPanel = false;
  bool hasLogLevel = false;  // --log-level given
  engine::LogLevel logLevel = engine::LogLevel::Info;
};

/// Parses argv into options. On a bad argument returns false and fills error.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
/// Checks the folders the options name: --assets must be a folder, --writable one that can be
/// written (made, with its parents, when missing). False with the reason in error otherwise.
bool checkFolders(const Options& options, std::string& error);

const char* usageText();

}  // namespace host
