/// @file The desktop application's entry.
#include <cstdio>
#include <string>

#include "host/DesktopBridge.h"
#include "host/Options.h"
#include "zul/CoreInit.h"

int main(int argc, char** argv) {
  host::Options options;
  std::string error;
  if (!host::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "station: %s\n%s", error.c_str(), host::usageText());
    return 2;
  }
  if (options.help) {
    std::fputs(host::usageText(), stdout);
    return 0;
  }
  zul::CoreInit();
  host::DesktopBridgeConfig platformConfig;
  platformConfig.screenWidth = options.width;
  platformConfig.screenHeight = options.height;
  const host::DesktopBridge platform(platformConfig);
  return 0;
}
