/// @file A picture drawn into at run time: what is visited between begin and end lands in its
/// texture instead of on the screen. As a node it shows that picture.
///
///   target->beginWithClear(0, 0, 0, 0);
///   sprite->visit(renderer, Mat4::IDENTITY, 0);  // drawn into the target
///   target->end();
///
/// Inside, x runs from 0 to the width and y from 0 to the height (unless the matrix of the
/// drawing around it is kept). The pass is drawn before the pass it was begun in, so a picture
/// drawn into the target in a frame is the one shown by that frame.
#pragma once

#include "engine/render/FrameBuffer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class RenderTexture : public Node {
 public:
  /// Null for a size the frame buffer refuses.
  static RenderTexture* create(int width, int height,
                               RenderTarget::Format format = RenderTarget::Format::RGBA8888);

  /// Draws over what the texture already holds.
  void begin();
  /// Starts from the colour (and a cleared depth and stencil).
  void beginWithClear(float r, float g, float b, float a);
  void end();

  /// Drawing inside uses the view-projection of the pass around it instead of the texture's
  /// own; off by default.
  void setKeepMatrix(bool keep) { m_keepMatrix = keep; }
  bool isKeepMatrix() const { return m_keepMatrix; }

  Texture2D* getTexture() const { return m_frameBuffer->getRenderTarget()->getTexture(); }
  FrameBuffer* getFrameBuffer() const { return m_frameBuffer.get(); }
  /// The child that shows the texture (flipped: targets keep their rows bottom up).
  Sprite* getSprite() const { return m_sprite; }

 public:
  RenderTexture() = default;

 protected:
  ~RenderTexture() override = default;

 private:
  void beginPass(bool clear, const Color4F& color);

  RefPtr<FrameBuffer> m_frameBuffer;
  Sprite* m_sprite = nullptr;  // a child
  bool m_keepMatrix = false;
  bool m_open = false;
};

}  // namespace engine
