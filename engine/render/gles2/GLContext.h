/// @file A GL context the GLES2 backend draws through, shared by whoever made it (a window, an
/// off-screen surface) and the backend, so that neither outlives the context it uses.
#pragma once

namespace engine {

class GLContext {
 public:
  virtual ~GLContext() = default;

  /// Makes the context current on the calling thread; false when it cannot.
  virtual bool makeCurrent() = 0;
  /// The size in pixels of what framebuffer 0 draws into.
  virtual int getWidth() const = 0;
  virtual int getHeight() const = 0;
};

}  // namespace engine
