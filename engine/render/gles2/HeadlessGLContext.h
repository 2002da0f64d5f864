/// @file An OpenGL ES 2 context that needs no display and no GPU: EGL on Mesa's surfaceless
/// platform, drawing into a pbuffer of the requested size.
#pragma once

#include <memory>
#include <string>

#include "engine/render/SurfaceAttributes.h"
#include "engine/render/gles2/GLContext.h"

namespace engine {

class HeadlessGLContext : public GLContext {
 public:
  /// With the colour, depth and stencil sizes of `want`. Null, with the reason in error, when EGL
  /// or the surface cannot be had; the context is current otherwise.
  static std::shared_ptr<HeadlessGLContext> create(int width, int height,
                                                   const SurfaceAttributes& want,
                                                   std::string* error);
  ~HeadlessGLContext() override;
  HeadlessGLContext(const HeadlessGLContext&) = delete;
  HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

  bool makeCurrent() override;
  int getWidth() const override { return m_width; }
  int getHeight() const override { return m_height; }
  /// A new pbuffer of that size (what it showed is lost); false keeps the old one.
  bool resize(int width, int height);
  /// Ends a frame as a window's swap would: the frame is drawn to its end before the next
  /// one starts, so the commands of frame after frame never pile up.
  void endFrame();

 private:
  HeadlessGLContext() = default;
  bool makeSurface(int width, int height, std::string* error);

  void* m_display = nullptr;
  void* m_config = nullptr;
  void* m_context = nullptr;
  void* m_surface = nullptr;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace engine
