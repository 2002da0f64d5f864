/// @file A texture: its size, its pixels as the backend will upload them, and its handle.
///
/// The pixels stay on the CPU side: the headless backend never uploads them, and the GLES2
/// backend uploads them on first use and again whenever the version changes (the glyph atlas
/// grows this way). A texture made with a size only has no pixels; it stands for a target the
/// backend draws into (a frame buffer's colour).
///
/// A picture that can be decoded again (made with a way to decode it) lets its pixels go while
/// nothing needs them (before the first draw, and once a device holds its own copy), and
/// getPixels() decodes them again for whoever asks (a device uploading it): the pixels are then a
/// cache of the file. Editing such a picture makes it a picture of memory, which keeps its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
 public:
  enum class Filter : uint8_t { Linear, Nearest };
  enum class Wrap : uint8_t { ClampToEdge, Repeat };
  /// How the pixels are laid out. LuminanceAlpha is two bytes a pixel, sampled as (l, l, l, a):
  /// white premultiplied ink such as glyph coverage, at half the memory of RGBA.
  enum class Format : uint8_t { RGBA, LuminanceAlpha };

  /// Decodes a picture again into the image; false when it cannot.
  using Decoder = std::function<bool(Image& image)>;

  /// Premultiplies the image's alpha (the blend functions of sprites assume it). With a decoder
  /// that gives the same image again (its file), the pixels may be given back after upload.
  static Texture2D* createWithImage(const Image& image, Decoder decodeAgain = {});
  /// width * height pixels in the format (4 bytes each for RGBA), already premultiplied or not
  /// as the flag says.
  static Texture2D* createWithPixels(const unsigned char* pixels, int width, int height,
                                     bool premultiplied, Format format = Format::RGBA);
  /// No pixels: a render target.
  static Texture2D* createWithSize(int width, int height);

  /// Unique for the process, never 0: what render commands carry.
  uint32_t getId() const { return m_id; }
  /// The live texture with that id, or null: how a backend resolves a command's handle.
  static Texture2D* findById(uint32_t id);
  /// Told the id of every texture as it is destroyed, so that a backend can free its copy.
  /// One listener at a time; an empty function removes it. Main thread only.
  static void setDestroyListener(std::function<void(uint32_t id)> listener);
  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  /// In design units; one unit per pixel.
  Size getContentSize() const {
    return Size(static_cast<float>(m_width), static_cast<float>(m_height));
  }
  bool hasPremultipliedAlpha() const { return m_premultiplied; }
  Format getFormat() const { return m_format; }
  int getBytesPerPixel() const { return m_format == Format::RGBA ? 4 : 2; }
  /// Made with a size only: a target the backend draws into, which has no pixels.
  bool isRenderTarget() const { return m_renderTarget; }
  /// Rows from the top, in the format; empty for a render target. Decodes the picture again when
  /// its pixels were given back (an error and transparent pixels if the file is gone or changed).
  const std::vector<unsigned char>& getPixels() const;
  /// Nothing needs the CPU copy for now (a device holds its own copy of the current pixels, or
  /// the picture was only just loaded): a picture that can be decoded again gives it back; any
  /// other keeps it.
  void releasePixels() const;
  /// False while the pixels are given back (the next getPixels() decodes them again).
  bool hasPixelsInMemory() const { return !m_pixelsGivenBack; }
  /// Rises with every change of the pixels.
  uint32_t getVersion() const { return m_version; }

  /// Copies a block of rows in the texture's format into the pixels; false when it does not fit.
  [[nodiscard]] bool updateRegion(int x, int y, int width, int height,
                                  const unsigned char* pixels);

  void setFilter(Filter minFilter, Filter magFilter);
  Filter getMinFilter() const { return m_minFilter; }
  Filter getMagFilter() const { return m_magFilter; }
  void setWrap(Wrap s, Wrap t);
  Wrap getWrapS() const { return m_wrapS; }
  Wrap getWrapT() const { return m_wrapT; }

 public:
  Texture2D();

 protected:
  ~Texture2D() override;

 private:
  uint32_t m_id;
  int m_width = 0;
  int m_height = 0;
  bool m_premultiplied = true;
  Format m_format = Format::RGBA;
  bool m_renderTarget = false;
  // A cache of the file while m_decodeAgain is set: given back after upload, decoded on demand.
  mutable std::vector<unsigned char> m_pixels;
  mutable bool m_pixelsGivenBack = false;
  Decoder m_decodeAgain;
  size_t m_pixelsHash = 0;  // of the first decoding, so that a changed file is caught
  uint32_t m_version = 1;
  Filter m_minFilter = Filter::Linear;
  Filter m_magFilter = Filter::Linear;
  Wrap m_wrapS = Wrap::ClampToEdge;
  Wrap m_wrapT = Wrap::ClampToEdge;
};

}  // namespace engine
