/// @file A rectangle of a texture.
#include "engine/render/SpriteFrame.h"

#include <new>

#include "engine/render/Texture2D.h"

namespace engine {

// Builds sprite frames from a texture and a rectangle; the shorter forms fill in the offset and
// original size and pass on to the full one. The result is autoreleased, so a caller that keeps it
// must hold its own reference.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  Size s = texture->getContentSize();
  return createWithTexture(texture, Rect(0, 0, s.width, s.height), Vec2(), s);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createWithTexture(texture, rect, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect,
                                            const Vec2& offset, const Size& originalSize) {
  // Negative sizes are refused, but a zero-sized rect still makes a frame.
  if (!texture || rect.size.width < 0 || rect.size.height < 0) return nullptr;
  auto* frame = new (std::nothrow) SpriteFrame();
  if (!frame) return nullptr;
  frame->m_texture = texture;
  frame->m_rect = rect;
  frame->m_offset = offset;
  frame->m_originalSize = originalSize;
  frame->autorelease();
  return frame;
}

}  // namespace engine
