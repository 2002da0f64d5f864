/// @file Decoded pictures through stb_image (the compiled library; no implementation here).
#include "engine/render/Image.h"

#include <stb_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Anything larger is a damaged or hostile file: a texture of that size could not be drawn anyway.
constexpr int kMaxSide = 8192;

bool isPng(const unsigned char* d, size_t n) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length is tested first so that a shorter buffer is never read past its end.
  return n >= 8 && std::memcmp(d, sig, 8) == 0;
}

bool isJpeg(const unsigned char* d, size_t n) {
  return n >= 3 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff;
}

}  // namespace

bool Image::initWithFile(const std::string& file) {
  std::string bytes;
  if (!FileUtils::instance().readFile(file, bytes)) {
    // Emptied here because initWithEncodedData, which does this for the other failures, is not
    // reached.
    m_pixels.clear();
    m_width = m_height = 0;
    m_error = "missing file";
    log(LogLevel::Warning, "Image: cannot read \"%s\"", file.c_str());
    return false;
  }
  if (!initWithEncodedData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
    log(LogLevel::Warning, "Image: cannot decode \"%s\": %s", file.c_str(), m_error.c_str());
    return false;
  }
  return true;
}

// The old picture is dropped first, so each failing return leaves the image empty. The data must
// therefore not point into this image's own pixels.
bool Image::initWithEncodedData(const unsigned char* data, size_t size) {
  m_pixels.clear();
  m_width = m_height = 0;
  if (!data || (!isPng(data, size) && !isJpeg(data, size))) {
    m_error = "not a PNG or JPEG picture";
    return false;
  }
  // stb_image takes the length as an int, so a larger size would not survive the casts below.
  if (size > static_cast<size_t>(INT32_MAX)) {
    m_error = "file too large";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so an oversized picture is turned away before memory for its pixels is
  // allocated.
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) || w <= 0 || h <= 0 ||
      w > kMaxSide || h > kMaxSide) {
    m_error = "bad picture header";
    return false;
  }
  // The final 4 makes stb_image deliver RGBA whatever the file holds; channels still receives the
  // file's own count, which is not used.
  unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    // A std::string must not be assigned a null pointer, hence the fallback text.
    m_error = reason ? reason : "decode failed";
    return false;
  }
  // Copied into the vector so that stb_image's buffer can be freed at once. The largest picture,
  // 8192 by 8192, takes 268435456 bytes.
  m_pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  m_width = w;
  m_height = h;
  m_error.clear();
  return true;
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height) {
  m_pixels.clear();
  m_width = m_height = 0;
  if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    m_error = "bad raw picture";
    return false;
  }
  // The caller must supply all width * height * 4 bytes with no padding between rows, as only the
  // sides can be checked here.
  m_pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  m_width = width;
  m_height = height;
  m_error.clear();
  return true;
}

}  // namespace engine
