/// @file An OpenGL ES 2 context without a display.
#include "engine/render/gles2/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>
#include <mutex>

#include "engine/render/gles2/DriverLimits.h"

namespace engine {
namespace {

// Every context shares the one surfaceless display, initialised on first use and kept for the
// rest of the process: terminating it would pull it from under any other context, and the
// driver does not give back all it took when it is terminated.
std::mutex g_displayMutex;
EGLDisplay g_display = EGL_NO_DISPLAY;

EGLDisplay surfacelessDisplay(std::string* error) {
  std::lock_guard<std::mutex> lock(g_displayMutex);
  if (g_display != EGL_NO_DISPLAY) return g_display;
  limitRasterThreads();
  limitHeldHeap();
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
    if (error) *error = "EGL has no surfaceless platform";
    return EGL_NO_DISPLAY;
  }
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    if (error) *error = "eglGetPlatformDisplayEXT is missing";
    return EGL_NO_DISPLAY;
  }
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    if (error) *error = "the surfaceless EGL display does not initialise";
    return EGL_NO_DISPLAY;
  }
  g_display = display;
  return display;
}

}  // namespace

std::shared_ptr<HeadlessGLContext> HeadlessGLContext::create(int width, int height,
                                                             const SurfaceAttributes& want,
                                                             std::string* error) {
  std::shared_ptr<HeadlessGLContext> context(new HeadlessGLContext());
  EGLDisplay display = surfacelessDisplay(error);
  if (display == EGL_NO_DISPLAY) return nullptr;
  context->m_display = display;

  const EGLint attributes[] = {
      EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE,
      want.red,         EGL_GREEN_SIZE,  want.green,          EGL_BLUE_SIZE,      want.blue,
      EGL_ALPHA_SIZE,   want.alpha,      EGL_DEPTH_SIZE,      want.depth,         EGL_STENCIL_SIZE,
      want.stencil,     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
    if (error) *error = "no EGL configuration with a pbuffer and the asked-for sizes";
    return nullptr;
  }
  context->m_config = config;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    if (error) *error = "EGL does not offer OpenGL ES";
    return nullptr;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext gl = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (gl == EGL_NO_CONTEXT) {
    if (error) *error = "no OpenGL ES 2 context";
    return nullptr;
  }
  context->m_context = gl;
  if (!context->makeSurface(width, height, error)) return nullptr;
  return context;
}

bool HeadlessGLContext::makeSurface(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "the surface needs a size above zero";
    return false;
  }
  const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(m_display, m_config, attributes);
  if (surface == EGL_NO_SURFACE) {
    if (error) *error = "no pbuffer surface of that size";
    return false;
  }
  if (!eglMakeCurrent(m_display, surface, surface, m_context)) {
    eglDestroySurface(m_display, surface);
    if (error) *error = "the context does not become current";
    // The old surface, if any, stays; put it back.
    if (m_surface) eglMakeCurrent(m_display, m_surface, m_surface, m_context);
    return false;
  }
  if (m_surface) eglDestroySurface(m_display, m_surface);
  m_surface = surface;
  m_width = width;
  m_height = height;
  return true;
}

HeadlessGLContext::~HeadlessGLContext() {
  if (!m_display) return;
  if (eglGetCurrentContext() == m_context)
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (m_surface) eglDestroySurface(m_display, m_surface);
  if (m_context) eglDestroyContext(m_display, m_context);
}

bool HeadlessGLContext::makeCurrent() {
  if (!m_surface) return false;
  if (eglGetCurrentContext() == m_context && eglGetCurrentSurface(EGL_DRAW) == m_surface)
    return true;
  return eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_TRUE;
}

bool HeadlessGLContext::resize(int width, int height) {
  if (width == m_width && height == m_height) return true;
  return makeSurface(width, height, nullptr);
}

void HeadlessGLContext::endFrame() {
  // Nothing shows this surface, so nothing holds the loop back the way a window's swap does.
  // A flush alone let the loop run frames ahead of the software driver's threads; every frame
  // queued took command memory of its own, and the driver keeps what a queued frame held
  // (pictures it drew into, its triangles) until that slot of its queue is used again, which
  // for a deep queue is never. Waiting costs nothing the frame rate shows: the driver's
  // threads are the slow part, and the next frame could not start drawing before them anyway.
  if (makeCurrent()) glFinish();
}

}  // namespace engine
