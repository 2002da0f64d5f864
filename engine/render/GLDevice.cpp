/// @file The current GL device.
#include "engine/render/GLDevice.h"

#include "engine/render/null/RecordingGLDevice.h"

namespace engine {
namespace {
GLDevice* g_current = nullptr;
}

GLDevice& GLDevice::current() { return g_current ? *g_current : RecordingGLDevice::fallback(); }

void GLDevice::setCurrent(GLDevice* device) { g_current = device; }

}  // namespace engine
