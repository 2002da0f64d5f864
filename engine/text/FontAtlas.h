/// @file A font at one size: its faces (the font and the system faces filling its gaps), text
/// shaping, and the atlas pages its glyphs are rasterised into on first use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Utf8.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontFace.h"

namespace engine {

/// One glyph of shaped text, in pixels.
struct ShapedGlyph {
  uint16_t face = 0;
  uint32_t glyph = 0;
  /// Which character of the shaped text it draws.
  uint32_t charIndex = 0;
  float advance = 0;
  float offsetX = 0;
  float offsetY = 0;
};

/// Where a rasterised glyph sits in the atlas.
struct AtlasGlyph {
  int page = -1;  // -1: nothing to draw (a blank, or a glyph that could not be rendered)
  Rect rect;      // in the page, pixels from the top left
  /// Bitmap corner relative to the pen: left edge, and top row above the baseline.
  float left = 0;
  float top = 0;
};

class FontAtlas : public Ref {
 public:
  /// Pages are square, room for some eight rows of glyphs of the atlas's size within these
  /// bounds, so a small font does not hold a megapixel page for a handful of letters.
  static constexpr int kMinPageSize = 256;
  static constexpr int kMaxPageSize = 1024;

  /// fontFile as the game names it (an asset, else the system font); null when no font at all
  /// can be opened.
  static FontAtlas* create(const std::string& fontFile, int pixelSize);

  const std::string& getFontFile() const { return m_fontFile; }
  int getPixelSize() const { return m_pixelSize; }
  /// Of the first face, in pixels.
  float getAscender() const { return m_faces.front()->getAscender(); }
  float getDescender() const { return m_faces.front()->getDescender(); }
  float getLineHeight() const { return m_faces.front()->getLineHeight(); }
  const std::string& getPrimaryPath() const { return m_faces.front()->getPath(); }
  size_t getFaceCount() const { return m_faces.size(); }
  const FontFace& getFace(size_t i) const { return *m_faces[i]; }

  /// Glyphs in text order. Line breaks and other control characters get none; characters no
  /// face has get the first face's missing-glyph box. Ligatures stay off, so each letter keeps
  /// glyphs of its own.
  std::vector<ShapedGlyph> shape(const std::vector<Utf8Char>& chars);

  /// Beyond this a blur would swamp its glyph and stop fitting a page.
  static constexpr int kMaxBlurRadius = 32;

  /// Rasterises the glyph (with a border of outlineWidth pixels when above zero) on first use.
  /// A blur radius above zero softens the coverage with a Gaussian reaching that many pixels
  /// out, the bitmap growing by the radius on every side (left and top say where it starts).
  const AtlasGlyph& getGlyph(uint16_t face, uint32_t glyph, int outlineWidth, int blurRadius = 0);
  size_t getPageCount() const { return m_pages.size(); }
  int getPageSize() const { return m_pageSize; }
  Texture2D* getPage(int i) const;

 public:
  FontAtlas() = default;

 protected:
  ~FontAtlas() override;

 private:
  uint16_t faceFor(char32_t code);
  bool place(const GlyphBitmap& bitmap, AtlasGlyph& out);

  std::string m_fontFile;
  int m_pixelSize = 0;
  int m_pageSize = kMaxPageSize;
  std::vector<std::unique_ptr<FontFace>> m_faces;
  std::map<std::string, bool> m_triedPaths;
  std::map<std::tuple<uint16_t, uint32_t, int, int>, AtlasGlyph> m_glyphs;
  std::vector<RefPtr<Texture2D>> m_pages;
  int m_shelfX = 0;
  int m_shelfY = 0;
  int m_shelfHeight = 0;
};

}  // namespace engine
