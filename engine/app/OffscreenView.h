/// @file The headless view that draws for real: OpenGL ES 2 into an off-screen surface, with no
/// display and no GPU, for tests, CI and `station --headless`.
#pragma once

#include <memory>
#include <string>

#include "engine/app/View.h"

namespace engine {

class HeadlessGLContext;

class OffscreenView : public View {
 public:
  /// A surface of that many pixels, with the GLES2 backend installed in the director's
  /// renderer. Autoreleased; null, with the reason logged (and in error), when no GL context can
  /// be had.
  static OffscreenView* create(int width, int height, std::string* error = nullptr);

  bool isHeadless() const override { return true; }
  /// Resizes the surface as well (what it showed is lost).
  void setFrameSize(float width, float height) override;
  /// Ends the frame drawn, as a window's swap does.
  void swapBuffers() override;

  const std::shared_ptr<HeadlessGLContext>& getContext() const { return m_context; }

 public:
  OffscreenView() = default;

 protected:
  ~OffscreenView() override = default;

 private:
  std::shared_ptr<HeadlessGLContext> m_context;
};

}  // namespace engine
