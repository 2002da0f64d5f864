/// @file The desktop window.
#include "host/SdlWindowView.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/gles2/Gles2RenderBackend.h"
#include "engine/scene/Director.h"
#include "host/SdlGLContext.h"

namespace host {

SdlWindowView* SdlWindowView::create(const std::string& title, int width, int height,
                                     std::string* error) {
  std::shared_ptr<SdlGLContext> context = SdlGLContext::create(title, width, height, error);
  if (!context) return nullptr;
  auto* view = new (std::nothrow) SdlWindowView();
  if (!view) return nullptr;
  view->m_context = context;
  view->m_input.setResizeHandler([view](int, int) { view->updateSizes(); });
  view->updateSizes();
  engine::Director::instance().getRenderer().setBackend(
      std::make_unique<engine::Gles2RenderBackend>(context));
  // The backend replaced has made its own context current to free what it held.
  context->makeCurrent();
  view->m_input.setCloseHandler([view] { view->closeRequested(); });
  // SDL listens for text from the start; until a field asks, keys belong to the game and an
  // input method must not catch them.
  SDL_StopTextInput();
  view->m_input.setTextInputHandler([](bool on, const SDL_Rect& area) {
    if (!on) {
      SDL_StopTextInput();
      return;
    }
    SDL_Rect where = area;
    SDL_SetTextInputRect(&where);
    SDL_StartTextInput();
  });
  view->autorelease();
  return view;
}

void SdlWindowView::updateSizes() {
  int pw = m_context->getWidth(), ph = m_context->getHeight();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(m_context->window(), &ww, &wh);
  if (ww > 0 && wh > 0)
    m_input.setPixelScale(static_cast<float>(pw) / ww, static_cast<float>(ph) / wh);
  if (pw > 0 && ph > 0) View::setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
}

void SdlWindowView::setFrameSize(float width, float height) {
  int pw = m_context->getWidth(), ph = m_context->getHeight();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(m_context->window(), &ww, &wh);
  if (width >= 1.0f && height >= 1.0f && pw > 0 && ph > 0 && ww > 0 && wh > 0) {
    // The window is measured in points, the frame in pixels of its drawable.
    const float pointsX = static_cast<float>(ww) / pw, pointsY = static_cast<float>(wh) / ph;
    SDL_SetWindowSize(m_context->window(), std::max(1, static_cast<int>(width * pointsX)),
                      std::max(1, static_cast<int>(height * pointsY)));
  }
  updateSizes();
}

void SdlWindowView::setCloseHandler(std::function<void()> handler) {
  m_onClose = std::move(handler);
}

void SdlWindowView::closeRequested() {
  // A program in the background runs no frames, so a request served at the next frame would
  // never be: close at once then (events are polled between frames anyway).
  if (m_onClose && engine::Director::instance().isAnimating()) {
    m_onClose();
  } else {
    close();
  }
}

void SdlWindowView::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    m_input.handle(event);
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
  }
  m_input.endOfPoll();
}

void SdlWindowView::swapBuffers() { m_context->swap(); }

}  // namespace host
