/// @file The surface the engine draws on: frame size in pixels and the design resolution.
#include "engine/platform/View.h"

namespace engine {
namespace {
SurfaceAttributes g_surface;
}

void View::setSurfaceAttributes(const SurfaceAttributes& attributes) { g_surface = attributes; }

const SurfaceAttributes& View::getSurfaceAttributes() { return g_surface; }

void View::setFrameSize(float width, float height) {
  m_frameSize = Size(width, height);
  update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0.0f || height <= 0.0f) return;
  m_requested = Size(width, height);
  m_policy = policy;
  m_hasDesign = true;
  update();
}

void View::update() {
  const Size& frame = m_frameSize;
  if (!m_hasDesign || frame.width <= 0.0f || frame.height <= 0.0f) {
    m_visibleSize = m_hasDesign ? m_requested : frame;
    m_scale = 1.0f;
    return;
  }
  // In double, so that sizes that divide evenly (2048 x 1536 at width 1920 gives 1440) come
  // out exact.
  if (m_policy == ResolutionPolicy::FixedWidth) {
    double w = m_requested.width;
    m_visibleSize = Size(m_requested.width, static_cast<float>(frame.height * w / frame.width));
    m_scale = static_cast<float>(frame.width / w);
  } else {
    double h = m_requested.height;
    m_visibleSize = Size(static_cast<float>(frame.width * h / frame.height), m_requested.height);
    m_scale = static_cast<float>(frame.height / h);
  }
}

Vec2 View::frameToView(const Vec2& pixel) const {
  return Vec2(pixel.x / m_scale, pixel.y / m_scale);
}

Vec2 View::viewToDesign(const Vec2& view) const {
  return Vec2(view.x, m_visibleSize.height - view.y) + getVisibleOrigin();
}

}  // namespace engine
