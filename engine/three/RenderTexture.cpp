/// @file A picture drawn into at run time.
#include "engine/three/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

// Redirects drawing into an off-screen picture and shows that picture through a child sprite.
// create() attaches a colour and a depth-stencil target to one frame buffer and gives the colour
// texture to the sprite. What is drawn between begin() or beginWithClear() and end() goes into
// that frame buffer as a render pass of its own. The calls must come in pairs: a second begin is
// refused with a warning, and an end() with no open pass does nothing.
RenderTexture* RenderTexture::create(int width, int height, RenderTarget::Format format) {
  if (width <= 0 || height <= 0) return nullptr;
  auto w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
  FrameBuffer* fb = FrameBuffer::create(0, w, h);
  RenderTarget* color = RenderTarget::create(w, h, format);
  RenderTargetDepthStencil* depth = RenderTargetDepthStencil::create(w, h);
  if (!fb || !color || !depth) return nullptr;
  fb->attachRenderTarget(color);
  fb->attachDepthStencilTarget(depth);
  Sprite* sprite = Sprite::createWithTexture(color->getTexture());
  auto* rt = makeAutoreleased<RenderTexture>();
  if (!sprite || !rt) return nullptr;
  rt->m_frameBuffer = fb;
  sprite->setAnchorPoint(Vec2());
  // GL keeps the bottom row of a rendered picture first, so the sprite is flipped to show it
  // upright.
  sprite->setFlippedY(true);
  rt->m_sprite = sprite;
  rt->addChild(sprite);
  rt->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  rt->setAnchorPoint(Vec2(0.5f, 0.5f));
  return rt;
}

void RenderTexture::begin() { beginPass(false, Color4F()); }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  beginPass(true, Color4F(r, g, b, a));
}

void RenderTexture::beginPass(bool clear, const Color4F& color) {
  if (m_open) {
    log(LogLevel::Warning, "RenderTexture: begin without end");
    return;
  }
  Renderer& renderer = Director::instance().getRenderer();
  RenderPassInfo pass;
  const RenderPassInfo* around = renderer.getCurrentPass();
  if (m_keepMatrix && around) {
    pass.viewProjection = around->viewProjection;
  } else {
    // One unit per pixel: a 256 by 128 picture covers x from 0 to 256 and y from 0 to 128.
    pass.viewProjection =
        Mat4::orthographic(0.0f, static_cast<float>(m_frameBuffer->getWidth()), 0.0f,
                           static_cast<float>(m_frameBuffer->getHeight()), -1024.0f, 1024.0f);
  }
  if (around) pass.cameraFlag = around->cameraFlag;
  pass.target = m_frameBuffer.get();
  pass.clearDepth = clear;
  pass.clearColorBuffer = clear;
  pass.clearColor = color;
  renderer.beginPass(pass);
  m_open = true;
}

void RenderTexture::end() {
  if (!m_open) return;
  Director::instance().getRenderer().endPass();
  m_open = false;
}

}  // namespace engine
