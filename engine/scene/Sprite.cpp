/// @file A textured rectangle.
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Shows a rectangle of a texture as two triangles. The factories that take a picture go through
// setTexture or setSpriteFrame, which only record the texture, the rect, its offset and the
// content size. The vertices are worked out late: draw and getQuad rebuild them from that state,
// and draw then queues one triangles command. Setting a texture resets the rect to the whole
// picture, so a partial rect has to be set after it.
const uint16_t kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

}  // namespace

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  Texture2D* texture = TextureCache::instance().addImage(file);
  return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  Sprite* s = create();
  if (s) s->setTexture(texture);
  return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  Sprite* s = createWithTexture(texture);
  if (s) s->setTextureRect(rect);
  return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  Sprite* s = create();
  if (s) s->setSpriteFrame(frame);
  return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::setTexture(const std::string& file) {
  Texture2D* texture = TextureCache::instance().addImage(file);
  if (!texture) return false;
  setTexture(texture);
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  m_texture = texture;
  // The blend mode follows the texture until setBlendFunc sets m_blendSet; from then on a texture
  // change leaves it alone.
  if (!m_blendSet)
    m_blend = (!texture || texture->hasPremultipliedAlpha()) ? BlendFunc::ALPHA_PREMULTIPLIED
                                                             : BlendFunc::ALPHA_NON_PREMULTIPLIED;
  Size size = texture ? texture->getContentSize() : Size();
  setTextureRect(Rect(Vec2(), size), Vec2(), size);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, Vec2(), rect.size); }

void Sprite::setTextureRect(const Rect& rect, const Vec2& offset, const Size& originalSize) {
  m_rect = rect;
  m_offset = offset;
  setContentSize(originalSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // The frame is read again after setTexture has dropped the old texture, so a reference is held
  // until the end.
  RefPtr<SpriteFrame> keep(frame);
  // Frames that share a texture change only the rect, offset and size.
  if (frame->getTexture() != m_texture.get()) setTexture(frame->getTexture());
  setTextureRect(frame->getRect(), frame->getOffset(), frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
  if (!frame) return false;
  setSpriteFrame(frame);
  return true;
}

SpriteFrame* Sprite::getSpriteFrame() const {
  if (!m_texture) return nullptr;
  return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_offset, getContentSize());
}

void Sprite::setBlendFunc(const BlendFunc& blend) {
  m_blend = blend;
  m_blendSet = true;
}

void Sprite::updateQuad() {
  float x0 = m_offset.x, y0 = m_offset.y;
  float w = m_rect.size.width, h = m_rect.size.height;
  const Size& box = getContentSize();
  // A flip mirrors the trimmed rect inside its box as well as the picture.
  if (m_flipX) x0 = box.width - x0 - w;
  // With a box 100 high, an offset of 10 and a rect 60 high, y0 becomes 30: the gap that was above
  // the rect is now below it.
  if (m_flipY) y0 = box.height - y0 - h;
  float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  if (m_texture) {
    float tw = static_cast<float>(m_texture->getPixelsWide());
    float th = static_cast<float>(m_texture->getPixelsHigh());
    // Pixels become fractions of the texture: a rect at x 64, 32 wide, in a texture 256 wide gives
    // u0 = 0.25 and u1 = 0.375.
    u0 = m_rect.origin.x / tw;
    u1 = (m_rect.origin.x + w) / tw;
    v0 = m_rect.origin.y / th;  // top row of the rect
    v1 = (m_rect.origin.y + h) / th;
  }
  // Flips swap texture coordinates and not corner positions, which would reverse the winding.
  if (m_flipX) std::swap(u0, u1);
  if (m_flipY) std::swap(v0, v1);
  Color4B c = vertexColor(getDisplayedColor(), getDisplayedOpacity(),
                          !m_texture || m_texture->hasPremultipliedAlpha());
  // Rows of the rect count down from the top while y grows upwards, so the bottom corners take v1.
  // The corner order must match kQuadIndices: triangles 0, 1, 2 and 1, 3, 2 both run
  // counter-clockwise and share the edge between 1 and 2.
  m_quad[0] = {Vec3(x0, y0, 0), c, Vec2(u0, v1)};
  m_quad[1] = {Vec3(x0 + w, y0, 0), c, Vec2(u1, v1)};
  m_quad[2] = {Vec3(x0, y0 + h, 0), c, Vec2(u0, v0)};
  m_quad[3] = {Vec3(x0 + w, y0 + h, 0), c, Vec2(u1, v0)};
}

const SpriteVertex* Sprite::getQuad() {
  updateQuad();
  return m_quad;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
  updateQuad();
  TrianglesCommand::Triangles tris{m_quad, 4, kQuadIndices, 6};
  const uint32_t program =
      m_programState ? m_programState->getProgram()->getId() : programIdFor(m_program);
  // draw runs once per camera pass, so each call takes a command from the pool instead of
  // refilling a single one.
  TrianglesCommand& command = m_commands.next();
  queueTriangles(renderer, command, getGlobalZOrder(), m_texture->getId(), program, m_blend, tris,
                 transform, flags);
  command.setProgramState(m_programState.get());
}

}  // namespace engine
