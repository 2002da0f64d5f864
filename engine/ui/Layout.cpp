/// @file A panel with an optional background and clipping.
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/ScissorState.h"
#include "engine/scene/Draw2D.h"

namespace engine {
namespace ui {
namespace {

// Draws a panel's background as one quad and confines its subtree's painting to a world-space
// rectangle. visit() queues a scissor push, lets the base widget draw, gives drawOverChildren()
// its turn, then queues the matching pop, so the push and pop have to stay paired. Within that
// pass drawSelf() takes the corners from getBackGroundQuad() and queues them as two triangles that
// share the edge between corners 1 and 2. getClippingRect() computes the rectangle on request,
// narrowed by clipping ancestors.
const uint16_t kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

Color3B mix(const Color3B& a, const Color3B& b, float t) {
  auto ch = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  return Color3B(ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b));
}

// Multiplies two bytes as fractions of 255, rounding to nearest: 255 * 255 stays 255, while 1 *
// 127 gives 0 and 1 * 128 gives 1.
uint8_t mul(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

// Takes the bounds of all four transformed corners, so a rotated or mirrored panel yields an
// upright box with no negative size.
Rect worldRectOf(const Mat4& world, const Size& size) {
  Vec3 c[4] = {world.transformPoint(Vec3(0, 0, 0)), world.transformPoint(Vec3(size.width, 0, 0)),
               world.transformPoint(Vec3(0, size.height, 0)),
               world.transformPoint(Vec3(size.width, size.height, 0))};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

Layout* Layout::create() { return makeAutoreleased<Layout>(); }

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
  m_startColor = start;
  m_endColor = end;
}

Rect Layout::getClippingRect() const {
  Rect rect = worldRectOf(getNodeToWorldTransform(), getContentSize());
  for (Node* n = getParent(); n; n = n->getParent())
    if (auto* l = dynamic_cast<Layout*>(n); l && l->isClippingEnabled())
      rect = intersectRects(rect, worldRectOf(l->getNodeToWorldTransform(), l->getContentSize()));
  return rect;
}

std::vector<SpriteVertex> Layout::getBackGroundQuad() const {
  if (m_colorType == BackGroundColorType::NONE) return {};
  const Size& s = getContentSize();
  uint8_t alpha = mul(m_colorOpacity, getDisplayedOpacity());
  const Color3B& tint = getDisplayedColor();
  Vec2 corners[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)};
  Vec2 v = m_colorVector;
  // Half of this sum is the farthest a corner can lie along the vector, so dividing by it brings t
  // into 0 to 1. With (0, -1) the top corners get 0 and the bottom ones 1; a zero vector gives the
  // start colour everywhere.
  float span = std::fabs(v.x) + std::fabs(v.y);
  std::vector<SpriteVertex> quad(4);
  for (int i = 0; i < 4; ++i) {
    Color3B c = m_color;
    if (m_colorType == BackGroundColorType::GRADIENT) {
      // 0 at the corner the vector starts from, 1 at the one it points to.
      float t = span > 0 ? 0.5f + ((corners[i].x - 0.5f) * v.x + (corners[i].y - 0.5f) * v.y) / span
                         : 0.0f;
      c = mix(m_startColor, m_endColor, std::clamp(t, 0.0f, 1.0f));
    }
    c = Color3B(mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b));
    quad[i] = {Vec3(corners[i].x * s.width, corners[i].y * s.height, 0),
               vertexColor(c, alpha, true), Vec2()};
  }
  return quad;
}

void Layout::drawSelf(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  // A background with no opacity adds nothing to the picture (its colour is premultiplied): it
  // is not drawn, though the layout still takes its touches.
  if (m_colorType == BackGroundColorType::NONE || mul(m_colorOpacity, getDisplayedOpacity()) == 0)
    return;
  std::vector<SpriteVertex> quad = getBackGroundQuad();
  if (quad.empty()) return;
  // The command is handed m_quad because the local vector is gone when this method returns.
  std::copy(quad.begin(), quad.end(), m_quad);
  TrianglesCommand::Triangles tris{m_quad, 4, kQuadIndices, 6};
  queueTriangles(renderer, m_commands.next(), getGlobalZOrder(), 0, programIdFor(getProgram()),
                 BlendFunc::ALPHA_PREMULTIPLIED, tris, transform, flags);
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!isVisible()) return;
  Clip* clip = nullptr;
  if (m_clipping && renderer) {
    clip = &m_clips.next();
    Rect rect = worldRectOf(parentTransform * getNodeToParentTransform(), getContentSize());
    clip->begin.init(getGlobalZOrder());
    // The rectangle is captured by value, since the function runs after visit() has returned.
    clip->begin.func = [rect] { ScissorState::instance().push(rect); };
    clip->end.init(getGlobalZOrder());
    clip->end.func = [] { ScissorState::instance().pop(); };
    renderer->addCommand(&clip->begin);
  }
  Widget::visit(renderer, parentTransform, parentFlags);
  if (renderer && isVisitableByVisitingCamera())
    drawOverChildren(renderer, getModelViewTransform(), parentFlags);
  if (clip) renderer->addCommand(&clip->end);
}

}  // namespace ui
}  // namespace engine
