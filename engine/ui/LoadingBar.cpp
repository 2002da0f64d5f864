/// @file A progress bar.
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/scene/Draw2D.h"

namespace engine {
namespace ui {
namespace {

// Shows part of a texture by cutting a single quad and its texture coordinates at the same
// fraction, so the picture is uncovered rather than squeezed. The texture and the percentage are
// only stored when set; the quad is worked out afresh from them at each draw, and an empty quad
// queues nothing.
const uint16_t kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

}  // namespace

LoadingBar* LoadingBar::create() { return makeAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
  LoadingBar* bar = create();
  if (!bar) return nullptr;
  // A failed load still returns a bar, one that draws nothing until a later load succeeds.
  bar->loadTexture(file);
  bar->setPercent(percent);
  return bar;
}

bool LoadingBar::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  ignoreContentAdaptWithSize(true);
  return true;
}

bool LoadingBar::loadTexture(const std::string& file) {
  Texture2D* texture = TextureCache::instance().addImage(file);
  // On failure the previous picture and size stay.
  if (!texture) return false;
  m_texture = texture;
  updateContentSizeWithContent();
  return true;
}

void LoadingBar::setPercent(float percent) {
  // Tested before the clamp, whose comparisons are false for such a value and would let it
  // through.
  if (std::isnan(percent)) return;
  m_percent = std::clamp(percent, 0.0f, 100.0f);
}

Size LoadingBar::getVirtualRendererSize() const {
  return m_texture ? m_texture->getContentSize() : Size();
}

std::vector<SpriteVertex> LoadingBar::getBarQuad() const {
  if (!m_texture || m_percent <= 0) return {};
  const Size& s = getContentSize();
  float f = m_percent / 100.0f;
  float x0 = 0, x1 = s.width * f, u0 = 0, u1 = f;
  // At 25 % of a width of 200, LEFT covers x 0 to 50 with u 0 to 0.25, and RIGHT covers x 150 to
  // 200 with u 0.75 to 1.
  if (m_direction == Direction::RIGHT) x0 = s.width * (1 - f), x1 = s.width, u0 = 1 - f, u1 = 1;
  Color4B c =
      vertexColor(getDisplayedColor(), getDisplayedOpacity(), m_texture->hasPremultipliedAlpha());
  return {{Vec3(x0, 0, 0), c, Vec2(u0, 1)},
          {Vec3(x1, 0, 0), c, Vec2(u1, 1)},
          {Vec3(x0, s.height, 0), c, Vec2(u0, 0)},
          {Vec3(x1, s.height, 0), c, Vec2(u1, 0)}};
}

void LoadingBar::drawSelf(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  std::vector<SpriteVertex> quad = getBarQuad();
  if (quad.empty()) return;
  // The triangles point at their vertices, so these go into a member that outlives the local
  // vector.
  std::copy(quad.begin(), quad.end(), m_quad);
  TrianglesCommand::Triangles tris{m_quad, 4, kQuadIndices, 6};
  queueTriangles(renderer, m_commands.next(), getGlobalZOrder(), m_texture->getId(),
                 programIdFor(getProgram()), BlendFunc::ALPHA_PREMULTIPLIED, tris, transform,
                 flags);
}

}  // namespace ui
}  // namespace engine
