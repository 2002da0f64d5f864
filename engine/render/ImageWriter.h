/// @file Pictures written to files: PNG (with alpha) or JPEG, chosen by the file's extension.
#pragma once

#include <string>

namespace engine {

enum class ImageFileFormat { Png, Jpeg };

/// ".png" is PNG, ".jpg" and ".jpeg" are JPEG, in any case; false for any other name.
[[nodiscard]] bool imageFileFormatFor(const std::string& path, ImageFileFormat& format);

/// Writes width * height RGBA pixels (rows from the top, straight alpha) to path. The picture
/// is written beside it first and then renamed over it, so the file is either the whole new
/// picture or what it was before. JPEG drops the alpha. False, with the reason in error, when
/// the name has no known extension or the file cannot be written.
[[nodiscard]] bool writeImageFile(const std::string& path, const unsigned char* rgba, int width,
                                  int height, std::string* error = nullptr);

}  // namespace engine
