/// @file A texture and its CPU-side pixels.
#include "engine/render/Texture2D.h"

#include <cstring>
#include <new>
#include <unordered_map>
#include <utility>

#include "engine/render/Image.h"

namespace engine {
namespace {

uint32_t g_nextTextureId = 0;

constexpr int kMaxSide = 8192;

bool validSize(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// Never destroyed: textures held by other singletons go during static destruction too.
std::unordered_map<uint32_t, Texture2D*>& liveTextures() {
  static auto* textures = new std::unordered_map<uint32_t, Texture2D*>();
  return *textures;
}

std::function<void(uint32_t)>& destroyListener() {
  static auto* listener = new std::function<void(uint32_t)>();
  return *listener;
}

}  // namespace

Texture2D::Texture2D() : m_id(++g_nextTextureId) {
  if (m_id == 0) m_id = ++g_nextTextureId;  // after a wrap-around; 0 means "no texture"
  liveTextures()[m_id] = this;
}

Texture2D::~Texture2D() {
  liveTextures().erase(m_id);
  if (destroyListener()) destroyListener()(m_id);
}

Texture2D* Texture2D::findById(uint32_t id) {
  auto it = liveTextures().find(id);
  return it == liveTextures().end() ? nullptr : it->second;
}

void Texture2D::setDestroyListener(std::function<void(uint32_t id)> listener) {
  destroyListener() = std::move(listener);
}

Texture2D* Texture2D::createWithPixels(const unsigned char* pixels, int width, int height,
                                       bool premultiplied, Format format) {
  if (!pixels || !validSize(width, height)) return nullptr;
  auto* t = new (std::nothrow) Texture2D();
  if (!t) return nullptr;
  t->m_width = width;
  t->m_height = height;
  t->m_premultiplied = premultiplied;
  t->m_format = format;
  t->m_pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * t->getBytesPerPixel());
  t->autorelease();
  return t;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
  if (image.isEmpty()) return nullptr;
  std::vector<unsigned char> px = image.getData();
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    unsigned a = px[i + 3];
    for (size_t c = 0; c < 3; ++c)
      px[i + c] = static_cast<unsigned char>((px[i + c] * a + 127) / 255);
  }
  return createWithPixels(px.data(), image.getWidth(), image.getHeight(), true);
}

Texture2D* Texture2D::createWithSize(int width, int height) {
  if (!validSize(width, height)) return nullptr;
  auto* t = new (std::nothrow) Texture2D();
  if (!t) return nullptr;
  t->m_width = width;
  t->m_height = height;
  t->autorelease();
  return t;
}

bool Texture2D::updateRegion(int x, int y, int width, int height,
                             const unsigned char* pixels) {
  if (!pixels || m_pixels.empty() || x < 0 || y < 0 || width <= 0 || height <= 0 ||
      x > m_width - width || y > m_height - height)
    return false;
  const size_t bpp = static_cast<size_t>(getBytesPerPixel());
  for (int row = 0; row < height; ++row) {
    size_t dst = (static_cast<size_t>(y + row) * m_width + x) * bpp;
    std::memcpy(&m_pixels[dst], pixels + static_cast<size_t>(row) * width * bpp, width * bpp);
  }
  ++m_version;
  return true;
}

void Texture2D::setFilter(Filter minFilter, Filter magFilter) {
  m_minFilter = minFilter;
  m_magFilter = magFilter;
}

void Texture2D::setWrap(Wrap s, Wrap t) {
  m_wrapS = s;
  m_wrapT = t;
}

}  // namespace engine
