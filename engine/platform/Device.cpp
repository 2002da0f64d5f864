/// @file Facts about the device.
#include "engine/platform/Device.h"

namespace engine {
namespace {

float s_dpi = Device::kDefaultDPI;

}  // namespace

float Device::getDPI() { return s_dpi; }

void Device::setDPI(float dpi) {
  if (dpi > 0.0f) s_dpi = dpi;
}

}  // namespace engine
