/// @file The --screenshot of a run.
#include "host/Screenshot.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"

namespace host {

void Screenshot::request() {
  m_requested = true;
  engine::captureScreen([this](bool succeeded, const std::string&) { m_ok = succeeded; }, m_path);
}

bool Screenshot::finishRun() {
  engine::Director& director = engine::Director::instance();
  if (!m_requested) {
    // A minimised window stops the frames; the picture is still owed.
    if (!director.isAnimating()) director.startAnimation();
    request();
    director.mainLoop(static_cast<float>(director.getAnimationInterval()));
  }
  director.getRenderer().getScreenCapture().waitForWrites();
  engine::MainThreadQueue::instance().drain();
  return m_ok;
}

}  // namespace host
