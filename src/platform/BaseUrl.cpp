/// @file The game API server's base address.
#include "platform/BaseUrl.h"

#include <cstdlib>

#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace platform {
const char* const kDefaultBaseUrl = "";
}  // namespace platform

std::string BASE_URL;

namespace {
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  const char* configured = std::getenv("STATION_API_BASE_URL");
  BASE_URL = (configured && *configured) ? configured : platform::kDefaultBaseUrl;
  if (!BASE_URL.empty() && BASE_URL.back() != '/') BASE_URL += '/';
});
}  // namespace
