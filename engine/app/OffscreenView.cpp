/// @file The headless view that draws through OpenGL ES 2.
#include "engine/app/OffscreenView.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/gles2/Gles2RenderBackend.h"
#include "engine/render/gles2/HeadlessGLContext.h"
#include "engine/scene/Director.h"

namespace engine {

// Ties an off-screen GL context to a view and to the director's renderer. create makes the context
// first, so a failure there leaves the installed backend alone; the view and the new backend then
// share the context. Afterwards swapBuffers ends the frame on it, and setFrameSize keeps the
// surface and the view's frame size in step.
OffscreenView* OffscreenView::create(int width, int height, std::string* error) {
  std::string why;
  std::shared_ptr<HeadlessGLContext> context =
      HeadlessGLContext::create(width, height, getSurfaceAttributes(), &why);
  if (!context) {
    log(LogLevel::Error, "no off-screen GL surface of %dx%d: %s", width, height, why.c_str());
    if (error) *error = why;
    return nullptr;
  }
  auto* view = new (std::nothrow) OffscreenView();
  if (!view) return nullptr;
  view->m_context = context;
  // The qualified call bypasses the override, as the surface was just created at this size.
  view->View::setFrameSize(static_cast<float>(width), static_cast<float>(height));
  Director::instance().getRenderer().setBackend(std::make_unique<Gles2RenderBackend>(context));
  // The backend replaced has made its own context current to free what it held.
  context->makeCurrent();
  view->autorelease();
  return view;
}

void OffscreenView::swapBuffers() {
  if (m_context) m_context->endFrame();
}

void OffscreenView::setFrameSize(float width, float height) {
  int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
  // The surface is resized first, so a refusal returns before the view's recorded size changes.
  if (m_context && w > 0 && h > 0 && !m_context->resize(w, h)) {
    log(LogLevel::Warning, "off-screen surface stays %dx%d: %dx%d is refused",
        m_context->getWidth(), m_context->getHeight(), w, h);
    return;
  }
  View::setFrameSize(width, height);
}

}  // namespace engine
