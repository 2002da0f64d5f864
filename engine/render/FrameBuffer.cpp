/// @file Off-screen drawing targets.
#include "engine/render/FrameBuffer.h"

#include <new>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The largest texture side the renderer accepts.
constexpr unsigned kMaxSide = 8192;

// Both limits are inclusive: 1 and 8192 pass, 0 and 8193 do not.
bool validSize(unsigned w, unsigned h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// Returns null instead of throwing when memory runs out. The object is already autoreleased, so a
// caller that keeps it must retain it.
template <class T>
T* make() {
  T* object = new (std::nothrow) T();
  if (object) object->autorelease();
  return object;
}

}  // namespace

// The texture is made first, so a target is never returned without one.
RenderTarget* RenderTarget::create(unsigned width, unsigned height, Format format) {
  if (!validSize(width, height)) return nullptr;
  // The casts cannot overflow, because validSize has capped both sides at 8192.
  Texture2D* texture = Texture2D::createWithSize(static_cast<int>(width), static_cast<int>(height));
  if (!texture) return nullptr;
  auto* target = make<RenderTarget>();
  if (!target) return nullptr;
  target->m_width = width;
  target->m_height = height;
  target->m_format = format;
  // The RefPtr retains the texture, which then lives at least as long as the target.
  target->m_texture = texture;
  return target;
}

RenderTargetDepthStencil* RenderTargetDepthStencil::create(unsigned width, unsigned height) {
  if (!validSize(width, height)) return nullptr;
  auto* target = make<RenderTargetDepthStencil>();
  if (!target) return nullptr;
  target->m_width = width;
  target->m_height = height;
  return target;
}

// Starts without attachments; its size is fixed here and decides which targets it will accept.
FrameBuffer* FrameBuffer::create(uint8_t fid, unsigned width, unsigned height) {
  if (!validSize(width, height)) return nullptr;
  auto* fb = make<FrameBuffer>();
  if (!fb) return nullptr;
  fb->m_fid = fid;
  fb->m_width = width;
  fb->m_height = height;
  return fb;
}

bool FrameBuffer::attachRenderTarget(RenderTarget* target) {
  // Sizes must match exactly: a 512x256 target is refused by a 512x512 frame buffer, and the
  // target attached before stays. Null skips the check and so detaches.
  if (target && (target->getWidth() != m_width || target->getHeight() != m_height)) {
    log(LogLevel::Warning, "FrameBuffer %u: colour target %ux%u does not fit %ux%u",
        unsigned{m_fid}, target->getWidth(), target->getHeight(), m_width, m_height);
    return false;
  }
  m_color = target;
  return true;
}

bool FrameBuffer::attachDepthStencilTarget(RenderTargetDepthStencil* target) {
  if (target && (target->getWidth() != m_width || target->getHeight() != m_height)) {
    log(LogLevel::Warning, "FrameBuffer %u: depth-stencil target %ux%u does not fit %ux%u",
        unsigned{m_fid}, target->getWidth(), target->getHeight(), m_width, m_height);
    return false;
  }
  // Assigning the RefPtr releases the former target and retains the new one.
  m_depthStencil = target;
  return true;
}

}  // namespace engine
