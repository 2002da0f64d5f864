/// @file A rectangle of a texture that a sprite shows, with where it sits in its untrimmed box.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  /// The whole texture.
  static SpriteFrame* createWithTexture(Texture2D* texture);
  /// rect in texture pixels, from the top left. The original size defaults to the rect's size
  /// and the offset to zero.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  /// offset: where the rect's bottom-left corner sits inside a box of originalSize (y up).
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, const Vec2& offset,
                                        const Size& originalSize);

  Texture2D* getTexture() const { return m_texture.get(); }
  const Rect& getRect() const { return m_rect; }
  const Vec2& getOffset() const { return m_offset; }
  const Size& getOriginalSize() const { return m_originalSize; }

 public:
  SpriteFrame() = default;

 protected:
  ~SpriteFrame() override = default;

 private:
  RefPtr<Texture2D> m_texture;
  Rect m_rect;
  Vec2 m_offset;
  Size m_originalSize;
};

}  // namespace engine
