/// @file A texture and its CPU-side pixels.
#include "engine/render/Texture2D.h"

#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Makes textures and keeps the living ones in a process-wide table from id to pointer, so that a
// number is enough to find one again. The create functions check their input, fill a new object
// and return it autoreleased, or return null. Pixels that have a decoder move between two states:
// releasePixels() frees them, and getPixels() decodes them again and checks them against a stored
// hash. An edit through updateRegion() ends that cycle and raises the version. The table, the id
// counter and the listener are shared without a lock.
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

// Scales red, green and blue by alpha, rounded to the nearest step: 200 at alpha 128 gives (25600
// + 127) / 255 = 100. Alpha 255 leaves a colour as it was and alpha 0 makes it black.
std::vector<unsigned char> premultipliedPixels(const Image& image) {
  std::vector<unsigned char> px = image.getData();
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    unsigned a = px[i + 3];
    for (size_t c = 0; c < 3; ++c)
      px[i + c] = static_cast<unsigned char>((px[i + c] * a + 127) / 255);
  }
  return px;
}

size_t hashPixels(const std::vector<unsigned char>& px) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(px.data()), px.size()));
}

}  // namespace

Texture2D::Texture2D() : m_id(++g_nextTextureId) {
  if (m_id == 0) m_id = ++g_nextTextureId;  // after a wrap-around; 0 means "no texture"
  liveTextures()[m_id] = this;
}

Texture2D::~Texture2D() {
  // Leaves the table before the listener runs, so findById() already gives null for this id inside
  // it.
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
  // The format must be set by now, since getBytesPerPixel() reads it. The caller's buffer must
  // hold the full product: 10 by 4 in LuminanceAlpha reads 80 bytes.
  t->m_pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * t->getBytesPerPixel());
  t->autorelease();
  return t;
}

Texture2D* Texture2D::createWithImage(const Image& image, Decoder decodeAgain) {
  if (image.isEmpty() || !validSize(image.getWidth(), image.getHeight()) ||
      image.getData().size() != static_cast<size_t>(image.getWidth()) * image.getHeight() * 4)
    return nullptr;
  auto* t = new (std::nothrow) Texture2D();
  if (!t) return nullptr;
  t->m_width = image.getWidth();
  t->m_height = image.getHeight();
  t->m_pixels = premultipliedPixels(image);
  if (decodeAgain) {
    t->m_decodeAgain = std::move(decodeAgain);
    // Taken over the premultiplied bytes, because getPixels() hashes them in that form too.
    t->m_pixelsHash = hashPixels(t->m_pixels);
  }
  t->autorelease();
  return t;
}

const std::vector<unsigned char>& Texture2D::getPixels() const {
  if (!m_pixelsGivenBack) return m_pixels;
  // Cleared whatever the decoding gives: after a failure the transparent pixels are kept, and
  // later calls return them without trying the file again until the next releasePixels().
  m_pixelsGivenBack = false;
  Image image;
  bool same = false;
  if (m_decodeAgain(image) && image.getWidth() == m_width && image.getHeight() == m_height) {
    m_pixels = premultipliedPixels(image);
    same = m_pixels.size() == static_cast<size_t>(m_width) * m_height * 4 &&
           hashPixels(m_pixels) == m_pixelsHash;
  }
  if (!same) {
    // The file went or changed under a live texture: show nothing rather than another picture.
    log(LogLevel::Error, "texture %u: its picture no longer decodes to what was shown", m_id);
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
  }
  return m_pixels;
}

void Texture2D::releasePixels() const {
  if (!m_decodeAgain || m_pixelsGivenBack) return;
  // Swapping with an empty vector frees the storage; clear() would keep the capacity.
  std::vector<unsigned char>().swap(m_pixels);
  m_pixelsGivenBack = true;
}

Texture2D* Texture2D::createWithSize(int width, int height) {
  if (!validSize(width, height)) return nullptr;
  auto* t = new (std::nothrow) Texture2D();
  if (!t) return nullptr;
  t->m_width = width;
  t->m_height = height;
  t->m_renderTarget = true;
  t->autorelease();
  return t;
}

bool Texture2D::updateRegion(int x, int y, int width, int height,
                             const unsigned char* pixels) {
  // Subtracting on the right keeps a huge x or y from overflowing, as x + width could.
  if (!pixels || m_renderTarget || x < 0 || y < 0 || width <= 0 || height <= 0 ||
      x > m_width - width || y > m_height - height)
    return false;
  (void)getPixels();
  // Edited, it is no longer the file's picture: it keeps its pixels from now on.
  m_decodeAgain = nullptr;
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
