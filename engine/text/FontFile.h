/// @file A font file mapped read-only once and shared by every face opened on it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// The bytes of one font file. Faces at different sizes of one file (a system font serves many
/// labels) share one mapping, so its pages are faulted in and held once; the mapping goes away
/// with the last face that holds it.
class FontFile {
 public:
  /// The live mapping of path, or a new one; null when the file cannot be opened or is empty.
  static std::shared_ptr<const FontFile> open(const std::string& path);

  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  const unsigned char* data() const { return m_data; }
  size_t size() const { return m_size; }

 private:
  FontFile(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}

  const unsigned char* m_data;
  size_t m_size;
};

}  // namespace engine
