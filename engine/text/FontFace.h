/// @file One font file opened at one pixel size: metrics, shaping handle, glyph bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

class FontFile;

/// A glyph's coverage, rows from the top, one byte per pixel.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  /// From the pen position to the bitmap's left edge, and from the baseline up to its top row.
  int left = 0;
  int top = 0;
  std::vector<unsigned char> coverage;
};

class FontFace {
 public:
  FontFace() = default;
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  /// False (logged) when FreeType cannot read the file as a font.
  [[nodiscard]] bool open(const std::string& path, int pixelSize);
  const std::string& getPath() const { return m_path; }
  /// The file's bytes, shared with every other face open on the same path.
  const FontFile* getFile() const { return m_file.get(); }

  bool hasGlyph(char32_t code) const;
  /// In pixels: ascender above the baseline, descender below it (positive), baseline to baseline.
  float getAscender() const { return m_ascender; }
  float getDescender() const { return m_descender; }
  float getLineHeight() const { return m_lineHeight; }
  hb_font_t* getShaper() const { return m_shaper; }

  /// Renders a glyph, with a border of outlineWidth pixels around it when that is above zero
  /// (the bitmap then covers glyph and border). False when the face cannot render it; a blank
  /// glyph (a space) succeeds with an empty bitmap.
  [[nodiscard]] bool render(uint32_t glyphIndex, int outlineWidth, GlyphBitmap& out) const;

 private:
  std::string m_path;
  // FreeType reads these bytes for as long as the face lives; the destructor frees the face first.
  std::shared_ptr<const FontFile> m_file;
  FT_FaceRec_* m_face = nullptr;
  hb_font_t* m_shaper = nullptr;
  float m_ascender = 0;
  float m_descender = 0;
  float m_lineHeight = 0;
};

}  // namespace engine
