/// @file Pictures written to files through stb_image_write (the compiled library).
#include "engine/render/ImageWriter.h"

#include <stb_image_write.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

std::string lowerExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a directory: "/a.b/shot" has no extension, while
  // "/a.b/shot.PNG" gives ".png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  // tolower is undefined for negative values other than EOF, which a plain char of a non-ASCII
  // name can be, hence the cast to unsigned char.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// stb_image_write may call this many times for one picture, so each piece is added at the end of
// the vector passed as context.
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool imageFileFormatFor(const std::string& path, ImageFileFormat& format) {
  std::string ext = lowerExtension(path);
  if (ext == ".png") {
    format = ImageFileFormat::Png;
    return true;
  }
  if (ext == ".jpg" || ext == ".jpeg") {
    format = ImageFileFormat::Jpeg;
    return true;
  }
  return false;
}

// The picture is encoded completely in memory before any file is opened, so a bad name, bad size
// or failed encoding leaves the disk untouched.
bool writeImageFile(const std::string& path, const unsigned char* rgba, int width, int height,
                    std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  ImageFileFormat format;
  if (!imageFileFormatFor(path, format)) return fail("not a .png, .jpg or .jpeg name: " + path);
  if (!rgba || width <= 0 || height <= 0) return fail("no picture");
  std::vector<unsigned char> encoded;
  int ok = 0;
  if (format == ImageFileFormat::Png) {
    // The last argument is the distance between rows in bytes; the rows are packed, so it is four
    // per pixel.
    ok = stbi_write_png_to_func(append, &encoded, width, height, 4, rgba, width * 4);
  } else {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    // Pixel 1, for instance, moves from bytes 4 to 6 of rgba to bytes 3 to 5 of rgb, leaving out
    // its alpha at byte 7.
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
      for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
    ok = stbi_write_jpg_to_func(append, &encoded, width, height, 3, rgb.data(), 90);
  }
  if (!ok || encoded.empty()) return fail("the picture does not encode");

  // Kept in the same directory because rename cannot move a file across file systems.
  std::string temporary = path + ".writing";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return fail("cannot create " + temporary);
  bool written = std::fwrite(encoded.data(), 1, encoded.size(), f) == encoded.size();
  // The call stands left of && so that it runs even after an earlier failure; fclose below must
  // run in any case to release the file. The order matters too: fflush hands the buffered bytes to
  // the system, and only then can fsync push them to the disk before the rename.
  written = std::fflush(f) == 0 && written;
  written = fsync(fileno(f)) == 0 && written;
  written = std::fclose(f) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Only the temporary file is removed; whatever stood at path before is still there.
    std::remove(temporary.c_str());
    return fail("cannot write " + path);
  }
  return true;
}

}  // namespace engine
