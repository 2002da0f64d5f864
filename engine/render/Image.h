/// @file Decoded pictures: PNG and JPEG files turned into 8-bit RGBA pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Pixels in rows from the top, four bytes per pixel (R, G, B, A), alpha not premultiplied.
/// The format is decided by the content (PNG and JPEG signatures), never by the file name.
class Image {
 public:
  /// Finds the file through FileUtils (an absolute path is used as it is). False, with one log
  /// line, when it is missing or cannot be decoded; the image is then empty.
  [[nodiscard]] bool initWithFile(const std::string& file);
  /// False when the bytes are not a PNG or JPEG picture that decodes.
  [[nodiscard]] bool initWithEncodedData(const unsigned char* data, size_t size);
  /// Takes a copy of width * height * 4 bytes.
  [[nodiscard]] bool initWithRawData(const unsigned char* rgba, int width, int height);

  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  bool isEmpty() const { return m_pixels.empty(); }
  const std::vector<unsigned char>& getData() const { return m_pixels; }
  /// Why the last init failed, empty after a success.
  const std::string& getError() const { return m_error; }

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<unsigned char> m_pixels;
  std::string m_error;
};

}  // namespace engine
