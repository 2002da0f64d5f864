/// @file An SDL2 window and its OpenGL ES 2 context.
#include "host/SdlGLContext.h"

#include "engine/app/View.h"
#include "engine/render/gles2/DriverLimits.h"

namespace host {

// Opens a desktop window with an OpenGL ES 2 context and ties their lifetimes to one object. The
// factory starts SDL video once per process, sets the surface attributes, then makes the window,
// the context on it, and makes that context current. A failure at any step returns null, and the
// half-built object frees what it already holds. Drawing code then calls makeCurrent before GL
// work, reads the size in pixels, and swaps to present.
std::shared_ptr<SdlGLContext> SdlGLContext::create(const std::string& title, int width, int height,
                                                   std::string* error) {
  auto fail = [error](const std::string& what) {
    // The message is built before the return destroys the partial object, so SDL's error text is
    // still that of the failed step.
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  std::shared_ptr<SdlGLContext> context(new SdlGLContext());
  // Video and the GL library stay up for the rest of the process once started: shutting them
  // down terminates the EGL display under them, and the driver does not give back all it took.
  static bool videoUp = false;
  if (!videoUp) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video");
    if (SDL_GL_LoadLibrary(nullptr) != 0) return fail("no GL library");
    videoUp = true;
  }

  const engine::SurfaceAttributes& want = engine::View::getSurfaceAttributes();
  engine::limitRasterThreads();
  engine::limitHeldHeap();
  // SDL keeps these attributes for the process and reads them when the window is created. Without
  // the reset, multisampling from an earlier window would carry over, as it is set below only when
  // above zero.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, want.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, want.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, want.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, want.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, want.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, want.stencil);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  if (want.multisampling > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, want.multisampling);
  }
  context->m_window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!context->m_window) return fail("no window");
  context->m_context = SDL_GL_CreateContext(context->m_window);
  if (!context->m_context) return fail("no OpenGL ES 2 context");
  SDL_GL_MakeCurrent(context->m_window, context->m_context);
  // The engine paces the frames itself.
  SDL_GL_SetSwapInterval(0);
  return context;
}

SdlGLContext::~SdlGLContext() {
  // The context goes before the window it was made on; either may be null after a failed create.
  if (m_context) SDL_GL_DeleteContext(m_context);
  if (m_window) SDL_DestroyWindow(m_window);
}

bool SdlGLContext::makeCurrent() {
  // Skips the switch when this context is already current on the calling thread.
  if (SDL_GL_GetCurrentContext() == m_context) return true;
  return SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

int SdlGLContext::getWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(m_window, &w, &h);
  return w;
}

int SdlGLContext::getHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(m_window, &w, &h);
  return h;
}

void SdlGLContext::swap() { SDL_GL_SwapWindow(m_window); }

}  // namespace host
