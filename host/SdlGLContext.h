/// @file An SDL2 window and its OpenGL ES 2 context, owned together so that the window lives as
/// long as anything draws through the context.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/gles2/GLContext.h"

namespace host {

class SdlGLContext : public engine::GLContext {
 public:
  /// Null, with the reason in error, when the window or the context cannot be made.
  static std::shared_ptr<SdlGLContext> create(const std::string& title, int width, int height,
                                              std::string* error);
  ~SdlGLContext() override;
  SdlGLContext(const SdlGLContext&) = delete;
  SdlGLContext& operator=(const SdlGLContext&) = delete;

  bool makeCurrent() override;
  /// The drawable's size in pixels.
  int getWidth() const override;
  int getHeight() const override;

  SDL_Window* window() const { return m_window; }
  void swap();

 private:
  SdlGLContext() = default;

  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
};

}  // namespace host
