/// @file Off-screen drawing targets: a frame buffer with its colour and depth-stencil targets.
///
/// A camera given a frame buffer draws into it instead of the screen (its pass carries the
/// frame buffer as target), and the colour target's texture can then be shown by a sprite. The
/// backend allocates the GL objects on first use, sized as the frame buffer says.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// A colour target: its pixels live in a texture without CPU-side pixels.
class RenderTarget : public Ref {
 public:
  enum class Format : uint8_t { RGBA8888 };

  /// Null for a zero or oversized size.
  static RenderTarget* create(unsigned width, unsigned height, Format format = Format::RGBA8888);

  unsigned getWidth() const { return m_width; }
  unsigned getHeight() const { return m_height; }
  Format getFormat() const { return m_format; }
  Texture2D* getTexture() const { return m_texture.get(); }

 public:
  RenderTarget() = default;

 protected:
  ~RenderTarget() override = default;

 private:
  unsigned m_width = 0;
  unsigned m_height = 0;
  Format m_format = Format::RGBA8888;
  RefPtr<Texture2D> m_texture;
};

/// A combined depth (24-bit) and stencil (8-bit) target.
class RenderTargetDepthStencil : public Ref {
 public:
  static RenderTargetDepthStencil* create(unsigned width, unsigned height);

  unsigned getWidth() const { return m_width; }
  unsigned getHeight() const { return m_height; }

 public:
  RenderTargetDepthStencil() = default;

 protected:
  ~RenderTargetDepthStencil() override = default;

 private:
  unsigned m_width = 0;
  unsigned m_height = 0;
};

class FrameBuffer : public Ref {
 public:
  /// Null for a zero or oversized size.
  static FrameBuffer* create(uint8_t fid, unsigned width, unsigned height);

  uint8_t getFid() const { return m_fid; }
  unsigned getWidth() const { return m_width; }
  unsigned getHeight() const { return m_height; }

  /// Retained. A target of another size is refused (false, logged); null detaches.
  bool attachRenderTarget(RenderTarget* target);
  bool attachDepthStencilTarget(RenderTargetDepthStencil* target);
  RenderTarget* getRenderTarget() const { return m_color.get(); }
  RenderTargetDepthStencil* getDepthStencilTarget() const { return m_depthStencil.get(); }

  /// Every pass drawn into the frame buffer starts from this colour (and a cleared depth and
  /// stencil).
  void setClearColor(const Color4F& color) { m_clearColor = color; }
  const Color4F& getClearColor() const { return m_clearColor; }
  /// Asks for a clear before anything is drawn into it, so a frame buffer no pass has drawn
  /// into yet shows its clear colour rather than undefined pixels. The backend performs it and
  /// calls clearDone().
  void clearFBO() { m_clearPending = true; }
  bool isClearPending() const { return m_clearPending; }
  void clearDone() { m_clearPending = false; }

 public:
  FrameBuffer() = default;

 protected:
  ~FrameBuffer() override = default;

 private:
  uint8_t m_fid = 0;
  unsigned m_width = 0;
  unsigned m_height = 0;
  RefPtr<RenderTarget> m_color;
  RefPtr<RenderTargetDepthStencil> m_depthStencil;
  Color4F m_clearColor{0.0f, 0.0f, 0.0f, 0.0f};
  bool m_clearPending = false;
};

}  // namespace engine
